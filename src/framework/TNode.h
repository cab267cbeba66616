#pragma once
#include <atomic>
#include <string>

#include "framework/TTypedList.h"

class TElectricLine;

// A net: wires joined to one another; its node number is its index in the scheme's Nodes.
// Terminals belong to the net of the wire that holds them and are not listed here.
class TNode {
public:
    TNode() = default;
    TNode(const TNode&) = delete;
    TNode& operator=(const TNode&) = delete;

    TTypedList<TElectricLine> Lines;
    std::string Name;
    // The position where this net was last found in Nodes, -1 when not yet; trusted only
    // while Nodes still holds the net there. The run's thread and the window may both ask.
    mutable std::atomic<int> CachedIndex{-1};
};

// Net b joins net a; b leaves list and is freed. Nothing when a is b.
void MergeNets(TOwnedList<TNode>& list, TNode* a, TNode* b);
// A fresh net (appended to list) for wire and every wire joined to it, through ends and
// junctions, never through from. Each wire is visited once, so loops end; terminals held
// in the middle of a wire are not wires and are passed over.
TNode* BuildNet(TOwnedList<TNode>& list, TElectricLine* wire, const TElectricLine* from);
// Rebuilds the nets around a wire that is about to go: one fresh net per group of wires
// that stays joined without it, in the order of the wire's mid records, then End1, then
// End2; the old net leaves list and is freed.
void SplitNet(TOwnedList<TNode>& list, TElectricLine* wire);
