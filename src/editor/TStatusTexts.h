#pragma once
#include <functional>
#include <string>

#include "editor/EditorTexts.h"

// Texts of the status panels and of the node hint.


// Panels 1, 3 and 7: the duration, the step and the graph step.
std::string ParameterPanelText(double value);

// Panel 5: the model time reached, never more than the duration and never the -1 that the
// engine holds between the build and its first step.
double ModelTimeShown(double modelTime, double duration);
std::string ModelTimePanelText(double modelTime, double duration);

// The hint over a wire of net `node` (-1: the wire has no net). `nodeCount` is the number of
// node potentials of the last equation build (0 before the first); a potential is shown only
// for a node that build numbered, read through `potential`.
std::string NodeHintText(int node, int nodeCount, const std::function<double(int)>& potential);
