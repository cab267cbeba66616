#include "blocks/Tdeadlimit.h"

#include "blocks/SignalBlockSupport.h"
#include "framework/TRotateableMetafile.h"

namespace {

// The characteristic over its axes.
const TPictureData DeadLimitPicture{
    40, 26,
    {PicPen(clBlack), PicBrush(clWhite), PicRectangle(0, 0, 40, 26), PicMoveTo(3, 13), PicLineTo(38, 13),
     PicMoveTo(20, 2), PicLineTo(20, 25), PicPen(clNavy), PicPolyline({{4, 20}, {10, 20}, {14, 16}}), PicPolyline({{14, 13}, {26, 13}}), PicPolyline({{26, 10}, {30, 6}, {36, 6}})}};

const TParamDef DeadLimitParams[] = {
    {"Левая зона", "ld", nullptr, -1.0, 0, 0},
    {"Правая зона", "rd", nullptr, 1.0, 0, 0},
    {"Верхний предел", "hl", nullptr, 1.0, 0, 0},
    {"Нижний предел", "ll", nullptr, -1.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TOneInputParts DeadLimitParts = OneInputParts(&DeadLimitPicture);

} // namespace

const TFormData DeadLimitForm = OneInputForm("DeadLimit", DeadLimitParts);

const TElementKind DeadLimitKind{"TDeadLimit", "DeadLimit", &NewElement<TDeadLimit>, &DeadLimitForm};

TDeadLimit::TDeadLimit(TScheme& scheme) : TStatic(scheme)
{
    RefParamDefs = DeadLimitParams;
}

void TDeadLimit::PrepareSimulation()
{
    ld = ParamValue(*this, "ld");
    rd = ParamValue(*this, "rd");
    hl = ParamValue(*this, "hl");
    ll = ParamValue(*this, "ll");
}

TValue TDeadLimit::GetOutputValue()
{
    return TValue(this, &TDeadLimit::OutputValue);
}

double TDeadLimit::OutputValue()
{
    const double x = StaticInputValue(*this, InputBase);
    if (ld <= x && x <= rd)
        return 0.0;
    const double y = x >= hl ? hl : x;
    return y > ll ? y : ll;
}
