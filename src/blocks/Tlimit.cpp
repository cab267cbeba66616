#include "blocks/Tlimit.h"

#include "blocks/SignalBlockSupport.h"
#include "framework/TRotateableMetafile.h"

namespace {

// The characteristic over its axes.
const TPictureData LimitPicture{
    40, 26,
    {PicPen(clBlack), PicBrush(clWhite), PicRectangle(0, 0, 40, 26), PicMoveTo(3, 13), PicLineTo(38, 13),
     PicMoveTo(20, 2), PicLineTo(20, 25), PicPen(clNavy), PicPolyline({{4, 20}, {14, 20}, {26, 6}, {36, 6}})}};

const TParamDef LimitParams[] = {
    {"Верхний предел", "H", nullptr, 1.0, 0, 0},
    {"Нижний предел", "L", nullptr, -1.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TOneInputParts LimitParts = OneInputParts(&LimitPicture);

} // namespace

const TFormData LimitForm = OneInputForm("Limit", LimitParts);

const TElementKind LimitKind{"TLimit", "Limit", &NewElement<TLimit>, &LimitForm};

TLimit::TLimit(TScheme& scheme) : TStatic(scheme)
{
    RefParamDefs = LimitParams;
}

void TLimit::PrepareSimulation()
{
    H = ParamValue(*this, "H");
    L = ParamValue(*this, "L");
}

TValue TLimit::GetOutputValue()
{
    return TValue(this, &TLimit::OutputValue);
}

double TLimit::OutputValue()
{
    const double x = StaticInputValue(*this, InputBase);
    if (x > H)
        return H;
    if (x < L)
        return L;
    return x;
}
