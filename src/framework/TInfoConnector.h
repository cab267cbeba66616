#pragma once
#include <cstdlib>

#include "framework/TTypedList.h"
#include "platform/TControl.h"

class TBaseElement;
class TScheme;

// Base of the signal pins: a 12 x 12 child of its element with a direction of 0, 90, 180
// or 270 degrees, which decides how it is drawn and from which side a link leaves or
// enters it.
class TInfoConnector : public TControl {
public:
    explicit TInfoConnector(TBaseElement& owner);

    // The element that owns the pin.
    TBaseElement* GetElement() const { return &Owner; }
    TScheme& Scheme() const;

    virtual int GetXLinkOffset() const = 0;

    // Stores the direction as a quarter turn (450 becomes 90) and repaints.
    void SetCurrentAngleValue(int angle);
    // The pin's centre in scheme coordinates.
    TPoint CentreInScheme() const;
    TPoint PointToScheme(TPoint p) const;

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

    int CurrentAngleValue = 0;

protected:
    // A left press in pin mode: a new pin of this kind on the element, or this one deleted.
    virtual void AddOrDeletePin(bool add) = 0;
    // A left press outside pin mode, before the link is tracked from the pin.
    virtual void Pressed() {}

    bool Tracking = false;

private:
    TBaseElement& Owner;
};

// The first pin of list whose centre is nearest to p, Manhattan distance below 50; null
// when none.
template <class TPin>
TPin* FindNearestPin(const TTypedList<TPin>& list, TPoint p)
{
    TPin* nearest = nullptr;
    int best = 50;
    for (TPin* pin : list) {
        const TPoint c = pin->CentreInScheme();
        const int d = std::abs(p.x - c.x) + std::abs(p.y - c.y);
        if (d < best) {
            best = d;
            nearest = pin;
        }
    }
    return nearest;
}
