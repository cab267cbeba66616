#include "framework/TNode.h"

#include <memory>
#include <vector>

#include "framework/TElectricLine.h"

void MergeNets(TOwnedList<TNode>& list, TNode* a, TNode* b)
{
    if (!a || !b || a == b)
        return;
    for (TElectricLine* line : b->Lines) {
        a->Lines.Add(line);
        line->Node = a;
    }
    if (!b->Name.empty())
        a->Name = b->Name;
    list.Erase(b);
}

namespace {

// Moves every wire reachable from start (not through from) into node.
void Flood(TNode* node, TElectricLine* start, const TElectricLine* from)
{
    std::vector<TElectricLine*> pending{start};
    while (!pending.empty()) {
        TElectricLine* wire = pending.back();
        pending.pop_back();
        if (wire == from || wire->Node == node)
            continue;
        if (wire->Node)
            wire->Node->Lines.Remove(wire);
        wire->Node = node;
        node->Lines.Add(wire);
        for (TElectricLine* next : wire->JoinedWires())
            if (next != from && next->Node != node)
                pending.push_back(next);
    }
}

} // namespace

TNode* BuildNet(TOwnedList<TNode>& list, TElectricLine* wire, const TElectricLine* from)
{
    TNode* node = list.Add(std::make_unique<TNode>());
    Flood(node, wire, from);
    return node;
}

void SplitNet(TOwnedList<TNode>& list, TElectricLine* wire)
{
    TNode* old = wire->Node;
    std::vector<TNode*> fresh;
    for (TElectricLine* next : wire->JoinedWires()) {
        bool done = false;
        for (TNode* node : fresh)
            done = done || next->Node == node;
        if (!done)
            fresh.push_back(BuildNet(list, next, wire));
    }
    if (old) {
        // The joined wires are all in fresh nets by now. One still in the old net is joined
        // only one way (a damaged file): it gets a net of its own rather than a freed one.
        for (int i = 0; i < old->Lines.Count();) {
            TElectricLine* line = old->Lines[i];
            if (line != wire)
                BuildNet(list, line, wire);
            else
                ++i;
        }
        list.Erase(old);
    }
    wire->Node = nullptr;
}
