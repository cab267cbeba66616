#include "framework/TInfoOutput.h"

#include "framework/TBaseElement.h"
#include "framework/TInfoInput.h"
#include "framework/TScheme.h"

TInfoOutput::TInfoOutput(TBaseElement& owner) : TInfoConnector(owner)
{
    Brush().Color = clBlack;
    Scheme().AllOutputs.Add(this);
}

TInfoOutput::~TInfoOutput()
{
    while (!Inputs.Empty())
        Inputs.First()->SetSource(nullptr);
    Scheme().AllOutputs.Remove(this);
}

void TInfoOutput::SetTriagXSize(int size)
{
    TriagXSize = size;
    Invalidate();
}

void TInfoOutput::SetTriagYSize(int size)
{
    TriagYSize = size;
    Invalidate();
}

void TInfoOutput::RedrawConnections()
{
    for (TInfoInput* input : Inputs)
        input->RedrawConnection();
}

void TInfoOutput::Paint(TCanvas& canvas)
{
    const int w = Width();
    const int h = Height();
    switch (CurrentAngleValue) {
    case 0:
        canvas.Polygon({{1, 1}, {9, 6}, {1, 11}});
        canvas.MoveTo(w, h / 2);
        canvas.LineTo(0, h / 2);
        break;
    case 90:
        canvas.Polygon({{w - 10, h - 10}, {w - 5, h - 2}, {w, h - 10}});
        canvas.MoveTo(w / 2, 0);
        canvas.LineTo(w / 2, h);
        break;
    case 180:
        canvas.Polygon({{11, 1}, {3, 6}, {11, 11}});
        canvas.MoveTo(0, h / 2);
        canvas.LineTo(w, h / 2);
        break;
    case 270:
        canvas.Polygon({{1, 11}, {6, 3}, {11, 11}});
        canvas.MoveTo(w / 2, h);
        canvas.LineTo(w / 2, 0);
        break;
    default:
        break;
    }
}

void TInfoOutput::AddOrDeletePin(bool add)
{
    if (add)
        GetElement()->AddOutput();
    else
        GetElement()->DeleteOutput(this);
}

void TInfoOutput::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TScheme& scheme = Scheme();
    if (!scheme.View)
        return;
    TScheme::THandlerScope scope(scheme);
    const bool tracking = Tracking;
    TInfoConnector::MouseUp(button, shift, x, y);
    if (button != mbLeft || !tracking || scheme.PinMode())
        return;
    if (TInfoInput* input = FindNearestInput(scheme.AllInputs, PointToScheme({x, y})))
        scheme.Gate.Gesture([&] {
            const bool linked = input->GetSource() == this;
            input->SetSource(this);
            return !linked;
        });
}

TInfoInput* FindNearestInput(const TTypedList<TInfoInput>& list, TPoint p)
{
    return FindNearestPin(list, p);
}
