#pragma once
#include <string>

#include "framework/TTypedList.h"

class TElectricLine;
class TScheme;

// A net: wires joined to one another; its node number is its index in the scheme's Nodes.
class TNode {
public:
    // Enters Scheme.Nodes at the end.
    explicit TNode(TScheme& scheme);
    TNode(const TNode&) = delete;
    TNode& operator=(const TNode&) = delete;

    TTypedList<TElectricLine> Lines;
    std::string Name;
};
