#include "blocks/Tramp.h"

#include <iterator>

#include "blocks/SignalBlockSupport.h"

namespace {

const TParamDef RampParams[] = {
    {"Коэффициент", "h", nullptr, 1.0, 0, 0},
    {"Задержка", "t", TimeUnits, 0.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TFormPart RampParts[] = {
    ImagePart(fdKeep, fdKeep, 40, 26),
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
