/*
 * Defines the step source: a picture of a delayed step, parameters for the height h and the delay
 * t, one output port, and the kind. PrepareSimulation caches h and t for OutputValue.
 */
#include "blocks/Tstep.h"

#include <iterator>

#include "blocks/SignalBlockSupport.h"
#include "framework/TRotateableMetafile.h"

namespace {

// A box with a time axis and a delayed step.
const TPictureData StepPicture{
    40, 26,
    {PicPen(clBlack), PicBrush(clWhite), PicRectangle(0, 0, 40, 26), PicMoveTo(3, 21), PicLineTo(38, 21),
     PicPen(clNavy), PicPolyline({{4, 21}, {16, 21}, {16, 6}, {36, 6}})}};

const TParamDef StepParams[] = {
    {"Величина ступеньки", "h", nullptr, 1.0, 0, 0},
    {"Задержка", "t", TimeUnits, 0.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TFormPart StepParts[] = {
    PicturePart(&StepPicture),
    OutputPart(&TStep::Output, "Output", 38, 6),
};

} // namespace

const TFormData StepForm{.Parent = &ProducerForm, .ObjectName = "Step", .Parts = StepParts,
                         .PartCount = static_cast<int>(std::size(StepParts))};

const TElementKind StepKind{"TStep", "Step", &NewElement<TStep>, &StepForm};

TStep::TStep(TScheme& scheme) : TProducer(scheme)
{
    RefParamDefs = StepParams;
}

void TStep::PrepareSimulation()
{
    h = ParamValue(*this, "h");
    t = ParamValue(*this, "t");
}

TValue TStep::GetOutputValue()
{
    // Reads the parameters directly, not the cached fields. The constant matters at the edge:
    // OutputValue compares strictly, so with t = 0 it would give 0 at model time 0.
    if (ParamValue(*this, "t") <= 0.0)
        return TValue(ParamValue(*this, "h"));
    return TValue(this, &TStep::OutputValue);
}

double TStep::OutputValue()
{
    return ModelTimeOf(*this) > t ? h : 0.0;
}
