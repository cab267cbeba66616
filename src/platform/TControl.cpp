/*
 * Keeps a tree of controls that own their children and reports each change of geometry, order,
 * visibility or colour to the root as an invalidated rectangle. It paints the tree through one
 * canvas whose origin and clip follow each child. TControlRoot sends raw mouse events to the
 * captured control or the one under the point. It keeps a stack of targets so a handler that
 * destroys its own control is noticed, and it deletes queued controls once the outermost dispatch
 * ends. A control leaving a tree tells the old root through Leaving, which drops capture and
 * targets held for it.
 */
#include "platform/TControl.h"

#include "platform/Check.h"
#include "platform/PlatformTexts.h"

#include <algorithm>

TControl::TControl(TControl* parent)
{
    if (parent)
        Attach(parent);
}

TControl::~TControl()
{
    // Children go first, while this control is still in its tree; each child's destructor detaches
    // it from Children, so the loop ends.
    DestroyControls();
    // A queued control deleted directly leaves the queue, so the root does not delete it again.
    if (PendingDelete)
        PendingDelete->ForgetDeferred(this);
    // Capture and dispatch targets are cleared before the parent link is cut, because Root() is
    // found through the parent chain.
    if (TControlRoot* root = Root())
        root->Leaving(this);
    if (FParent)
        Detach();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    // An unchanged call repaints nothing; otherwise the old rectangle is invalidated before the
    // fields change and the new one after.
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    Invalidate();
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    Invalidate();
}

void TControl::SetParent(TControl* parent)
{
    if (parent == FParent)
        return;
    // A root must stay topmost, and a control may not go below itself or its descendants, which
    // would make a cycle.
    Check(parent == nullptr || AsRoot == nullptr, RootWithParentText);
    Check(parent == nullptr || !ContainsControl(parent), ParentBelowText);
    // The old root is read before detaching, because Root() cannot find it afterwards. Leaving
    // runs only when the root really changes, so a move within one tree keeps the capture.
    TControlRoot* oldRoot = Root();
    if (FParent)
        Detach();
    if (parent)
        Attach(parent);
    if (oldRoot && oldRoot != Root())
        oldRoot->Leaving(this);
}

void TControl::InsertControl(TControl* child)
{
    Check(child != nullptr, "child != nullptr");
    child->SetParent(this);
}

void TControl::RemoveControl(TControl* child)
{
    Check(child != nullptr && child->FParent == this, "child->Parent() == this");
    child->SetParent(nullptr);
}

void TControl::DestroyControls()
{
    // Each delete detaches the child from Children, and taking the back first removes the topmost
    // child first.
    while (!Children.empty())
        delete Children.back();
}

bool TControl::ContainsControl(const TControl* control) const
{
    for (const TControl* c = control; c; c = c->FParent)
        if (c == this)
            return true;
    return false;
}

void TControl::BringToFront()
{
    MoveInParent(true);
}

void TControl::SendToBack()
{
    MoveInParent(false);
}

void TControl::MoveInParent(bool toFront)
{
    if (!FParent)
        return;
    std::vector<TControl*>& siblings = FParent->Children;
    const auto at = std::find(siblings.begin(), siblings.end(), this);
    // Example: siblings A B C D with this as B; to front gives A C D B, to back gives B A C D, and
    // the others keep their order.
    if (toFront)
        std::rotate(at, at + 1, siblings.end());
    else
        std::rotate(siblings.begin(), at, at + 1);
    Invalidate();
}

TControl* TControl::TopParent() const
{
    const TControl* c = this;
    while (c->FParent)
        c = c->FParent;
    return const_cast<TControl*>(c);
}

TControlRoot* TControl::Root() const
{
    return TopParent()->AsRoot;
}

void TControl::Detach()
{
    // Invalidated while still attached, so the area it covered in the old root is repainted.
    Invalidate();
    std::vector<TControl*>& siblings = FParent->Children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    FParent = nullptr;
}

void TControl::Attach(TControl* parent)
{
    FParent = parent;
    parent->Children.push_back(this);
    Invalidate();
}

void TControl::SetVisible(bool visible)
{
    if (visible == FVisible)
        return;
    // Hiding invalidates before the flag clears and showing after it is set, because
    // VisibleRectInRoot reports nothing for a hidden control.
    if (!visible)
        Invalidate();
    FVisible = visible;
    if (visible)
        Invalidate();
}

bool TControl::Showing() const
{
    for (const TControl* c = this; c; c = c->FParent)
        if (!c->FVisible)
            return false;
    return true;
}

void TControl::SetWindowed(bool windowed)
{
    if (windowed == FWindowed)
        return;
    FWindowed = windowed;
    Invalidate();
}

void TControl::SetColor(TColor color)
{
    if (color == FColor)
        return;
    FColor = color;
    Invalidate();
}

TPoint TControl::ClientToParent(TPoint p, const TControl* ancestor) const
{
    const TControl* target = ancestor ? ancestor : FParent;
    // The target must be a strict ancestor, or the loop would climb past the top without meeting
    // it.
    Check(target != nullptr && target != this && target->ContainsControl(this), NotOnAncestorText);
    // Example: this control at (5,5) in a parent at (100,40); with the grandparent as ancestor,
    // (2,3) becomes (107,48).
    for (const TControl* c = this; c != target; c = c->FParent)
        p = p + TPoint{c->FLeft, c->FTop};
    return p;
}

TPoint TControl::ParentToClient(TPoint p, const TControl* ancestor) const
{
    return p - ClientToParent({0, 0}, ancestor);
}

TPoint TControl::ClientToRoot(TPoint p) const
{
    // Stops below the topmost control and leaves out its own Left and Top, so root coordinates are
    // its client coordinates.
    for (const TControl* c = this; c->FParent; c = c->FParent)
        p = p + TPoint{c->FLeft, c->FTop};
    return p;
}

TPoint TControl::RootToClient(TPoint p) const
{
    return p - ClientToRoot({0, 0});
}

// Windowed children first, then the others, each group from the last child down.
template <typename Visit>
bool TControl::ForChildrenTopFirst(Visit visit) const
{
    // The first visit that returns true stops the walk.
    for (const bool windowed : {true, false})
        for (auto c = Children.rbegin(); c != Children.rend(); ++c)
            if ((*c)->FWindowed == windowed && visit(*c))
                return true;
    return false;
}

TControl* TControl::ControlAt(TPoint p, bool allowDisabled)
{
    if (!FVisible || (!allowDisabled && !FEnabled) || !ClientRect().Contains(p))
        return nullptr;
    TControl* hit = nullptr;
    ForChildrenTopFirst([&](TControl* child) {
        // The point is shifted into the child's client coordinates; the child itself rejects
        // points outside it, and a hidden child or a disabled one without allowDisabled.
        hit = child->ControlAt(p - TPoint{child->FLeft, child->FTop}, allowDisabled);
        return hit != nullptr;
    });
    return hit ? hit : this;
}

bool TControl::VisibleRectInRoot(TRect& rect, TControlRoot*& root) const
{
    TRect r = ClientRect();
    const TControl* c = this;
    // Each step moves the rectangle into the parent's coordinates and cuts it to the parent's
    // client area.
    for (; c->FParent; c = c->FParent) {
        if (!c->FVisible)
            return false;
        r = IntersectRect(r.Offset(c->FLeft, c->FTop), c->FParent->ClientRect());
    }
    if (!c->FVisible || !c->AsRoot || r.IsEmpty())
        return false;
    rect = r;
    root = c->AsRoot;
    return true;
}

void TControl::Invalidate()
{
    TRect rect;
    TControlRoot* root = nullptr;
    if (VisibleRectInRoot(rect, root) && root->OnInvalidate)
        root->OnInvalidate(rect);
}

void TControl::PaintWithTools(TCanvas& canvas, const std::function<void(TCanvas&)>& draw)
{
    // The control's tools are loaded, and whatever draw leaves in pen, brush, font and pen
    // position is copied back before the canvas is restored. The next paint of this control
    // therefore starts where this one ended.
    const TCanvasState saved = canvas.SaveState();
    canvas.Pen = FTools.Pen;
    canvas.Brush = FTools.Brush;
    canvas.Font = FTools.Font;
    canvas.SetPenPos(FTools.PenPos);
    draw(canvas);
    FTools.Pen = canvas.Pen;
    FTools.Brush = canvas.Brush;
    FTools.Font = canvas.Font;
    FTools.PenPos = canvas.PenPos();
    canvas.RestoreState(saved);
}

void TControl::PaintTree(TCanvas& canvas)
{
    if (!FVisible)
        return;
    const TCanvasState saved = canvas.SaveState();
    // Once the clip narrowed to this control is empty, neither it nor its children are painted.
    canvas.IntersectClipRect(ClientRect());
    if (!canvas.ClipRect().IsEmpty()) {
        PaintWithTools(canvas, [this](TCanvas& c) { Paint(c); });
        // Windowless children paint before windowed ones, each group in list order, so later and
        // windowed children end on top, as in ControlAt.
        for (const bool windowed : {false, true})
            for (TControl* child : Children) {
                if (child->FWindowed != windowed || !child->FVisible ||
                    IntersectRect(child->BoundsRect(), canvas.ClipRect()).IsEmpty())
                    continue;
                canvas.MoveOrigin(child->FLeft, child->FTop);
                child->PaintTree(canvas);
                canvas.MoveOrigin(-child->FLeft, -child->FTop);
            }
    }
    canvas.RestoreState(saved);
}

void TControl::PaintDirect(const std::function<void(TCanvas&)>& draw)
{
    TRect visible;
    TControlRoot* root = nullptr;
    if (!VisibleRectInRoot(visible, root) || !root->OnDirectPaint)
        return;
    const TPoint at = ClientToRoot({0, 0});
    root->OnDirectPaint([&](TCanvas& canvas) {
        const TCanvasState saved = canvas.SaveState();
        // The clip is narrowed while the origin is still the root's, since IntersectClipRect reads
        // the origin current at the call.
        canvas.IntersectClipRect(visible);
        canvas.MoveOrigin(at.x, at.y);
        PaintWithTools(canvas, draw);
        canvas.RestoreState(saved);
    });
}

void TControl::SetCapture()
{
    if (TControlRoot* root = Root())
        root->SetCaptureControl(this);
}

void TControl::ReleaseCapture()
{
    // Only the holder may clear the capture, so releasing never drops another control's capture.
    if (HasCapture())
        Root()->SetCaptureControl(nullptr);
}

bool TControl::HasCapture() const
{
    const TControlRoot* root = Root();
    return root && root->CaptureControl() == this;
}

void TControl::DeleteLater()
{
    TControlRoot* root = Root();
    Check(root != nullptr, DeferredOffRootText);
    root->DeleteLater(this);
}

void TControl::Paint(TCanvas& canvas)
{
    if (OnPaint)
        OnPaint(this, canvas);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

// One mouse event in progress: its target is forgotten when it goes away, and deletions
// asked for meanwhile wait until the outermost event is done.
class TControlRoot::TDispatchScope {
public:
    TDispatchScope(TControlRoot& root, TControl* target) : Owner(root)
    {
        ++Owner.DispatchDepth;
        Owner.Targets.push_back(target);
    }
    TDispatchScope(const TDispatchScope&) = delete;
    TDispatchScope& operator=(const TDispatchScope&) = delete;
    ~TDispatchScope()
    {
        // The slot may already be null if Leaving saw the target destroyed during its handler.
        Owner.Targets.pop_back();
        if (--Owner.DispatchDepth == 0)
            Owner.ProcessDeferredDeletes();
    }
    TControl* Target() const { return Owner.Targets.back(); }

private:
    TControlRoot& Owner;
};

TControlRoot::TControlRoot()
{
    AsRoot = this;
}

TControlRoot::~TControlRoot()
{
    // Whoever listened may be gone already; a root going away has nothing to repaint.
    OnInvalidate = nullptr;
    OnDirectPaint = nullptr;
    OnCursorChanged = nullptr;
    OnShowHint = nullptr;
    // Queued controls are deleted through the queue before the remaining children go. Clearing
    // AsRoot makes Root() null during the base destructor.
    ProcessDeferredDeletes();
    DestroyControls();
    Capture = nullptr;
    AsRoot = nullptr;
}

TControl* TControlRoot::Target(TPoint p)
{
    return Capture ? Capture : ControlAt(p);
}

TControl* TControlRoot::PressTarget(TPoint p)
{
    TControl* target = Target(p);
    // A press takes the capture only when none is held, so an explicit SetCapture survives a press
    // elsewhere.
    if (target && !Capture)
        Capture = target;
    return target;
}

void TControlRoot::DispatchMouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TControl* target = PressTarget({x, y});
    if (!target)
        return;
    TDispatchScope scope(*this, target);
    const TPoint local = target->RootToClient({x, y});
    target->MouseDown(button, shift, local.x, local.y);
}

void TControlRoot::DispatchMouseMove(TShiftState shift, int x, int y)
{
    TControl* target = Target({x, y});
    if (!target)
        return;
    TDispatchScope scope(*this, target);
    const TPoint local = target->RootToClient({x, y});
    target->MouseMove(shift, local.x, local.y);
}

void TControlRoot::DispatchMouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TControl* target = Target({x, y});
    if (!target)
        return;
    TDispatchScope scope(*this, target);
    const TPoint local = target->RootToClient({x, y});
    target->MouseUp(button, shift, local.x, local.y);
    // The capture ends only if the target still exists and still holds it; a handler that set a
    // new capture keeps it.
    if (scope.Target() && Capture == scope.Target())
        Capture = nullptr;
}

void TControlRoot::DispatchDblClick(TMouseButton button, TShiftState shift, int x, int y)
{
    TControl* target = PressTarget({x, y});
    if (!target)
        return;
    TDispatchScope scope(*this, target);
    target->DblClick();
    // A target destroyed by DblClick leaves a null slot, and the MouseDown half is skipped.
    if (!scope.Target())
        return;
    const TPoint local = target->RootToClient({x, y});
    target->MouseDown(button, shift | ssDouble, local.x, local.y);
}

void TControlRoot::SetCaptureControl(TControl* control)
{
    Check(control == nullptr || control->Root() == this, CaptureOffRootText);
    Capture = control;
}

THintInfo TControlRoot::HintAt(int x, int y)
{
    THintInfo info;
    info.CursorPos = {x, y};
    TControl* c = ControlAt({x, y}, true);
    while (c && !c->ShowHint())
        c = c->Parent();
    if (!c)
        return info;
    info.HintControl = c;
    info.HintStr = c->Hint();
    info.CanShow = true;
    if (OnShowHint)
        OnShowHint(info);
    return info;
}

TCursor TControlRoot::CursorAt(int x, int y)
{
    // The walk starts at the capture or the control under the point and climbs to the first
    // control with its own cursor.
    if (FScreenCursor != crDefault)
        return FScreenCursor;
    for (TControl* c = Capture ? Capture : ControlAt({x, y}, true); c; c = c->Parent())
        if (c->Cursor() != crDefault)
            return c->Cursor();
    return crDefault;
}

void TControlRoot::SetScreenCursor(TCursor cursor)
{
    if (cursor == FScreenCursor)
        return;
    FScreenCursor = cursor;
    if (OnCursorChanged)
        OnCursorChanged();
}

void TControlRoot::DeleteLater(TControl* control)
{
    Check(control != nullptr && control != this && ContainsControl(control), DeferredNotBelowText);
    // A control already queued is not queued twice; PendingDelete lets its destructor leave the
    // queue.
    if (control->PendingDelete)
        return;
    control->PendingDelete = this;
    Deferred.push_back(control);
}

void TControlRoot::ProcessDeferredDeletes()
{
    while (!Deferred.empty()) {
        TControl* control = Deferred.front();
        // Taken off the queue and unmarked before delete. Queued descendants it takes with it
        // remove themselves through ForgetDeferred, so the loop meets no freed pointer.
        Deferred.erase(Deferred.begin());
        control->PendingDelete = nullptr;
        delete control;
    }
}

void TControlRoot::ForgetDeferred(TControl* control)
{
    Deferred.erase(std::remove(Deferred.begin(), Deferred.end(), control), Deferred.end());
}

void TControlRoot::Leaving(TControl* control)
{
    // ContainsControl includes the control itself, so capture or targets held by it or any
    // descendant are dropped.
    if (Capture && control->ContainsControl(Capture))
        Capture = nullptr;
    for (TControl*& target : Targets)
        if (target && control->ContainsControl(target))
            target = nullptr;
}

void TControlRoot::Paint(TCanvas& canvas)
{
    if (Color() != clNone) {
        // The brush is put back so the inherited Paint sees the canvas brush it was given.
        const TBrush brush = canvas.Brush;
        canvas.Brush = {Color(), bsSolid};
        canvas.FillRect(ClientRect());
        canvas.Brush = brush;
    }
    TControl::Paint(canvas);
}
