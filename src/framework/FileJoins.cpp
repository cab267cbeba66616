#include "framework/FileJoins.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/TBaseElement.h"
#include "framework/TConnector.h"
#include "framework/TElectricLine.h"
#include "framework/TNode.h"
#include "framework/TScheme.h"

namespace {

long long Dist2(TPoint a, TPoint b)
{
    const long long dx = a.x - b.x;
    const long long dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Where the ends that take what touches them reach, as the wires' joining has it.
constexpr long long EndReach2 = 9;

// The joins of every wire and terminal, to be put back when making them anew fails.
class TJoins {
public:
    explicit TJoins(TScheme& scheme)
    {
        for (TElectricLine* w : scheme.Lines)
            Wires.push_back({w, w->End1, w->End2, w->Attachments});
        for (TConnector* t : scheme.AllConnectors)
            Terminals.push_back({t, t->Line});
    }
    void Restore() const
    {
        for (const TWire& w : Wires) {
            w.Wire->End1 = w.End1;
            w.Wire->End2 = w.End2;
            w.Wire->Attachments = w.Attachments;
            w.Wire->Invalidate();
        }
        for (const TTerminal& t : Terminals)
            t.Terminal->Line = t.Line;
    }
    bool operator==(const TJoins&) const = default;

private:
    struct TWire {
        TElectricLine* Wire;
        TControl* End1;
        TControl* End2;
        std::vector<TAttachment> Attachments;
        bool operator==(const TWire&) const = default;
    };
    struct TTerminal {
        TConnector* Terminal;
        TElectricLine* Line;
        bool operator==(const TTerminal&) const = default;
    };
    std::vector<TWire> Wires;
    std::vector<TTerminal> Terminals;
};

// The position of each wire in Lines, -1 for any other control: found at once, where a
// scheme of thousands of wires is searched at every mouse move.
class TLineIndex {
public:
    explicit TLineIndex(TScheme& scheme)
    {
        for (int i = 0; i < scheme.Lines.Count(); ++i)
            Index.emplace(scheme.Lines[i], i);
    }
    int operator()(const TControl* control) const
    {
        auto it = control ? Index.find(control) : Index.end();
        return it == Index.end() ? -1 : it->second;
    }

private:
    std::unordered_map<const TControl*, int> Index;
};

// Which wires and terminals hang together: for each, the first of its group (wires in Lines
// order, then terminals in AllConnectors order).
std::vector<int> Groups(TScheme& scheme)
{
    const int wires = scheme.Lines.Count();
    std::vector<int> parent(static_cast<std::size_t>(wires + scheme.AllConnectors.Count()));
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&parent](int i) {
        while (parent[static_cast<std::size_t>(i)] != i)
            i = parent[static_cast<std::size_t>(i)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
        return i;
    };
    auto join = [&](int a, int b) {
        if (a < 0 || b < 0)
            return;
        const int ra = find(a);
        const int rb = find(b);
        parent[static_cast<std::size_t>(std::max(ra, rb))] = std::min(ra, rb);
    };
    const TLineIndex indexOf(scheme);
    for (int i = 0; i < wires; ++i) {
        TElectricLine* w = scheme.Lines[i];
        join(i, indexOf(AsLine(w->End1)));
        join(i, indexOf(AsLine(w->End2)));
        for (const TAttachment& a : w->Attachments)
            join(i, indexOf(AsLine(a.Control)));
    }
    for (int t = 0; t < scheme.AllConnectors.Count(); ++t)
        join(wires + t, indexOf(scheme.AllConnectors[t]->Line));
    std::vector<int> groups;
    for (int i = 0; i < static_cast<int>(parent.size()); ++i)
        groups.push_back(find(i));
    return groups;
}

bool HoldsInMiddle(const TElectricLine* wire, const TControl* control)
{
    return std::any_of(wire->Attachments.begin(), wire->Attachments.end(),
                       [control](const TAttachment& a) { return a.Control == control; });
}

int AxisCoordinate(const TElectricLine* wire, TPoint p) { return wire->Vertical ? p.y : p.x; }

// The wire that took control's place on other's records now holds it instead.
void Rename(TElectricLine* other, TControl* from, TControl* to)
{
    if (other->End1 == from)
        other->End1 = to;
    else if (other->End2 == from)
        other->End2 = to;
    for (TAttachment& a : other->Attachments)
        if (a.Control == from)
            a.Control = to;
}

// What was held by wire at a record or its second end now is held by half.
void HandOver(TElectricLine* wire, TControl* control, TElectricLine* half)
{
    if (TConnector* terminal = AsConnector(control)) {
        if (terminal->Line == wire)
            terminal->Line = half;
    } else if (TElectricLine* other = AsLine(control)) {
        Rename(other, wire, half);
    }
}

// The part of x from p to its start (startSide) or its end becomes a wire of its own, in
// x's net: it takes that end's control and the records that lie on it beyond p (those at p
// stay on x). Its join to x at p is the caller's.
TElectricLine* CutOff(TScheme& scheme, TElectricLine* x, TPoint p, bool startSide)
{
    const TPoint s = x->StartPoint();
    const int at = AxisCoordinate(x, p);
    const int from = AxisCoordinate(x, s);
    const int to = AxisCoordinate(x, x->EndPoint());
    auto* piece = startSide ? new TElectricLine(scheme, s, x->Vertical, at - from)
                            : new TElectricLine(scheme, p, x->Vertical, to - at);
    const TPoint rest = startSide ? p : s;
    x->SetBounds(x->Vertical ? rest.x - 2 : rest.x, x->Vertical ? rest.y : rest.y - 2,
                 x->Vertical ? 5 : (startSide ? to - at : at - from), x->Vertical ? (startSide ? to - at : at - from) : 5);
    TControl*& end = startSide ? x->End1 : x->End2;
    (startSide ? piece->End1 : piece->End2) = end;
    HandOver(x, end, piece);
    end = nullptr;
    std::vector<TAttachment> kept;
    for (const TAttachment& a : x->Attachments) {
        const int c = AxisCoordinate(x, {a.x, a.y});
        if (startSide ? c < at : c > at) {
            piece->Attachments.push_back(a);
            HandOver(x, a.Control, piece);
        } else {
            kept.push_back(a);
        }
    }
    x->Attachments = kept;
    MergeNets(scheme.Nodes, x->Node, piece->Node);
    if (x->Selected)
        piece->Select();
    x->Invalidate();
    return piece;
}

// x and y hold each other in the middle, which no record of the file can say: x is cut at
// the crossing into two halves that both end on y.
void SplitAtCrossing(TScheme& scheme, TElectricLine* x, TElectricLine* y)
{
    if (x->Vertical == y->Vertical)
        return;
    const TPoint p = x->Vertical ? TPoint{x->StartPoint().x, y->StartPoint().y}
                                 : TPoint{y->StartPoint().x, x->StartPoint().y};
    const int at = AxisCoordinate(x, p);
    if (at <= AxisCoordinate(x, x->StartPoint()) || at >= AxisCoordinate(x, x->EndPoint()))
        return;
    std::erase_if(x->Attachments, [y](const TAttachment& a) { return a.Control == y; });
    TElectricLine* half = CutOff(scheme, x, p, false);
    x->End2 = y;
    half->End1 = y;
    for (TAttachment& a : y->Attachments)
        if (a.Control == x) {
            a.x = p.x;
            a.y = p.y;
        }
    y->Attachments.push_back({half, p.x, p.y});
    y->Invalidate();
}

void SplitCrossings(TScheme& scheme)
{
    for (int i = 0; i < scheme.Lines.Count(); ++i) {
        TElectricLine* x = scheme.Lines[i];
        for (std::size_t k = 0; k < x->Attachments.size(); ++k) {
            TElectricLine* y = AsLine(x->Attachments[k].Control);
            if (y && y->End1 != x && y->End2 != x && HoldsInMiddle(y, x)) {
                SplitAtCrossing(scheme, x, y);
                break;
            }
        }
    }
}

// Makes every join anew from what the file would record, as reading does.
void Replay(TScheme& scheme)
{
    // The ends' records as SaveConnections writes them, after the wire's own position.
    const TLineIndex indexOf(scheme);
    std::vector<std::string> joins;
    for (TElectricLine* w : scheme.Lines)
        joins.push_back("," + std::to_string(indexOf(AsLine(w->End1)) + 1) + "," +
                        std::to_string(indexOf(AsLine(w->End2)) + 1));
    std::vector<std::pair<TConnector*, TElectricLine*>> holds;
    for (TBaseElement* element : scheme.Elements)
        for (TConnector* t : element->Connectors)
            holds.emplace_back(t, t->Line);
    for (TElectricLine* w : scheme.Lines) {
        w->End1 = w->End2 = nullptr;
        w->Attachments.clear();
    }
    for (TConnector* t : scheme.AllConnectors)
        t->Line = nullptr;
    for (int i = 0; i < scheme.Lines.Count(); ++i)
        scheme.Lines[i]->LoadConnections(joins[static_cast<std::size_t>(i)].c_str());
    for (auto [terminal, wire] : holds)
        if (wire)
            terminal->JoinAsRead(wire);
}

// An end of wire i that names another wire whose records do not name i back: reading makes
// that join only from i's record, which it passes over when an earlier record has already
// taken i's end. A wire that ends on i right at that end (and so may take it) is moved onto
// the wire that i names, which passes there as well.
bool MoveOffTakenEnds(TScheme& scheme)
{
    bool moved = false;
    for (TElectricLine* i : scheme.Lines) {
        for (const bool first : {true, false}) {
            TElectricLine* named = AsLine(first ? i->End1 : i->End2);
            if (!named || named->End1 == i || named->End2 == i)
                continue;
            const TPoint end = first ? i->StartPoint() : i->EndPoint();
            for (TElectricLine* j : std::vector<TElectricLine*>(scheme.Lines.begin(), scheme.Lines.end())) {
                if (j == named || j == i || (j->End1 != i && j->End2 != i))
                    continue;
                const TPoint q = j->End1 == i ? j->StartPoint() : j->EndPoint();
                if (q != end || named->IsAttached(j))
                    continue;
                i->Detach(j);
                Rename(j, i, named);
                named->Attachments.push_back({j, q.x, q.y});
                moved = true;
            }
        }
    }
    return moved;
}

bool TouchesAt(const TElectricLine* wire, TPoint p)
{
    return std::any_of(wire->Attachments.begin(), wire->Attachments.end(),
                       [p](const TAttachment& a) { return a.x == p.x && a.y == p.y; });
}

// The free end of wire goes along its axis to p, which lies on it; nothing hangs there.
void MoveFreeEnd(TElectricLine* wire, bool first, TPoint p)
{
    const int d = wire->Vertical ? (first ? p.y - wire->Top() : p.y - wire->Top() - wire->Height())
                                 : (first ? p.x - wire->Left() : p.x - wire->Left() - wire->Width());
    if (wire->Vertical)
        wire->SetBounds(wire->Left(), wire->Top() + (first ? d : 0), wire->Width(), wire->Height() + (first ? -d : d));
    else
        wire->SetBounds(wire->Left() + (first ? d : 0), wire->Top(), wire->Width() + (first ? -d : d), wire->Height());
    wire->Invalidate();
}

bool AlongAxis(const TElectricLine* wire, TPoint d) { return wire->Vertical ? d.x == 0 : d.y == 0; }

// Nothing but what holds the end sits at wire's end point end.
bool EndIsAlone(const TElectricLine* wire, TPoint end) { return !TouchesAt(wire, end); }

// control, held by wire, moves by d and wire follows (its end or junction there); where that
// shifts wire across, the wires on it follow and those to terminals are drawn anew. Whether
// wires may have been drawn anew (and others gone).
bool Follow(TScheme& scheme, TElectricLine* wire, TControl* control, TPoint d)
{
    if (AlongAxis(wire, d)) {
        wire->StretchEnd(control, d.x, d.y);
        return false;
    }
    scheme.KeepWiresOnTerminals([&] { wire->StretchEnd(control, d.x, d.y); });
    return true;
}

// wire's end at end is held by a control that touches it at `at`, a few pixels away: they
// come together, by the smallest move that disturbs nothing else. As Follow, whether wires
// may have been drawn anew.
bool JoinEndAtDistance(TScheme& scheme, TElectricLine* wire, TControl* held, TPoint end, TPoint at)
{
    const TPoint d = at - end;
    TElectricLine* line = AsLine(held);
    // Along the axis, an end that nothing else touches simply grows or shrinks.
    if (!line || (AlongAxis(wire, d) && EndIsAlone(wire, end)))
        return Follow(scheme, wire, held, d);
    const bool ends = line->End1 == wire || line->End2 == wire;
    if (ends && AlongAxis(line, d) && EndIsAlone(line, at)) {
        line->StretchEnd(wire, -d.x, -d.y);
        return false;
    }
    if (!ends && AlongAxis(line, d)) {
        for (TAttachment& a : line->Attachments)
            if (a.Control == wire) {
                a.x = end.x;
                a.y = end.y;
            }
        line->Invalidate();
        return false;
    }
    // Else the wire across whose axis the distance lies comes over, with what hangs on it.
    if (AlongAxis(wire, d) && ends)
        return Follow(scheme, line, wire, {-d.x, -d.y});
    return Follow(scheme, wire, held, d);
}

// The wire joined to wire at p, ending there on it, comes across to wire's end point: a
// few pixels, the wires on it following and those to terminals drawn anew.
void BringToEnd(TScheme& scheme, TElectricLine* wire, TElectricLine* joined, TPoint p, TPoint end)
{
    Follow(scheme, joined, wire, end - p);
    if (!scheme.Lines.Contains(wire) || !scheme.Lines.Contains(joined))
        return;
    for (TAttachment& a : wire->Attachments)
        if (a.Control == joined) {
            a.x = end.x;
            a.y = end.y;
        }
    wire->Invalidate();
}

// A join within 3 px of a wire's end but not at it: reading would give it that end, or give
// the end away from what holds it. The join and the end come together: a free end goes to
// the join, an end held at a distance and what holds it meet, and a wire that ends near an
// end held by something else comes across onto it. Whether anything moved. A move that draws
// wires anew ends the pass, which the next one takes up.
bool AlignJoinsWithEnds(TScheme& scheme)
{
    bool moved = false;
    for (TElectricLine* w : std::vector<TElectricLine*>(scheme.Lines.begin(), scheme.Lines.end())) {
        for (const bool first : {true, false}) {
            TControl* held = first ? w->End1 : w->End2;
            const TPoint end = first ? w->StartPoint() : w->EndPoint();
            const TPoint other = first ? w->EndPoint() : w->StartPoint();
            if (held) {
                TPoint at = end;
                if (TConnector* terminal = AsConnector(held))
                    at = terminal->GetLink();
                else if (TElectricLine* line = AsLine(held); !line || !line->PointOf(w, at))
                    continue;
                if (at != end && Dist2(at, end) <= EndReach2) {
                    if (JoinEndAtDistance(scheme, w, held, end, at))
                        return true;
                    moved = true;
                    continue;
                }
            }
            const TAttachment* nearest = nullptr;
            for (const TAttachment& a : w->Attachments) {
                const long long d = Dist2({a.x, a.y}, end);
                if (d > 0 && d <= EndReach2 && d < Dist2({a.x, a.y}, other) &&
                    (!nearest || d < Dist2({nearest->x, nearest->y}, end)))
                    nearest = &a;
            }
            if (!nearest)
                continue;
            const TPoint at{nearest->x, nearest->y};
            TElectricLine* line = AsLine(nearest->Control);
            if (!held && EndIsAlone(w, end)) {
                MoveFreeEnd(w, first, at);
                moved = true;
            } else if (line && line->Vertical != w->Vertical && (line->End1 == w || line->End2 == w)) {
                BringToEnd(scheme, w, line, at, end);
                return true;
            }
        }
    }
    return moved;
}

// Where the ends and their joins could not come together (wires a pixel apart that pull
// both ways), the wire is cut at the join: the end holds it there, and the piece up to the
// old end point holds what sits at that point.
bool CutAtJoinsAtDistance(TScheme& scheme)
{
    bool cut = false;
    for (TElectricLine* w : std::vector<TElectricLine*>(scheme.Lines.begin(), scheme.Lines.end())) {
        for (const bool first : {true, false}) {
            TControl* held = first ? w->End1 : w->End2;
            TElectricLine* line = AsLine(held);
            TPoint at;
            if (!line || !line->PointOf(w, at))
                continue;
            const TPoint end = first ? w->StartPoint() : w->EndPoint();
            const int c = AxisCoordinate(w, at);
            const bool inside = AlongAxis(w, at - end) && c > AxisCoordinate(w, w->StartPoint()) &&
                                c < AxisCoordinate(w, w->EndPoint());
            if (at == end || Dist2(at, end) > EndReach2 || !inside)
                continue;
            (first ? w->End1 : w->End2) = nullptr;
            TElectricLine* piece = CutOff(scheme, w, at, first);
            (first ? w->End1 : w->End2) = held;
            (first ? piece->End2 : piece->End1) = w;
            w->Attachments.push_back({piece, at.x, at.y});
            cut = true;
        }
    }
    return cut;
}

// The joins made anew; false (and the joins as they were) when that would change the nets.
bool ReplayKeepingNets(TScheme& scheme, const std::vector<int>& groups)
{
    const TJoins before(scheme);
    Replay(scheme);
    if (Groups(scheme) == groups)
        return true;
    before.Restore();
    return false;
}

} // namespace

void SettleJoins(TScheme& scheme)
{
    if (scheme.Reading)
        return;
    // Each pass brings the joins nearer to what reading makes of them; a few nearly always
    // reach it, and cuts end what they do not.
    for (int pass = 0; pass < 8; ++pass) {
        SplitCrossings(scheme);
        const bool moved = pass < 4 ? AlignJoinsWithEnds(scheme) : CutAtJoinsAtDistance(scheme);
        const std::vector<int> groups = Groups(scheme);
        const TJoins start(scheme);
        if (!ReplayKeepingNets(scheme, groups) && !(MoveOffTakenEnds(scheme) && ReplayKeepingNets(scheme, groups)))
            return;
        if (!moved && TJoins(scheme) == start)
            return;
    }
}
