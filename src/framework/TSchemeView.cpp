#include "framework/TSchemeView.h"

void TSchemeView::DrawWirePreview(TColor, TPenMode, TPoint, TPoint) {}

void TSchemeView::TrackSignalLine(bool, TPoint) {}

bool TSchemeView::AddPinMode() const
{
    return false;
}

void TSchemeView::EnableRotateItems(bool) {}

void TSchemeView::EditParams(TBaseElement&) {}
