#include "framework/TConnector.h"

#include <cassert>
#include <vector>

#include "framework/TBaseElement.h"
#include "framework/TElectricLine.h"
#include "framework/TNode.h"
#include "framework/TScheme.h"
#include "framework/TSchemeView.h"
#include "simulation/TSimulator.h"

TConnector::TConnector(TBaseElement& owner) : TControl(&owner), Owner(owner)
{
    TControl::SetBounds(0, 0, 8, 8);
    SetCursor(crUpArrow);
    Pen().Color = clBlue;
    Scheme().AllConnectors.Add(this);
}

TConnector::~TConnector()
{
    if (Line)
        Line->Detach(this);
    Line = nullptr;
    Scheme().AllConnectors.Remove(this);
}

TScheme& TConnector::Scheme() const
{
    return Owner.Scheme;
}

int TConnector::GetNodeID() const
{
    if (!Line)
        return -1;
    const TNode* node = Line->Node;
    const TOwnedList<TNode>& nodes = Scheme().Nodes;
    // Callbacks ask at every read and the nets cannot change during a run, so the position
    // found before is taken as long as it still holds this net.
    const int cached = node ? node->CachedIndex.load(std::memory_order_relaxed) : -1;
    if (cached >= 0 && cached < nodes.Count() && nodes[cached] == node) {
        assert(nodes.IndexOf(node) == cached);
        return cached;
    }
    const int found = nodes.IndexOf(node);
    if (node)
        node->CachedIndex.store(found, std::memory_order_relaxed);
    return found;
}

double TConnector::GetPhi() const
{
    // Callbacks ask at every read: during a run the net's position needs no search, nor the
    // chain of objects that leads to it.
    if (RunSimulator && RunSimulator->NetsAsBuilt())
        return RunSimulator->GetNodePotential(RunNode);
    if (!Line)
        return 0.0;
    return Owner.Scheme.Simulator().GetNodePotential(GetNodeID());
}

int TConnector::GetXLink() const
{
    return Left() + Width() / 2 + Owner.Left();
}

int TConnector::GetYLink() const
{
    return Top() + Height() / 2 + Owner.Top();
}

void TConnector::ConnectTo(TElectricLine* wire)
{
    if (Line)
        Line->Detach(this);
    Line = nullptr;
    if (wire)
        Line = wire->AttachAt(this, this, GetLink());
    Invalidate();
}

void TConnector::JoinAsRead(TElectricLine* wire)
{
    ConnectTo(wire);
    if (wire && !Line)
        Line = wire->AttachNearest(this, GetLink());
}

void TConnector::FollowWire()
{
    TPoint held;
    if (!Line || !Line->PointOf(this, held))
        return;
    const TPoint d = GetLink() - held;
    Line->StretchEnd(this, d.x, d.y);
}

TConnector::TNearest TConnector::FindNearestConnector(const TTypedList<TConnector>& list, TPoint point,
                                                      const TConnector* exclude)
{
    TNearest nearest;
    long long best = 225;
    for (TConnector* terminal : list) {
        if (terminal == exclude)
            continue;
        const TPoint d = terminal->GetLink() - point;
        const long long d2 = static_cast<long long>(d.x) * d.x + static_cast<long long>(d.y) * d.y;
        if (d2 < best) {
            best = d2;
            nearest = {terminal, d.x, d.y};
        }
    }
    return nearest;
}

void TConnector::SetBounds(int left, int top, int width, int height)
{
    const bool moved = left != Left() || top != Top();
    TControl::SetBounds(left, top, width, height);
    if (moved)
        FollowWire();
}

void TConnector::Paint(TCanvas& canvas)
{
    if (IsConnected())
        return;
    canvas.MoveTo(0, 0);
    canvas.LineTo(Width(), Height());
    canvas.MoveTo(0, Height());
    canvas.LineTo(Width(), 0);
}

void TConnector::MouseDown(TMouseButton, TShiftState, int x, int y)
{
    if (!Scheme().View || !Scheme().Gate.Open())
        return;
    Dragging = true;
    LastPoint = ClientToRoot({x, y});
}

void TConnector::MouseMove(TShiftState, int x, int y)
{
    TSchemeView* view = Scheme().View;
    if (!view || !Dragging)
        return;
    // The wire ends where the mouse is, or at the area's edge when the mouse is beyond it.
    const TPoint p = TElectricLine::KeepInArea(ClientToRoot({x, y}));
    const TPoint link = GetLink();
    view->DrawWirePreview(clWhite, pmXor, link, LastPoint);
    view->DrawWirePreview(clWhite, pmXor, link, p);
    LastPoint = p;
}

void TConnector::MouseUp(TMouseButton, TShiftState, int, int)
{
    TSchemeView* view = Scheme().View;
    if (!view || !Dragging)
        return;
    TScheme::THandlerScope scope(Scheme());
    Dragging = false;
    view->DrawWirePreview(clWhite, pmXor, GetLink(), LastPoint);
    Scheme().Gate.Gesture([this] {
        const bool built = BuildWire();
        Invalidate();
        Owner.Invalidate();
        return built;
    });
}

namespace {

// The two points of a wire once the end at held stays (shifted across only) and the other
// end moves by d.
bool WouldVanish(const TElectricLine* wire, bool freeIsEnd1, TPoint d)
{
    const TPoint across = wire->Vertical ? TPoint{d.x, 0} : TPoint{0, d.y};
    TPoint freeEnd = freeIsEnd1 ? wire->StartPoint() : wire->EndPoint();
    TPoint heldEnd = freeIsEnd1 ? wire->EndPoint() : wire->StartPoint();
    freeEnd = freeEnd + d;
    heldEnd = heldEnd + across;
    if (freeEnd == heldEnd)
        return true;
    // The wire at the held end is stretched by the shift across.
    TElectricLine* next = AsLine(freeIsEnd1 ? wire->End2 : wire->End1);
    if (!next || (across.x == 0 && across.y == 0))
        return false;
    TPoint a = next->StartPoint();
    TPoint b = next->EndPoint();
    const TPoint junction = freeIsEnd1 ? wire->EndPoint() : wire->StartPoint();
    if (a == junction)
        a = a + across;
    else if (b == junction)
        b = b + across;
    return a == b;
}

} // namespace

bool TConnector::BuildWire()
{
    TScheme& scheme = Scheme();
    const TPoint link = GetLink();
    std::vector<TElectricLine*> chain;
    // A press and release on the very centre would give a wire without length: none is made.
    if (!TElectricLine::CreateChain(scheme, LastPoint, link, &chain))
        return false;
    // This terminal sits at one of the chain's two ends.
    auto hold = [this, &chain, link]() {
        const bool linkAtFront = TElectricLine::FrontEndsAt(chain, link);
        ConnectTo(linkAtFront ? chain.front() : chain.back());
        return linkAtFront ? chain.back() : chain.front();
    };
    TElectricLine* far = hold();
    if (!Line)
        return true;

    TElectricLine* wire = nullptr;
    TConnector* terminal = nullptr;
    TPoint d;
    const TElectricLine::TSnap snap =
        TElectricLine::FindPerpendicularWire(scheme.Lines, far->Vertical, LastPoint, chain);
    if (snap.Wire) {
        wire = snap.Wire;
        d = {snap.dx, snap.dy};
        // Within 3 px of the wire's end the join is at the end: a file reads it there.
        const TPoint at = LastPoint + d;
        long long best = 10;
        TPoint off;
        for (const TPoint end : {wire->StartPoint(), wire->EndPoint()}) {
            const TPoint o = end - at;
            const long long d2 = static_cast<long long>(o.x) * o.x + static_cast<long long>(o.y) * o.y;
            if (d2 < best) {
                best = d2;
                off = o;
            }
        }
        d = d + off;
    } else if (const TNearest nearest = FindNearestConnector(scheme.AllConnectors, LastPoint, this);
               nearest.Terminal) {
        terminal = nearest.Terminal;
        d = {nearest.dx, nearest.dy};
    } else {
        return true;
    }
    // A stretch across the far wire shifts it sideways: a straight wire would leave this
    // terminal behind, and a chain could lose a wire's whole length. The chain is then drawn
    // anew to the snapped point instead.
    const bool across = far->Vertical ? d.x != 0 : d.y != 0;
    if ((across && far->IsAttached(this)) || WouldVanish(far, far->End1 == nullptr, d)) {
        for (TElectricLine* made : chain)
            scheme.DestroyLine(made);
        LastPoint = LastPoint + d;
        if (!TElectricLine::CreateChain(scheme, LastPoint, link, &chain))
            return true;
        far = hold();
        if (!Line)
            return true;
    } else {
        far->StretchEnd(nullptr, d.x, d.y);
        LastPoint = LastPoint + d;
    }
    if (wire) {
        far->AttachAt(wire, LastPoint);
        wire->AttachAt(far, LastPoint);
    } else {
        terminal->ConnectTo(far);
    }
    return true;
}
