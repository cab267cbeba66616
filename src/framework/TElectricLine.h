#pragma once
#include <vector>

#include "framework/TTypedList.h"
#include "platform/TControl.h"

class TConnector;
class TNode;
class TScheme;
class TStringList;

// A control held somewhere along a wire's axis, in scheme coordinates.
struct TAttachment {
    TControl* Control = nullptr;
    int x = 0;
    int y = 0;

    bool operator==(const TAttachment&) const = default;
};

// One straight, axis-parallel wire segment: a 5-px-thick control on the scheme area whose
// axis runs 2 px inside. After every change the start (End1) is the left or top end.
// Its ends hold a terminal, a wire or nothing; its middle holds junctions (mid records).
class TElectricLine : public TControl {
public:
    // A wire with the given geometry (scheme coordinates of its left or top end).
    TElectricLine(TScheme& scheme, TPoint start, bool vertical, int length);
    // The record constructor: "Left,Top,Vertical,Length".
    TElectricLine(TScheme& scheme, const char* record);
    ~TElectricLine() override;

    // One wire when the points share an x or a y, else three joined end to end meeting in
    // the middle of the longer extent (a vertical first one when the extents are equal).
    // Returns the wire at the left or top point; a segment that would have no length is
    // left out, and equal points give no wire at all (null).
    // chain, when given, receives the wires from the left or top point on.
    static TElectricLine* CreateChain(TScheme& scheme, TPoint from, TPoint to,
                                      std::vector<TElectricLine*>* chain = nullptr);

    // True when p is the end point of the first wire of a chain that CreateChain made
    // between p and another point; else p is the end point of its last wire.
    static bool FrontEndsAt(const std::vector<TElectricLine*>& chain, TPoint p);

    // The nearest point where a wire's axis may run: its 5-px body then lies inside the
    // drawing area, where a file keeps it.
    static TPoint KeepInArea(TPoint p);

    // p lies in the wire's rectangle, its bounds included: where joining and reading take
    // p to be on the wire.
    bool Covers(TPoint p) const;

    TPoint StartPoint() const;
    TPoint EndPoint() const;
    int Length() const { return Vertical ? Height() : Width(); }

    // Records control at p on this wire or on one of the wires joined to it end to end;
    // the wire that took it, or null when p lies on none of them.
    TElectricLine* AttachAt(TControl* control, TControl* from, TPoint p);
    TElectricLine* AttachAt(TControl* control, TPoint p) { return AttachAt(control, control, p); }
    bool IsAttached(const TControl* control) const;
    // This wire forgets control (end or mid records).
    void Detach(TControl* control);
    // Where control touches this wire (an end point or a record's point).
    bool PointOf(const TControl* control, TPoint& point) const;

    struct TEndResult {
        TElectricLine* Wire = nullptr;
        TPoint Point;
    };
    // Walks along the wires joined end to end, away from control's end.
    TEndResult FollowToEnd(const TControl* control);

    struct TSnap {
        TElectricLine* Wire = nullptr;
        int dx = 0;
        int dy = 0;
    };
    // The nearest wire of the other orientation within 15 px whose span covers p, first
    // wire on ties; the wires of exclude are passed over.
    static TSnap FindPerpendicularWire(const TTypedList<TElectricLine>& list, bool vertical, TPoint p,
                                       const std::vector<TElectricLine*>& exclude = {});

    // Moves the wire across its axis and drags what hangs on it.
    void DragMove(int dx, int dy);
    // control, attached here, moved by (dx, dy); null is the free end (End1 when free).
    void StretchEnd(TControl* control, int dx, int dy);
    void MoveAttachments(int dx, int dy);
    void Normalize();

    void Select();
    void Deselect();

    // A wire record "Left,Top,Vertical,Length" as read, a negative length turned into the
    // same segment the other way round.
    struct TRecord {
        int Left = 0;
        int Top = 0;
        bool Vertical = false;
        int Length = 0;
    };
    // False when the record puts the wire beyond the reach of a file (SchemeReach); the
    // numbers are then still clamped to a range that no geometry overflows in.
    static bool ParseRecord(const char* text, TRecord& record);

    void SaveLine(TStringList& lines) const;
    void LoadLine(const char* text);
    void SaveConnections(TStringList& lines) const;
    // text starts at the separator after the wire's own index. A free end takes the wire
    // it names only when the end lies on that wire; false when a named wire was not taken
    // for that reason or does not exist.
    bool LoadConnections(const char* text);
    // Records control on this wire at the point of its axis nearest to p, for a terminal
    // that a file joins to this wire although it no longer sits on it.
    TElectricLine* AttachNearest(TControl* control, TPoint p);

    // The wires joined to this one: those of the mid records, then End1, then End2.
    std::vector<TElectricLine*> JoinedWires() const;

    void Paint(TCanvas& canvas) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

    TScheme& Scheme;
    TPoint DragStart;
    bool Moved = false;
    std::vector<TAttachment> Attachments;
    TControl* End1 = nullptr;
    TControl* End2 = nullptr;
    TNode* Node = nullptr;
    bool Selected = false;
    bool Vertical = false;

private:
    explicit TElectricLine(TScheme& scheme);
    void SetGeometry(TPoint start, bool vertical, int length);
    TElectricLine* AttachHere(TControl* control, TPoint p);
    TElectricLine* AttachInChain(TControl* control, TControl* from, TPoint p,
                                 std::vector<const TElectricLine*>& visited);
    void StretchBy(TControl* control, int dx, int dy);
    void ShiftAcross(int d, const TControl* except);
    bool HoldsTerminal() const;

    bool Stretching = false;
    bool Pressed = false;
};

// Exact class tests for the controls held by wires.
TElectricLine* AsLine(TControl* control);
TConnector* AsConnector(TControl* control);
