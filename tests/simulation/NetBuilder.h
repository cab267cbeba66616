#pragma once
#include <initializer_list>
#include <vector>

class TBaseElement;
class TConnector;

// Puts the element at (left, top) of the scheme area.
void Place(TBaseElement* element, int left, int top);

// Joins the terminals into one net by wires, as drawing them would: the first two by a wire
// between them, every further one by a wire to a junction on the first wire. The net keeps
// the position in the scheme's Nodes of the first wire made for it.
void JoinNet(const std::vector<TConnector*>& terminals);
inline void JoinNet(std::initializer_list<TConnector*> terminals) { JoinNet(std::vector<TConnector*>(terminals)); }
