#pragma once
#include "platform/TCanvas.h"
#include "platform/TGraphics.h"

#include <functional>
#include <string>
#include <vector>

class TControlRoot;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftFlag : unsigned {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64
};

// The keys and buttons held during a mouse event.
class TShiftState {
public:
    constexpr TShiftState() = default;
    constexpr TShiftState(TShiftFlag flag) : Bits(flag) {}
    constexpr bool Contains(TShiftFlag flag) const { return (Bits & flag) != 0; }
    constexpr bool Empty() const { return Bits == 0; }
    friend constexpr TShiftState operator|(TShiftState a, TShiftState b)
    {
        TShiftState r;
        r.Bits = a.Bits | b.Bits;
        return r;
    }
    friend constexpr bool operator==(TShiftState, TShiftState) = default;

private:
    unsigned Bits = 0;
};

constexpr TShiftState operator|(TShiftFlag a, TShiftFlag b)
{
    return TShiftState(a) | TShiftState(b);
}

// The cursors the scheme uses, with the class library's numbers.
enum TCursor : int {
    crDefault = 0,
    crNone = -1,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crUpArrow = -10,
    crHourGlass = -11,
    crDrag = -12,
    crNoDrop = -13,
    crNo = -18,
    crHelp = -20,
    crHandPoint = -21,
    crSizeAll = -22
};

// A rectangle on the scheme that paints itself and takes the mouse: elements, terminals,
// pins, wires, link segments and the drawing surface are all controls of one tree.
//
// Ownership: a parent owns its children as raw pointers and deletes them, the topmost
// first, when it is destroyed (after its own kind's destructor has run, as the element's
// destructor runs before its terminals go). `delete control` is always allowed: it leaves its
// parent and its root forgets it (capture, pending deletion). A control without a parent
// belongs to whoever created it. A control that must go away while one of its own
// handlers runs is handed to DeleteLater instead.
//
// Geometry is in the parent's client coordinates. Width and Height are stored as given,
// negative ones too (a wire being stretched passes through them); a control with a
// negative size covers nothing.
//
// Z-order: later children lie above earlier ones. Windowed children lie above all
// windowless siblings whatever their order, as child windows do, so wires drawn after an
// element still pass below it.
class TControl {
public:
    explicit TControl(TControl* parent = nullptr);
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl();

    const std::string& Name() const { return FName; }
    void SetName(const std::string& name) { FName = name; }

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int left) { SetBounds(left, FTop, FWidth, FHeight); }
    void SetTop(int top) { SetBounds(FLeft, top, FWidth, FHeight); }
    void SetWidth(int width) { SetBounds(FLeft, FTop, width, FHeight); }
    void SetHeight(int height) { SetBounds(FLeft, FTop, FWidth, height); }
    // Every geometry change ends here; the old and the new place are repainted.
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }

    TControl* Parent() const { return FParent; }
    // Moves the control, on top of its new siblings; null detaches it.
    void SetParent(TControl* parent);
    int ControlCount() const { return static_cast<int>(Children.size()); }
    TControl* Controls(int index) const { return Children.at(static_cast<std::size_t>(index)); }
    // Takes ownership of child.
    void InsertControl(TControl* child);
    // Hands ownership of child back to the caller.
    void RemoveControl(TControl* child);
    void DestroyControls();
    // True for the control itself and everything below it.
    bool ContainsControl(const TControl* control) const;
    void BringToFront();
    void SendToBack();
    // The root of the tree, null while the topmost ancestor is not a TControlRoot.
    TControlRoot* Root() const;

    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible together with every ancestor.
    bool Showing() const;
    bool Enabled() const { return FEnabled; }
    // A disabled control and everything on it let the mouse through to what lies below.
    void SetEnabled(bool enabled) { FEnabled = enabled; }
    bool Windowed() const { return FWindowed; }
    void SetWindowed(bool windowed);

    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor cursor) { FCursor = cursor; }
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& hint) { FHint = hint; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool show) { FShowHint = show; }
    // Background; only the root fills it, every other control paints what it draws.
    TColor Color() const { return FColor; }
    void SetColor(TColor color);

    // The control's own drawing tools: every paint starts with them and leaves its changes
    // in them, so a pen set once (a selected wire's red) stays until changed.
    TPen& Pen() { return FTools.Pen; }
    TBrush& Brush() { return FTools.Brush; }
    TFont& Font() { return FTools.Font; }
    const TPen& Pen() const { return FTools.Pen; }
    const TBrush& Brush() const { return FTools.Brush; }
    const TFont& Font() const { return FTools.Font; }

    // ancestor null means the parent; a control that is not an ancestor fails a check.
    TPoint ClientToParent(TPoint p, const TControl* ancestor = nullptr) const;
    TPoint ParentToClient(TPoint p, const TControl* ancestor = nullptr) const;
    // To and from the client coordinates of the topmost ancestor.
    TPoint ClientToRoot(TPoint p) const;
    TPoint RootToClient(TPoint p) const;

    // The topmost showing control at p (this control's client coordinates): a child over
    // its parent, a later child over an earlier one; this control when no child holds p;
    // null when p is outside or the control is hidden. Disabled controls count only with
    // allowDisabled.
    TControl* ControlAt(TPoint p, bool allowDisabled = false);

    void Invalidate();
    // Painting is deferred to the host, which brings the screen up to date before any
    // direct drawing, so a repaint and an invalidation are the same here.
    void Repaint() { Invalidate(); }
    // Paints this control and its showing children into canvas, whose origin must be at
    // this control's top-left. Children outside the clip are skipped.
    void PaintTree(TCanvas& canvas);
    // Draws on the screen now, outside a paint, with the control's tools, in its own
    // coordinates, clipped to it (rubber band, XOR previews). Does nothing without a host.
    void PaintDirect(const std::function<void(TCanvas&)>& draw);

    // The mouse goes to this control until the capture ends, with no button held too.
    void SetCapture();
    void ReleaseCapture();
    bool HasCapture() const;
    // Deleted by the root after the mouse event in progress has been handled.
    void DeleteLater();

    // Called by the default handlers, as the form data wires them.
    std::function<void(TControl* sender, TCanvas& canvas)> OnPaint;
    std::function<void(TControl* sender, TMouseButton button, TShiftState shift, int x, int y)>
        OnMouseDown;
    std::function<void(TControl* sender, TShiftState shift, int x, int y)> OnMouseMove;
    std::function<void(TControl* sender, TMouseButton button, TShiftState shift, int x, int y)>
        OnMouseUp;
    std::function<void(TControl* sender)> OnDblClick;

    // Mouse coordinates are the control's client coordinates; the buttons held are in shift.
    virtual void Paint(TCanvas& canvas);
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void DblClick();

private:
    friend class TControlRoot;
    struct TTools {
        TPen Pen;
        TBrush Brush;
        TFont Font;
        TPoint PenPos;
    };

    TControl* TopParent() const;
    void Detach();
    void Attach(TControl* parent);
    void MoveInParent(bool toFront);
    bool VisibleRectInRoot(TRect& rect, TControlRoot*& root) const;
    void PaintWithTools(TCanvas& canvas, const std::function<void(TCanvas&)>& draw);
    template <typename Visit> bool ForChildrenTopFirst(Visit visit) const;

    std::string FName;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    TControl* FParent = nullptr;
    std::vector<TControl*> Children;
    bool FVisible = true;
    bool FEnabled = true;
    bool FWindowed = false;
    TCursor FCursor = crDefault;
    std::string FHint;
    bool FShowHint = false;
    TColor FColor = clNone;
    TTools FTools;
    TControlRoot* AsRoot = nullptr;         // set on the root itself
    TControlRoot* PendingDelete = nullptr;  // the root that will delete this control
};

// What the host shows as the hint at a point; OnShowHint may change the text.
struct THintInfo {
    TControl* HintControl = nullptr;  // the control under the point, or its nearest
                                      // ancestor that shows hints
    std::string HintStr;
    bool CanShow = false;
    TPoint CursorPos;  // root coordinates
};

// The top of a control tree, joined to the host window: it takes the raw mouse events in
// its own client coordinates and sends them to the right control, holds the mouse
// capture, deletes controls later on request, and passes invalidations and direct drawing
// to the host through callbacks.
//
// Capture: a press captures the pressed control until the release (it gets the moves and
// the release outside its bounds); SetCapture captures explicitly, with or without a
// button. The capture ends after a release unless the release's handler set a new one. A
// captured control that is destroyed or leaves the tree loses the capture.
class TControlRoot : public TControl {
public:
    TControlRoot();
    ~TControlRoot() override;

    // Root coordinates; the host repaints the rectangle later.
    std::function<void(const TRect& rect)> OnInvalidate;
    // The host runs draw on a canvas whose origin is the root's top-left, now.
    std::function<void(const std::function<void(TCanvas&)>& draw)> OnDirectPaint;
    // The screen cursor changed.
    std::function<void()> OnCursorChanged;
    std::function<void(THintInfo& info)> OnShowHint;

    void DispatchMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void DispatchMouseMove(TShiftState shift, int x, int y);
    void DispatchMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // Takes the place of the second press of a double click: DblClick, then MouseDown with
    // ssDouble added, to the same control.
    void DispatchDblClick(TMouseButton button, TShiftState shift, int x, int y);

    TControl* CaptureControl() const { return Capture; }
    void SetCaptureControl(TControl* control);

    THintInfo HintAt(int x, int y);
    // The screen cursor when one is set, else the cursor of the captured control or of the
    // control under the point (or of its nearest ancestor that has one).
    TCursor CursorAt(int x, int y);
    // Overrides every control's cursor while it is not crDefault (pin mode's cross).
    TCursor ScreenCursor() const { return FScreenCursor; }
    void SetScreenCursor(TCursor cursor);

    void DeleteLater(TControl* control);
    // Also run by the dispatcher after every outermost mouse event.
    void ProcessDeferredDeletes();

    void Paint(TCanvas& canvas) override;

private:
    friend class TControl;
    class TDispatchScope;

    TControl* Target(TPoint p);
    // The target of a press, which takes the capture when none holds it.
    TControl* PressTarget(TPoint p);
    void Leaving(TControl* control);
    void ForgetDeferred(TControl* control);

    TControl* Capture = nullptr;
    std::vector<TControl*> Targets;  // of the dispatches in progress, null once gone
    std::vector<TControl*> Deferred;
    int DispatchDepth = 0;
    TCursor FScreenCursor = crDefault;
};
