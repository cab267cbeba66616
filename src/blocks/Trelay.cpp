/*
 * Registers the ideal relay, a one-input static block with upper and lower limits H and L.
 * PrepareSimulation caches both limits, so OutputValue, reached through the TValue from
 * GetOutputValue, only has to compare its input with zero.
 */
#include "blocks/Trelay.h"

#include "blocks/SignalBlockSupport.h"
#include "framework/TRotateableMetafile.h"

namespace {

// The characteristic over its axes.
const TPictureData RelayPicture{
    40, 26,
    {PicPen(clBlack), PicBrush(clWhite), PicRectangle(0, 0, 40, 26), PicMoveTo(3, 13), PicLineTo(38, 13),
     PicMoveTo(20, 2), PicLineTo(20, 25), PicPen(clNavy), PicPolyline({{4, 20}, {20, 20}, {20, 6}, {36, 6}})}};

const TParamDef RelayParams[] = {
    {"Верхний предел", "H", nullptr, 1.0, 0, 0},
    {"Нижний предел", "L", nullptr, -1.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TOneInputParts RelayParts = OneInputParts(&RelayPicture);

} // namespace

const TFormData RelayForm = OneInputForm("Relay", RelayParts);

const TElementKind RelayKind{"TRelay", "Relay", &NewElement<TRelay>, &RelayForm};

TRelay::TRelay(TScheme& scheme) : TStatic(scheme)
{
    RefParamDefs = RelayParams;
}

void TRelay::PrepareSimulation()
{
    H = ParamValue(*this, "H");
    L = ParamValue(*this, "L");
}

TValue TRelay::GetOutputValue()
{
    return TValue(this, &TRelay::OutputValue);
}

double TRelay::OutputValue()
{
    // The test is >=, so an input of exactly 0 gives H, while a NaN input fails the test and gives
    // L.
    return StaticInputValue(*this, InputBase) >= 0.0 ? H : L;
}
