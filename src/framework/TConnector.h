#pragma once
#include <string>

#include "framework/TTypedList.h"
#include "platform/TControl.h"

class TBaseElement;
class TElectricLine;
class TScheme;
class TSimulator;

// The electric terminal of an element: an 8 x 8 child of the element that holds at most
// one wire, whose net is the terminal's node in the simulation. Pressing on it and
// releasing elsewhere draws a new wire from it.
class TConnector : public TControl {
public:
    // A child of owner; joins the scheme's AllConnectors.
    explicit TConnector(TBaseElement& owner);
    ~TConnector() override;

    bool IsConnected() const { return Line != nullptr; }
    // The index of the wire's net in Scheme.Nodes; -1 when free (or the net is not listed).
    int GetNodeID() const;
    // 0.0 when free, else the simulator's potential of GetNodeID().
    double GetPhi() const;

    // The link point (the centre) in scheme coordinates.
    int GetXLink() const;
    int GetYLink() const;
    TPoint GetLink() const { return {GetXLink(), GetYLink()}; }

    // Gives up the old wire, then takes wire (or the wire of its chain at the link point;
    // the terminal stays free when the link point lies on none of them).
    void ConnectTo(TElectricLine* wire);
    // As a scheme file joins it: ConnectTo, and a wire that was moved off the terminal after
    // it was joined stays joined, so that the nets read back are those that were saved.
    void JoinAsRead(TElectricLine* wire);
    // The held wire's end (or junction) goes to the link point, dragging its neighbours.
    void FollowWire();

    struct TNearest {
        TConnector* Terminal = nullptr;
        int dx = 0;
        int dy = 0;
    };
    // The terminal whose link point is nearest to point, squared distance below 225, first
    // on ties; exclude is passed over. (dx, dy) = its link point - point.
    static TNearest FindNearestConnector(const TTypedList<TConnector>& list, TPoint point,
                                         const TConnector* exclude = nullptr);

    TBaseElement& GetElement() const { return Owner; }
    TScheme& Scheme() const;

    void SetBounds(int left, int top, int width, int height) override;
    void Paint(TCanvas& canvas) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

    TElectricLine* Line = nullptr;
    // GetNodeID() as the last build of the equations found it, and the simulator it was
    // built for; next to Line, so that a callback's IsConnected and GetPhi share a cache line.
    int RunNode = -1;
    const TSimulator* RunSimulator = nullptr;
    std::string Net;
    bool Dragging = false;
    TPoint LastPoint;

private:
    // False when the press and the release make no wire.
    bool BuildWire();

    TBaseElement& Owner;
};
