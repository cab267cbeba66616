#include "blocks/TBlockLabel.h"

#include <utility>

#include "framework/TBaseElement.h"

namespace {

TTextMeasure& Measure()
{
    static TTextMeasure measure;
    return measure;
}

int CodePoints(const std::string& text)
{
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace

void SetBlockTextMeasure(TTextMeasure measure)
{
    Measure() = std::move(measure);
}

TSize MeasureBlockText(const std::string& text, const TFont& font)
{
    if (Measure())
        return Measure()(text, font);
    return {6 * CodePoints(text), 13};
}

TBlockLabel::TBlockLabel(TBaseElement& owner, const char* name, int left, int top, int width, int height,
                         const std::string& caption)
    : TControl(&owner), Owner(owner), FCaption(caption)
{
    SetName(name);
    SetBounds(left, top, width, height);
}

void TBlockLabel::SetCaption(const std::string& caption)
{
    FCaption = caption;
    if (AutoSize)
        FitToCaption();
    Invalidate();
}

void TBlockLabel::FitToCaption()
{
    const TSize size = MeasureBlockText(FCaption, Font());
    SetBounds(Left(), Top(), size.cx, size.cy);
}

void TBlockLabel::Paint(TCanvas& canvas)
{
    canvas.Brush.Style = bsClear;
    canvas.TextOut(0, 0, FCaption);
}

void TBlockLabel::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    Owner.FormMouseDown(this, button, shift, x, y);
}

void TBlockLabel::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    Owner.FormMouseUp(this, button, shift, x, y);
}
