#include "framework/TInfoLine.h"

#include "framework/TScheme.h"

TInfoLine::TInfoLine(TScheme& scheme) : TControl(&scheme.Area())
{
    Pen().Color = clBlack;
}

void TInfoLine::Paint(TCanvas& canvas)
{
    canvas.MoveTo(0, 0);
    canvas.LineTo(Width() - 1, Height() - 1);
}
