#pragma once
#include <initializer_list>
#include <vector>

class TConnector;
class TElectricLine;
class TInfoInput;
class TInfoOutput;

// Building schemes in code, as the tests do.

// A wire (or a chain of three) from terminal a's link point to terminal b's, held by both;
// each terminal gives up a wire it held before. Returns the wire at a; null (and nothing
// changes) when the two link points coincide.
TElectricLine* ConnectTerminals(TConnector* a, TConnector* b);

// Joins the terminals into one net by wires, as drawing them would: the first two by a wire
// between them, every further one by a wire to a junction on the first wire. The net keeps
// the position in the scheme's Nodes of the first wire made for it.
void JoinNet(const std::vector<TConnector*>& terminals);
inline void JoinNet(std::initializer_list<TConnector*> terminals) { JoinNet(std::vector<TConnector*>(terminals)); }

// output feeds input (input's old link is replaced).
void LinkPins(TInfoOutput* output, TInfoInput* input);
