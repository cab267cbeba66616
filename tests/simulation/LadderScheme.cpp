/*
 * Builds two RC test circuits from the real element kinds. Every element comes from the scheme's
 * factory and is placed on a grid of 200 units per section. Nets are then joined in an order the
 * tests depend on. BuildLadder chains the sections so that each node joins one resistor to the
 * next, and joins the ground net last. BuildHub joins the source's plus to every resistor first,
 * then each resistor to its own capacitor, then ground.
 */
#include "LadderScheme.h"

#include <utility>
#include <vector>

#include "NetBuilder.h"
#include "circuit/Tcapacitor.h"
#include "circuit/Tresistor.h"
#include "circuit/Tvoltagesource.h"
#include "framework/TElementKinds.h"
#include "framework/TScheme.h"

namespace {

// dynamic_cast returns null when the kind creates a different class, and Place dereferences the
// result, so kind and T must match.
template <class T>
T* MakeAt(TScheme& scheme, const TElementKind& kind, int left, int top)
{
    T* element = dynamic_cast<T*>(CreateElement(scheme, kind));
    Place(element, left, top);
    return element;
}

} // namespace

void BuildLadder(TScheme& scheme, int sections)
{
    auto* source = MakeAt<TVoltageSource>(scheme, VoltageSourceKind, 0, 100);
    std::vector<TResistor*> resistors;
    std::vector<TCapacitor*> capacitors;
    for (int k = 0; k < sections; ++k) {
        resistors.push_back(MakeAt<TResistor>(scheme, ResistorKind, 100 + 200 * k, 0));
        resistors.back()->FindParam("R")->Value = 1000.0 * (1.0 + k / 10.0);
        capacitors.push_back(MakeAt<TCapacitor>(scheme, CapacitorKind, 200 + 200 * k, 100));
        capacitors.back()->FindParam("C")->Value = 1e-6 * (1.0 + k / 20.0);
    }
    // Indexes resistors[0], so sections must be at least 1.
    JoinNet({source->Plus, resistors[0]->Connector1});
    for (int k = 0; k < sections; ++k) {
        // Each junction joins resistor k's far end, capacitor k's top and resistor k+1's near end.
        // For 3 sections the junctions for k = 0 and 1 have three terminals and the one for k = 2
        // has two.
        if (k + 1 < sections)
            JoinNet({resistors[static_cast<std::size_t>(k)]->Connector2, capacitors[static_cast<std::size_t>(k)]->Connector1,
                     resistors[static_cast<std::size_t>(k) + 1]->Connector1});
        else
            JoinNet({resistors[static_cast<std::size_t>(k)]->Connector2, capacitors[static_cast<std::size_t>(k)]->Connector1});
    }
    // The ground net: the source's minus and every capacitor's second terminal.
    std::vector<TConnector*> ground{source->Minus};
    for (TCapacitor* c : capacitors)
        ground.push_back(c->Connector2);
    JoinNet(ground);
}

void BuildHub(TScheme& scheme, int sections)
{
    auto* source = MakeAt<TVoltageSource>(scheme, VoltageSourceKind, 0, 100);
    std::vector<TConnector*> hub{source->Plus};
    std::vector<TConnector*> ground{source->Minus};
    std::vector<std::pair<TConnector*, TConnector*>> links;
    for (int k = 0; k < sections; ++k) {
        auto* r = MakeAt<TResistor>(scheme, ResistorKind, 100 + 200 * k, 0);
        r->FindParam("R")->Value = 1000.0 * (1.0 + k / 10.0);
        auto* c = MakeAt<TCapacitor>(scheme, CapacitorKind, 200 + 200 * k, 100);
        c->FindParam("C")->Value = 1e-6 * (1.0 + k / 20.0);
        hub.push_back(r->Connector1);
        ground.push_back(c->Connector2);
        // The pairs are only collected here and joined after the hub, so the hub net is created
        // before any of them.
        links.push_back({r->Connector2, c->Connector1});
    }
    JoinNet(hub);
    for (const auto& [a, b] : links)
        JoinNet({a, b});
    JoinNet(ground);
}
