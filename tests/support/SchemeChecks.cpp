/*
 * Drives and checks schemes for the framework tests: mouse drags through the scheme area, element
 * turns and flips, and a write and read of a scheme's wires, joins, blocks and links in file
 * order. Three consistency checks each return a list of fault messages, empty when all is well.
 * WiringFaults compares each wire's ends and junctions with what the other side records. NetFaults
 * compares the scheme's nets with the connected groups found by union-find over the joins.
 * LinkFaults checks signal links from both pins.
 */
#include "SchemeChecks.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "FixtureKinds.h"
#include "framework/TBaseElement.h"
#include "framework/TConnector.h"
#include "framework/TElectricLine.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "framework/TNode.h"
#include "framework/TElementKinds.h"
#include "framework/TScheme.h"
#include "platform/TStringList.h"

void Drag(TScheme& scheme, TPoint from, TPoint to, TShiftState shift)
{
    TControlRoot& area = scheme.Area();
    // ssLeft is in the shift state while the button is held and left out on release, as the mouse
    // reports it.
    area.DispatchMouseDown(mbLeft, shift | ssLeft, from.x, from.y);
    // A drag to the same point sends no move, so it acts as a click.
    if (to != from)
        area.DispatchMouseMove(shift | ssLeft, to.x, to.y);
    area.DispatchMouseUp(mbLeft, shift, to.x, to.y);
}

void DrawWire(TScheme& scheme, TConnector* terminal, TPoint release)
{
    Drag(scheme, terminal->GetLink(), release);
}

void TurnOrMirror(TBaseElement& element, int change)
{
    switch (change) {
    case 0:
        // Each call adds 90 degrees; any wrap at 360 is left to SetAngle.
        element.SetAngle(element.Angle() + 90);
        break;
    case 1:
        element.SetXFlip(!element.XFlip());
        break;
    default:
        element.SetYFlip(!element.YFlip());
        break;
    }
}

namespace {

std::string Text(TPoint p)
{
    std::string text = "(";
    text += std::to_string(p.x);
    text += ',';
    text += std::to_string(p.y);
    text += ')';
    return text;
}

// The start must be the upper or left end, ends included: a vertical wire from (4,0) to (4,10)
// holds (4,10) but not (4,11) or (5,3).
bool OnAxis(const TElectricLine* w, TPoint p)
{
    const TPoint s = w->StartPoint();
    const TPoint e = w->EndPoint();
    if (w->Vertical)
        return p.x == s.x && p.y >= s.y && p.y <= e.y;
    return p.y == s.y && p.x >= s.x && p.x <= e.x;
}

} // namespace

TWritten Write(TScheme& scheme)
{
    TStringList wires, joins, blocks, links;
    // Every wire line is written before any join line, so a reader can create all wires before it
    // joins them by index.
    for (TElectricLine* w : scheme.Lines)
        w->SaveLine(wires);
    for (TElectricLine* w : scheme.Lines)
        w->SaveConnections(joins);
    for (TBaseElement* e : scheme.Elements)
        e->SaveToStrings(blocks);
    for (TBaseElement* e : scheme.Elements)
        e->SaveLinks(links);
    return {wires.Lines, joins.Lines, blocks.Lines, links.Lines};
}

void Read(TScheme& scheme, const TWritten& w)
{
    // Wires are made in saved order, so the indices in the join lines match positions in
    // scheme.Lines.
    for (const std::string& line : w.Wires)
        new TElectricLine(scheme, line.c_str());
    for (const std::string& line : w.Joins)
        scheme.Lines[std::stoi(line)]->LoadConnections(line.c_str() + line.find(','));
    TStringList blocks;
    blocks.Lines = w.Blocks;
    // LoadFromStrings returns the index of the next unread line, so one block may span several
    // lines. An unknown class skips a single line. The class name is the text before the colon
    // with "T" put in front.
    for (int i = 0; i < blocks.Count();) {
        const std::string& line = blocks[i];
        const std::size_t colon = line.find(':');
        TBaseElement* e = CreateElementByClassName(scheme, "T" + line.substr(0, colon), FixtureKinds());
        i = e ? e->LoadFromStrings(line.c_str() + colon, blocks, i) : i + 1;
    }
    TStringList links;
    links.Lines = w.Links;
    // Link line k is given to the k-th element, so the links depend on the blocks having been read
    // in the order they were written.
    for (int k = 0; k < links.Count(); ++k)
        scheme.Elements[k]->LoadLinks(links[k].c_str(), links, k);
}

std::vector<std::string> WiringFaults(TScheme& scheme, bool geometry)
{
    std::vector<std::string> faults;
    for (TElectricLine* w : scheme.Lines) {
        const std::string name = "wire " + std::to_string(scheme.Lines.IndexOf(w));
        // Checks one join of wire w. A terminal must still be listed, must hold w, and with
        // geometry must sit at the join point. A wire must be listed and must record w, at the
        // same point when geometry is checked.
        auto check = [&](TControl* control, TPoint at, const char* where) {
            if (!control)
                return;
            if (TConnector* t = AsConnector(control)) {
                if (!scheme.AllConnectors.Contains(t)) {
                    faults.push_back(name + " " + where + ": a terminal that is gone");
                    return;
                }
                if (t->Line != w)
                    faults.push_back(name + " " + where + ": terminal holds another wire");
                if (geometry && t->GetLink() != at)
                    faults.push_back(name + " " + where + ": terminal at " + Text(t->GetLink()) + ", join at " +
                                     Text(at));
                return;
            }
            TElectricLine* other = AsLine(control);
            if (!other || !scheme.Lines.Contains(other)) {
                faults.push_back(name + " " + where + ": holds something that is not a listed wire");
                return;
            }
            TPoint back;
            if (!other->PointOf(w, back))
                faults.push_back(name + " " + where + ": the other wire does not record it");
            else if (geometry && back != at)
                faults.push_back(name + " " + where + ": joined at " + Text(at) + " and " + Text(back));
        };
        check(w->End1, w->StartPoint(), "End1");
        check(w->End2, w->EndPoint(), "End2");
        for (const TAttachment& a : w->Attachments) {
            if (geometry && !OnAxis(w, {a.x, a.y}))
                faults.push_back(name + ": junction " + Text({a.x, a.y}) + " off the wire");
            check(a.Control, {a.x, a.y}, "junction");
        }
    }
    // The terminal's side: a wire a terminal holds must be listed and must record that terminal.
    for (TConnector* t : scheme.AllConnectors)
        if (t->Line && (!scheme.Lines.Contains(t->Line) || !t->Line->IsAttached(t)))
            faults.push_back("a terminal holds a wire that does not record it");
    return faults;
}

std::vector<std::string> NetFaults(TScheme& scheme)
{
    std::vector<std::string> faults;
    const int n = scheme.Lines.Count();
    // Union-find over wire indices. find halves the path as it climbs: for the chain 3→2→1→0,
    // find(3) leaves 3→1 and 1→0.
    std::vector<int> parent(static_cast<std::size_t>(n));
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&parent](int i) {
        while (parent[static_cast<std::size_t>(i)] != i)
            i = parent[static_cast<std::size_t>(i)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
        return i;
    };
    // Only joins to listed wires merge groups; terminals and empty ends are passed over.
    auto join = [&](int a, TControl* control) {
        TElectricLine* other = AsLine(control);
        const int b = other ? scheme.Lines.IndexOf(other) : -1;
        if (b >= 0)
            parent[static_cast<std::size_t>(find(a))] = find(b);
    };
    for (int i = 0; i < n; ++i) {
        TElectricLine* w = scheme.Lines[i];
        join(i, w->End1);
        join(i, w->End2);
        for (const TAttachment& a : w->Attachments)
            join(i, a.Control);
    }
    // Groups are keyed by root, so each connected set of wires becomes one set.
    std::map<int, std::set<const TElectricLine*>> groups;
    for (int i = 0; i < n; ++i)
        groups[find(i)].insert(scheme.Lines[i]);

    // Two wires joined end to end but held in two nets report "2 nets for 1 groups of wires".
    if (scheme.Nodes.Count() != static_cast<int>(groups.size()))
        faults.push_back(std::to_string(scheme.Nodes.Count()) + " nets for " + std::to_string(groups.size()) +
                         " groups of wires");
    for (TNode* node : scheme.Nodes) {
        if (node->Lines.Empty()) {
            faults.push_back("an empty net");
            continue;
        }
        const std::set<const TElectricLine*> members(node->Lines.begin(), node->Lines.end());
        if (static_cast<int>(members.size()) != node->Lines.Count())
            faults.push_back("a net lists a wire twice");
        // The group is found through the net's first wire, and the net's wires must then be
        // exactly that group.
        const int root = find(scheme.Lines.IndexOf(node->Lines.First()));
        if (members != groups[root])
            faults.push_back("a net differs from its group of wires");
    }
    // Each wire's Node must be a listed net that holds the wire.
    for (TElectricLine* w : scheme.Lines)
        if (!w->Node || !scheme.Nodes.Contains(w->Node) || !w->Node->Lines.Contains(w))
            faults.push_back("a wire's net is not listed or does not hold it");
    return faults;
}

std::vector<std::string> LinkFaults(TScheme& scheme)
{
    std::vector<std::string> faults;
    // From the input's side: its source must still be listed and must list this input.
    for (TInfoInput* input : scheme.AllInputs) {
        TInfoOutput* source = input->GetSource();
        if (!source)
            continue;
        if (!scheme.AllOutputs.Contains(source))
            faults.push_back("an input fed by an output that is gone");
        else if (!source->Inputs.Contains(input))
            faults.push_back("an output that does not know the input it feeds");
    }
    // From the output's side: each input it lists must be live and fed by this very output.
    for (TInfoOutput* output : scheme.AllOutputs)
        for (TInfoInput* input : output->Inputs)
            if (!scheme.AllInputs.Contains(input) || input->GetSource() != output)
                faults.push_back("an output that lists an input it does not feed");
    return faults;
}
