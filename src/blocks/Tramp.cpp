#include "blocks/Tramp.h"

#include <iterator>

#include "blocks/SignalBlockSupport.h"
#include "framework/TRotateableMetafile.h"

namespace {

// A box with a time axis and a delayed ramp.
const TPictureData RampPicture{
    40, 26,
    {PicPen(clBlack), PicBrush(clWhite), PicRectangle(0, 0, 40, 26), PicMoveTo(3, 21), PicLineTo(38, 21),
     PicPen(clNavy), PicPolyline({{4, 21}, {14, 21}, {35, 5}})}};

const TParamDef RampParams[] = {
    {"Коэффициент", "h", nullptr, 1.0, 0, 0},
    {"Задержка", "t", TimeUnits, 0.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TFormPart RampParts[] = {
    PicturePart(&RampPicture),
    OutputPart(&TRamp::Output, "Output", 38, 6),
};

} // namespace

const TFormData RampForm{.Parent = &ProducerForm, .ObjectName = "Ramp", .Parts = RampParts,
                         .PartCount = static_cast<int>(std::size(RampParts))};

const TElementKind RampKind{"TRamp", "Ramp", &NewElement<TRamp>, &RampForm};

TRamp::TRamp(TScheme& scheme) : TProducer(scheme)
{
    RefParamDefs = RampParams;
}

void TRamp::PrepareSimulation()
{
    h = ParamValue(*this, "h");
    t = ParamValue(*this, "t");
}

// A negative delay means the ramp started before the run: it goes on as (t - delay)·h rather
// than freezing at the slope's value, which would mix a slope with a level.
TValue TRamp::GetOutputValue()
{
    return TValue(this, &TRamp::OutputValue);
}

double TRamp::OutputValue()
{
    const double time = ModelTimeOf(*this);
    return time > t ? (time - t) * h : 0.0;
}
