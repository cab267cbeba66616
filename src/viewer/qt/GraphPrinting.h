#pragma once
#include <string>

#include "viewer/TGraphPicture.h"
#include "viewer/TGraphState.h"

class QPrinter;

// The printer the print dialog starts from: the default printer when there is one, and the
// file "graf.pdf" in the current folder, beside the results, for printing to a file; the
// page's places and pens are made for 600 dots an inch.
void PreparePrinter(QPrinter& printer);

// The page as the printer will have it, measured in the fonts it prints in.
TGraphLayout PrinterPage(QPrinter& printer, const TGraphState& graph, const std::string& caption);

// Prints the graph on one page of the printer, with the caption text under the plot; false
// (and a message) when the printer cannot start the job.
bool PrintGraph(QPrinter& printer, const TGraphState& graph, const std::string& caption);
