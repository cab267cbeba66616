#include "framework/TInfoLine.h"

#include "framework/TScheme.h"

TInfoLine::TInfoLine(TScheme& scheme) : TControl(&scheme.Area())
{
    Pen().Color = clBlack;
}

void TInfoLine::Paint(TCanvas& canvas)
{
    // The step's last point too: a line leaves its end out, and where a route turns up or
    // to the left its corner is the last point of both steps, which left a notch there.
    canvas.MoveTo(0, 0);
    if (Height() == 1)
        canvas.LineTo(Width(), 0);
    else
        canvas.LineTo(0, Height());
}
