#include "framework/TInfoConnector.h"

#include "framework/TBaseElement.h"
#include "framework/TRotateableMetafile.h"
#include "framework/TScheme.h"
#include "framework/TSchemeView.h"

TInfoConnector::TInfoConnector(TBaseElement& owner) : TControl(&owner), Owner(owner)
{
    SetBounds(0, 0, 12, 12);
    SetCursor(crUpArrow);
}

TScheme& TInfoConnector::Scheme() const
{
    return Owner.Scheme;
}

void TInfoConnector::SetCurrentAngleValue(int angle)
{
    CurrentAngleValue = NormalizeAngle(angle);
    Invalidate();
}

TPoint TInfoConnector::CentreInScheme() const
{
    return ClientToRoot({Width() / 2, Height() / 2});
}

TPoint TInfoConnector::PointToScheme(TPoint p) const
{
    return ClientToRoot(p);
}

void TInfoConnector::MouseDown(TMouseButton button, TShiftState, int, int)
{
    TScheme& scheme = Scheme();
    if (!scheme.View || !scheme.Gate.Open())
        return;
    TScheme::THandlerScope scope(scheme);
    if (button != mbLeft)
        return;
    if (scheme.PinMode()) {
        TBaseElement* element = GetElement();
        scheme.Gate.Gesture([&] {
            const int pins = element->InfoInputs.Count() + element->InfoOutputs.Count();
            AddOrDeletePin(scheme.AddPinMode());
            return element->InfoInputs.Count() + element->InfoOutputs.Count() != pins;
        });
        return;
    }
    Pressed();
    Tracking = true;
    scheme.View->TrackSignalLine(true, CentreInScheme());
}

void TInfoConnector::MouseMove(TShiftState, int x, int y)
{
    TSchemeView* view = Scheme().View;
    if (!view || !Tracking)
        return;
    view->TrackSignalLine(true, PointToScheme({x, y}));
}

void TInfoConnector::MouseUp(TMouseButton button, TShiftState, int, int)
{
    TSchemeView* view = Scheme().View;
    if (!view || button != mbLeft || !Tracking)
        return;
    Tracking = false;
    view->TrackSignalLine(false, {0, 0});
}
