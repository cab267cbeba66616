#pragma once
#include <string>

#include "viewer/TGraphState.h"

class QPrinter;

// Prints the graph on one page of the printer, with the caption text under the plot; false
// (and a message) when the printer cannot start the job.
bool PrintGraph(QPrinter& printer, const TGraphState& graph, const std::string& caption);
