#pragma once
#include <string_view>

class TBaseElement;
class TConnector;
class TElectricLine;
class TInfoInput;
class TInfoOutput;
class TScheme;

// Building schemes in code, for tests and for the engine's own checks.

// A wire (or chain of wires) from terminal a's link point to terminal b's, held by both
// ends; each terminal gives up a wire it held before. Returns the wire at a.
TElectricLine* ConnectTerminals(TConnector* a, TConnector* b);

// output feeds input (input's old link is replaced).
void LinkPins(TInfoOutput* output, TInfoInput* input);
