#include "framework/TElementImage.h"

#include "framework/TBaseElement.h"

TElementImage::TElementImage(TBaseElement& owner) : TControl(&owner), Owner(owner)
{
    SetName("Image");
}

void TElementImage::SetPicture(const TPictureData* data)
{
    Picture.SetData(data);
    if (AutoSize && data)
        SetBounds(Left(), Top(), data->Width, data->Height);
    Invalidate();
}

void TElementImage::Paint(TCanvas& canvas)
{
    Picture.Draw(canvas, ClientRect());
}

void TElementImage::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    Owner.FormMouseDown(this, button, shift, x, y);
}

void TElementImage::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    Owner.FormMouseUp(this, button, shift, x, y);
}
