#pragma once

class TConnector;
class TElectricLine;
class TInfoInput;
class TInfoOutput;

// Building schemes in code, as the tests do.

// A wire (or a chain of three) from terminal a's link point to terminal b's, held by both;
// each terminal gives up a wire it held before. Returns the wire at a; null (and nothing
// changes) when the two link points coincide.
TElectricLine* ConnectTerminals(TConnector* a, TConnector* b);

// output feeds input (input's old link is replaced).
void LinkPins(TInfoOutput* output, TInfoInput* input);
