#include "framework/TElectricLine.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "framework/TConnector.h"
#include "framework/TNode.h"
#include "framework/TScheme.h"
#include "framework/TSchemeReading.h"
#include "platform/Numbers.h"
#include "platform/TStringList.h"

namespace {

long long Dist2(TPoint a, TPoint b)
{
    const long long dx = a.x - b.x;
    const long long dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Reads an integer and steps over the one separator after it (never past the text's end).
// Clamped far beyond the drawing area, so that sums of coordinates never overflow.
int ReadInt(const char*& text)
{
    constexpr long Limit = 4L * SchemeExtent;
    const char* end = text;
    const long value = StrToL(text, &end, 10);
    text = end;
    if (*text)
        ++text;
    return static_cast<int>(std::clamp(value, -Limit, Limit));
}

} // namespace

TElectricLine* AsLine(TControl* control)
{
    return dynamic_cast<TElectricLine*>(control);
}

TConnector* AsConnector(TControl* control)
{
    return dynamic_cast<TConnector*>(control);
}

TElectricLine::TElectricLine(TScheme& scheme) : TControl(&scheme.Area()), Scheme(scheme)
{
    Scheme.Lines.Add(this);
    SetCursor(crHandPoint);
    SetShowHint(true);
    Node = Scheme.Nodes.Add(std::make_unique<TNode>());
    Node->Lines.Add(this);
}

TElectricLine::TElectricLine(TScheme& scheme, TPoint start, bool vertical, int length) : TElectricLine(scheme)
{
    SetGeometry(start, vertical, length);
}

TElectricLine::TElectricLine(TScheme& scheme, const char* record) : TElectricLine(scheme)
{
    LoadLine(record);
}

TElectricLine::~TElectricLine()
{
    SplitNet(Scheme.Nodes, this);
    Scheme.Lines.Remove(this);
    Scheme.SelectedLines.Remove(this);
    const std::vector<TAttachment> records = std::move(Attachments);
    Attachments.clear();
    for (const TAttachment& record : records) {
        if (TConnector* terminal = AsConnector(record.Control)) {
            if (terminal->Line == this)
                terminal->ConnectTo(nullptr);
        } else if (TElectricLine* wire = AsLine(record.Control)) {
            wire->Detach(this);
        }
    }
    for (TControl* end : {End1, End2}) {
        if (TConnector* terminal = AsConnector(end)) {
            if (terminal->Line == this)
                terminal->ConnectTo(nullptr);
        } else if (TElectricLine* wire = AsLine(end)) {
            wire->Detach(this);
        }
    }
    End1 = End2 = nullptr;
    // A join that only one side recorded (a damaged file) must not outlive the wire either.
    for (TElectricLine* wire : Scheme.Lines)
        if (wire->IsAttached(this))
            wire->Detach(this);
    for (TConnector* terminal : Scheme.AllConnectors)
        if (terminal->Line == this)
            terminal->Line = nullptr;
}

void TElectricLine::SetGeometry(TPoint start, bool vertical, int length)
{
    Vertical = vertical;
    if (vertical)
        SetBounds(start.x - 2, start.y, 5, length);
    else
        SetBounds(start.x, start.y - 2, length, 5);
}

TElectricLine* TElectricLine::CreateChain(TScheme& scheme, TPoint from, TPoint to,
                                          std::vector<TElectricLine*>* chain)
{
    if (from == to)
        return nullptr;
    std::vector<TPoint> points;
    if (std::abs(to.x - from.x) > std::abs(to.y - from.y)) {
        const TPoint left = from.x < to.x ? from : to;
        const TPoint right = from.x < to.x ? to : from;
        const int mid = (left.x + right.x) / 2;
        if (left.y == right.y)
            points = {left, right};
        else
            points = {left, {mid, left.y}, {mid, right.y}, right};
    } else {
        const TPoint top = from.y < to.y ? from : to;
        const TPoint bottom = from.y < to.y ? to : from;
        const int mid = (top.y + bottom.y) / 2;
        if (top.x == bottom.x)
            points = {top, bottom};
        else
            points = {top, {top.x, mid}, {bottom.x, mid}, bottom};
    }
    points.erase(std::unique(points.begin(), points.end()), points.end());

    std::vector<TElectricLine*> made;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const TPoint a = points[i];
        const TPoint b = points[i + 1];
        const bool vertical = a.x == b.x;
        const TPoint start{std::min(a.x, b.x), std::min(a.y, b.y)};
        const int length = vertical ? std::abs(b.y - a.y) : std::abs(b.x - a.x);
        made.push_back(new TElectricLine(scheme, start, vertical, length));
    }
    for (std::size_t i = 0; i + 1 < made.size(); ++i) {
        made[i]->AttachAt(made[i + 1], points[i + 1]);
        made[i + 1]->AttachAt(made[i], points[i + 1]);
    }
    if (chain)
        *chain = made;
    return made.front();
}

bool TElectricLine::FrontEndsAt(const std::vector<TElectricLine*>& chain, TPoint p)
{
    // Not simply the first wire's start: where a 1-px step leaves a piece out, the first
    // wire may run from the chain's end point to the left or upwards.
    auto endsAt = [p](const TElectricLine* w) { return w->StartPoint() == p || w->EndPoint() == p; };
    return endsAt(chain.front()) && (chain.size() == 1 || !endsAt(chain.back()));
}

TPoint TElectricLine::KeepInArea(TPoint p)
{
    return {std::clamp(p.x, 2, SchemeExtent - 2), std::clamp(p.y, 2, SchemeExtent - 2)};
}

bool TElectricLine::Covers(TPoint p) const
{
    return p.x >= Left() && p.x <= Left() + Width() && p.y >= Top() && p.y <= Top() + Height();
}

TPoint TElectricLine::StartPoint() const
{
    return Vertical ? TPoint{Left() + 2, Top()} : TPoint{Left(), Top() + 2};
}

TPoint TElectricLine::EndPoint() const
{
    return Vertical ? TPoint{Left() + 2, Top() + Height()} : TPoint{Left() + Width(), Top() + 2};
}

bool TElectricLine::IsAttached(const TControl* control) const
{
    if (!control)
        return false;
    if (End1 == control || End2 == control)
        return true;
    return std::any_of(Attachments.begin(), Attachments.end(),
                       [control](const TAttachment& a) { return a.Control == control; });
}

TElectricLine* TElectricLine::AttachAt(TControl* control, TControl* from, TPoint p)
{
    std::vector<const TElectricLine*> visited;
    return AttachInChain(control, from, p, visited);
}

TElectricLine* TElectricLine::AttachInChain(TControl* control, TControl* from, TPoint p,
                                            std::vector<const TElectricLine*>& visited)
{
    if (!control || control == this)
        return nullptr;
    if (IsAttached(control))
        return this;
    visited.push_back(this);
    if (Covers(p))
        return AttachHere(control, p);
    for (TControl* end : {End1, End2}) {
        TElectricLine* next = AsLine(end);
        if (!next || next == from || std::find(visited.begin(), visited.end(), next) != visited.end())
            continue;
        if (TElectricLine* taken = next->AttachInChain(control, this, p, visited))
            return taken;
    }
    return nullptr;
}

TElectricLine* TElectricLine::AttachHere(TControl* control, TPoint p)
{
    const long long d1 = Dist2(p, StartPoint());
    const long long d2 = Dist2(p, EndPoint());
    bool recorded = false;
    if ((d1 > 9 && d2 > 9) || (End1 && End2)) {
        recorded = false;
    } else if (d1 < d2) {
        if (!End1) {
            End1 = control;
            recorded = true;
        } else if (d2 <= 9) {
            End2 = control;
            recorded = true;
        }
    } else {
        if (!End2) {
            End2 = control;
            recorded = true;
        } else if (d1 <= 9) {
            End1 = control;
            recorded = true;
        }
    }
    // Near an occupied end with the other end far away: kept as a junction, so that the
    // control can be found (and detached) again.
    if (!recorded)
        Attachments.push_back({control, p.x, p.y});
    if (TElectricLine* line = AsLine(control))
        MergeNets(Scheme.Nodes, Node, line->Node);
    Invalidate();
    return this;
}

void TElectricLine::Detach(TControl* control)
{
    if (!control)
        return;
    if (End1 == control) {
        End1 = nullptr;
    } else if (End2 == control) {
        End2 = nullptr;
    } else {
        std::erase_if(Attachments, [control](const TAttachment& a) { return a.Control == control; });
    }
    Invalidate();
}

bool TElectricLine::PointOf(const TControl* control, TPoint& point) const
{
    if (!control)
        return false;
    if (End1 == control) {
        point = StartPoint();
        return true;
    }
    if (End2 == control) {
        point = EndPoint();
        return true;
    }
    for (const TAttachment& a : Attachments)
        if (a.Control == control) {
            point = {a.x, a.y};
            return true;
        }
    return false;
}

TElectricLine::TEndResult TElectricLine::FollowToEnd(const TControl* control)
{
    std::vector<const TElectricLine*> visited;
    TElectricLine* wire = this;
    const TControl* held = control;
    for (;;) {
        visited.push_back(wire);
        const bool farIsEnd2 = held == wire->End1;
        TElectricLine* next = AsLine(farIsEnd2 ? wire->End2 : wire->End1);
        const TPoint farPoint = farIsEnd2 ? wire->EndPoint() : wire->StartPoint();
        const bool joinedAtEnd = next && (next->End1 == wire || next->End2 == wire);
        if (!joinedAtEnd || std::find(visited.begin(), visited.end(), next) != visited.end())
            return {wire, farPoint};
        held = wire;
        wire = next;
    }
}

TElectricLine::TSnap TElectricLine::FindPerpendicularWire(const TTypedList<TElectricLine>& list, bool vertical,
                                                          TPoint p, const std::vector<TElectricLine*>& exclude)
{
    TSnap snap;
    int best = 15;
    for (TElectricLine* w : list) {
        if (w->Vertical == vertical || std::find(exclude.begin(), exclude.end(), w) != exclude.end())
            continue;
        int e, s, t, along;
        if (w->Vertical) {
            e = std::abs(w->Left() + 2 - p.x);
            s = w->Top();
            t = w->Top() + w->Height();
            along = p.y;
        } else {
            e = std::abs(w->Top() + 2 - p.y);
            s = w->Left();
            t = w->Left() + w->Width();
            along = p.x;
        }
        if (e < best && (s > along) != (t > along)) {
            best = e;
            snap.Wire = w;
            snap.dx = w->Vertical ? w->Left() + 2 - p.x : 0;
            snap.dy = w->Vertical ? 0 : w->Top() + 2 - p.y;
        }
    }
    return snap;
}

void TElectricLine::DragMove(int dx, int dy)
{
    // The axis stops at the area's edge, however far the mouse goes.
    const TPoint axis = StartPoint();
    const TPoint moved = KeepInArea({axis.x + dx, axis.y + dy});
    const int d = Vertical ? moved.x - axis.x : moved.y - axis.y;
    if (d == 0 || Stretching)
        return;
    Stretching = true;
    ShiftAcross(d, nullptr);
    Stretching = false;
}

void TElectricLine::StretchEnd(TControl* control, int dx, int dy)
{
    // A wire already moving in this change (a loop of joins leads back to it) moves once.
    if ((dx == 0 && dy == 0) || Stretching)
        return;
    Stretching = true;
    StretchBy(control, dx, dy);
    Normalize();
    Stretching = false;
}

void TElectricLine::StretchBy(TControl* control, int dx, int dy)
{
    if (!control)
        control = End1 == nullptr ? End1 : End2;
    const int along = Vertical ? dy : dx;
    const int across = Vertical ? dx : dy;
    if (control == End1) {
        if (Vertical)
            SetBounds(Left(), Top() + along, Width(), Height() - along);
        else
            SetBounds(Left() + along, Top(), Width() - along, Height());
    } else if (control == End2) {
        if (Vertical)
            SetBounds(Left(), Top(), Width(), Height() + along);
        else
            SetBounds(Left(), Top(), Width() + along, Height());
    } else {
        auto record = std::find_if(Attachments.begin(), Attachments.end(),
                                   [control](const TAttachment& a) { return a.Control == control; });
        if (record == Attachments.end())
            return;
        (Vertical ? record->y : record->x) += along;
    }
    if (across != 0)
        ShiftAcross(across, control);
}

void TElectricLine::ShiftAcross(int d, const TControl* except)
{
    const int dx = Vertical ? d : 0;
    const int dy = Vertical ? 0 : d;
    SetBounds(Left() + dx, Top() + dy, Width(), Height());
    // The records stay on the axis; what hangs on the wire follows it, terminals cannot.
    for (TAttachment& record : Attachments) {
        record.x += dx;
        record.y += dy;
    }
    std::vector<TElectricLine*> followers;
    for (const TAttachment& record : Attachments)
        if (record.Control != except)
            if (TElectricLine* wire = AsLine(record.Control))
                followers.push_back(wire);
    for (TControl* end : {End1, End2})
        if (end != except)
            if (TElectricLine* wire = AsLine(end))
                followers.push_back(wire);
    for (TElectricLine* wire : followers)
        wire->StretchEnd(this, dx, dy);
}

void TElectricLine::MoveAttachments(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    std::vector<TElectricLine*> followers;
    for (TAttachment& record : Attachments) {
        record.x += dx;
        record.y += dy;
        if (TElectricLine* wire = AsLine(record.Control))
            followers.push_back(wire);
    }
    for (TElectricLine* wire : followers)
        wire->StretchEnd(this, dx, dy);
}

void TElectricLine::Normalize()
{
    if (Width() < 0) {
        std::swap(End1, End2);
        SetBounds(Left() + Width(), Top(), -Width(), Height());
    }
    if (Height() < 0) {
        std::swap(End1, End2);
        SetBounds(Left(), Top() + Height(), Width(), -Height());
    }
    const TPoint start = StartPoint();
    const TPoint end = EndPoint();
    for (std::size_t i = 0; i < Attachments.size(); ++i) {
        const TAttachment record = Attachments[i];
        const bool before = record.y < start.y || record.x < start.x;
        const bool beyond = record.y > end.y || record.x > end.x;
        if (!before && !beyond)
            continue;
        // The junction becomes the end; what held that end takes the junction's place.
        TControl*& endControl = before ? End1 : End2;
        const TPoint endPoint = before ? start : end;
        if (endControl)
            Attachments[i] = {endControl, endPoint.x, endPoint.y};
        else
            Attachments.erase(Attachments.begin() + static_cast<std::ptrdiff_t>(i));
        endControl = record.Control;
        StretchBy(record.Control, record.x - endPoint.x, record.y - endPoint.y);
        Normalize();
        return;
    }
}

void TElectricLine::Select()
{
    Selected = true;
    if (!Scheme.SelectedLines.Contains(this))
        Scheme.SelectedLines.Add(this);
    Pen().Color = clRed;
    Pen().Width = 2;
    Invalidate();
}

void TElectricLine::Deselect()
{
    Scheme.SelectedLines.Remove(this);
    Selected = false;
    Pen().Color = clBlack;
    Pen().Width = 1;
    Invalidate();
}

void TElectricLine::SaveLine(TStringList& lines) const
{
    lines.Add(std::to_string(Left()) + "," + std::to_string(Top()) + "," + (Vertical ? "1" : "0") + "," +
              std::to_string(Length()));
}

bool TElectricLine::ParseRecord(const char* text, TRecord& record)
{
    record.Left = ReadInt(text);
    record.Top = ReadInt(text);
    record.Vertical = ReadInt(text) != 0;
    record.Length = ReadInt(text);
    if (record.Length < 0) {
        (record.Vertical ? record.Top : record.Left) += record.Length;
        record.Length = -record.Length;
    }
    const long long end = static_cast<long long>(record.Vertical ? record.Top : record.Left) + record.Length;
    return WithinReach(record.Left) && WithinReach(record.Top) && WithinReach(end);
}

void TElectricLine::LoadLine(const char* text)
{
    TRecord record;
    ParseRecord(text, record);
    Vertical = record.Vertical;
    SetBounds(record.Left, record.Top, record.Vertical ? 5 : record.Length, record.Vertical ? record.Length : 5);
}

void TElectricLine::SaveConnections(TStringList& lines) const
{
    auto index = [this](TControl* end) {
        TElectricLine* wire = AsLine(end);
        return wire ? Scheme.Lines.IndexOf(wire) + 1 : 0;
    };
    lines.Add(std::to_string(Scheme.Lines.IndexOf(this)) + "," + std::to_string(index(End1)) + "," +
              std::to_string(index(End2)));
}

bool TElectricLine::LoadConnections(const char* text)
{
    if (*text)
        ++text;
    const int a = ReadInt(text);
    const int b = ReadInt(text);
    bool taken = true;
    // A named wire is taken only where this end lies on it, so that the join is the one
    // that was drawn whatever order the records come in; an end already joined (by the
    // other wire's record) stays as it is.
    auto join = [this, &taken](int position, TControl*& end, TPoint p) {
        if (position == 0 || end)
            return;
        TElectricLine* wire = Scheme.FileLine(position - 1);
        const bool on = wire && wire != this && wire->Covers(p);
        if (!on) {
            taken = false;
            return;
        }
        if (!IsAttached(wire))
            end = wire->AttachHere(this, p);
    };
    join(a, End1, StartPoint());
    join(b, End2, EndPoint());
    Invalidate();
    return taken;
}

TElectricLine* TElectricLine::AttachNearest(TControl* control, TPoint p)
{
    const TPoint s = StartPoint();
    const TPoint e = EndPoint();
    const TPoint q = Vertical ? TPoint{s.x, std::clamp(p.y, s.y, e.y)} : TPoint{std::clamp(p.x, s.x, e.x), s.y};
    return AttachHere(control, q);
}

std::vector<TElectricLine*> TElectricLine::JoinedWires() const
{
    std::vector<TElectricLine*> wires;
    auto add = [&wires](TControl* control) {
        TElectricLine* wire = AsLine(control);
        if (wire && std::find(wires.begin(), wires.end(), wire) == wires.end())
            wires.push_back(wire);
    };
    for (const TAttachment& record : Attachments)
        add(record.Control);
    add(End1);
    add(End2);
    return wires;
}

bool TElectricLine::HoldsTerminal() const
{
    if (AsConnector(End1) || AsConnector(End2))
        return true;
    return std::any_of(Attachments.begin(), Attachments.end(),
                       [](const TAttachment& a) { return AsConnector(a.Control) != nullptr; });
}

void TElectricLine::Paint(TCanvas& canvas)
{
    TPoint s, e;
    if (Vertical) {
        s = {2, End1 ? 0 : 2};
        e = {2, End2 ? Height() : Height() - 3};
    } else {
        s = {End1 ? 0 : 2, 2};
        e = {End2 ? Width() : Width() - 3, 2};
    }
    canvas.MoveTo(s.x, s.y);
    canvas.LineTo(e.x, e.y);
    const TColor color = canvas.Pen.Color;
    canvas.Pen.Color = clBlue;
    auto cross = [&canvas](TPoint c) {
        canvas.MoveTo(c.x - 2, c.y - 2);
        canvas.LineTo(c.x + 3, c.y + 3);
        canvas.MoveTo(c.x + 2, c.y - 2);
        canvas.LineTo(c.x - 3, c.y + 3);
    };
    if (!End1)
        cross(s);
    if (!End2)
        cross(e);
    canvas.Pen.Color = color;
    for (const TAttachment& record : Attachments) {
        const TPoint c = Vertical ? TPoint{2, record.y - Top()} : TPoint{record.x - Left(), 2};
        canvas.Ellipse(c.x - 1, c.y - 1, c.x + 3, c.y + 3);
    }
}

void TElectricLine::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    Pressed = false;
    if (button != mbLeft || !Scheme.Gate.Open())
        return;
    if (shift.Contains(ssShift)) {
        Scheme.Gate.Edit(TEditMark::Keep, [this] {
            if (Selected)
                Deselect();
            else
                Select();
        });
        return;
    }
    SetCapture();
    Pressed = true;
    DragStart = {x, y};
    Moved = false;
}

void TElectricLine::MouseMove(TShiftState, int x, int y)
{
    if (!Pressed || !HasCapture())
        return;
    // A wire that a terminal holds stays where the terminal is; one that a dragged wire
    // shifts along with it leaves its terminal, and is drawn anew to it.
    if (!HoldsTerminal() && !Scheme.Gate.Gesture([&] {
            const TPoint before = BoundsRect().TopLeft();
            Scheme.KeepWiresOnTerminals([&] { DragMove(x - DragStart.x, y - DragStart.y); });
            return BoundsRect().TopLeft() != before;
        }))
        return;
    Moved = true;
}

void TElectricLine::MouseUp(TMouseButton button, TShiftState shift, int, int)
{
    const bool pressed = Pressed;
    Pressed = false;
    if (button != mbLeft || shift.Contains(ssShift) || !pressed || Moved)
        return;
    Scheme.Gate.Edit(TEditMark::Keep, [this] {
        Scheme.ClearSelection();
        Scheme.SelectNet(Node);
    });
}
