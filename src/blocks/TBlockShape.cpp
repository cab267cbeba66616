#include "blocks/TBlockShape.h"

#include "framework/TBaseElement.h"

TBlockShape::TBlockShape(TBaseElement& owner, const char* name, int left, int top, int width, int height)
    : TControl(&owner), Owner(owner)
{
    SetName(name);
    SetBounds(left, top, width, height);
}

void TBlockShape::ShowSelected(bool selected)
{
    Pen().Color = selected ? clRed : clBlack;
    Pen().Width = selected ? 2 : 1;
    Invalidate();
}

void TBlockShape::Paint(TCanvas& canvas)
{
    // A wide pen stays inside the shape, as the shapes of the class library keep it.
    const int inset = canvas.Pen.Width / 2;
    const int w = Width() - canvas.Pen.Width + 1;
    const int h = Height() - canvas.Pen.Width + 1;
    canvas.Rectangle(inset, inset, inset + w, inset + h);
}

void TBlockShape::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    Owner.FormMouseDown(this, button, shift, x, y);
}

void TBlockShape::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    Owner.FormMouseUp(this, button, shift, x, y);
}
