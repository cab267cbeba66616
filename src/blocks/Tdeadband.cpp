#include "blocks/Tdeadband.h"

#include "blocks/SignalBlockSupport.h"
#include "framework/TRotateableMetafile.h"

namespace {

// The characteristic over its axes.
const TPictureData DeadBandPicture{
    40, 26,
    {PicPen(clBlack), PicBrush(clWhite), PicRectangle(0, 0, 40, 26), PicMoveTo(3, 13), PicLineTo(38, 13),
     PicMoveTo(20, 2), PicLineTo(20, 25), PicPen(clNavy), PicPolyline({{4, 22}, {14, 16}}), PicPolyline({{14, 13}, {26, 13}}), PicPolyline({{26, 10}, {36, 4}})}};

const TParamDef DeadBandParams[] = {
    {"Левая зона", "L", nullptr, -1.0, 0, 0},
    {"Правая зона", "R", nullptr, 1.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TOneInputParts DeadBandParts = OneInputParts(&DeadBandPicture);

} // namespace

const TFormData DeadBandForm = OneInputForm("DeadBand", DeadBandParts);

const TElementKind DeadBandKind{"TDeadBand", "DeadBand", &NewElement<TDeadBand>, &DeadBandForm};

TDeadBand::TDeadBand(TScheme& scheme) : TStatic(scheme)
{
    RefParamDefs = DeadBandParams;
}

void TDeadBand::PrepareSimulation()
{
    L = ParamValue(*this, "L");
    R = ParamValue(*this, "R");
}

TValue TDeadBand::GetOutputValue()
{
    return TValue(this, &TDeadBand::OutputValue);
}

double TDeadBand::OutputValue()
{
    const double x = StaticInputValue(*this, InputBase);
    if (L <= x && x <= R)
        return 0.0;
    return x;
}
