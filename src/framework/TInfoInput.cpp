#include "framework/TInfoInput.h"

#include "framework/TBaseElement.h"
#include "framework/TInfoConnection.h"
#include "framework/TInfoOutput.h"
#include "framework/TScheme.h"

TInfoInput::TInfoInput(TBaseElement& owner) : TInfoConnector(owner)
{
    Scheme().AllInputs.Add(this);
}

TInfoInput::~TInfoInput()
{
    SetSource(nullptr);
    Scheme().AllInputs.Remove(this);
}

TInfoOutput* TInfoInput::GetSource() const
{
    return Link ? Link->Source : nullptr;
}

void TInfoInput::SetSource(TInfoOutput* output)
{
    Link.reset();
    if (output)
        Link = std::make_unique<TInfoConnection>(output, this);
}

void TInfoInput::RedrawConnection()
{
    if (Link)
        RouteLink(*Link);
}

void TInfoInput::Paint(TCanvas& canvas)
{
    const int w = Width();
    const int h = Height();
    switch (CurrentAngleValue) {
    case 0:
        canvas.MoveTo(0, h / 2);
        canvas.LineTo(w, h / 2);
        break;
    case 90:
        canvas.MoveTo(w / 2, h);
        canvas.LineTo(w / 2, 0);
        break;
    case 180:
        canvas.MoveTo(w, h / 2);
        canvas.LineTo(0, h / 2);
        break;
    case 270:
        canvas.MoveTo(w / 2, 0);
        canvas.LineTo(w / 2, h);
        break;
    default:
        break;
    }
}

void TInfoInput::AddOrDeletePin(bool add)
{
    if (add)
        GetElement()->AddInput();
    else
        GetElement()->DeleteInput(this);
}

// Pressing an input drops its link.
void TInfoInput::Pressed()
{
    Scheme().Gate.Gesture([this] {
        const bool linked = IsConnected();
        SetSource(nullptr);
        return linked;
    });
}

void TInfoInput::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TScheme& scheme = Scheme();
    if (!scheme.View || button != mbLeft)
        return;
    TScheme::THandlerScope scope(scheme);
    const bool tracking = Tracking;
    TInfoConnector::MouseUp(button, shift, x, y);
    if (!tracking || scheme.PinMode())
        return;
    scheme.Gate.Gesture([&] {
        TInfoOutput* before = GetSource();
        SetSource(FindNearestOutput(scheme.AllOutputs, PointToScheme({x, y})));
        return GetSource() != before;
    });
}

TInfoOutput* FindNearestOutput(const TTypedList<TInfoOutput>& list, TPoint p)
{
    return FindNearestPin(list, p);
}
