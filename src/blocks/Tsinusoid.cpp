/*
 * Defines the sine source: a picture of one sine period, three parameters with their units and
 * defaults, one output port, and the kind that creates it. PrepareSimulation copies A, w and phi
 * into fields. OutputValue, bound by GetOutputValue, then evaluates the sine at the current model
 * time.
 */
#include "blocks/Tsinusoid.h"

#include <cmath>
#include <iterator>

#include "blocks/SignalBlockSupport.h"
#include "framework/TRotateableMetafile.h"

namespace {

// A box with a time axis and one period of a sine.
const TPictureData SinusoidPicture{
    40, 26,
    {PicPen(clBlack), PicBrush(clWhite), PicRectangle(0, 0, 40, 26), PicMoveTo(3, 13), PicLineTo(38, 13),
     PicPen(clNavy),
     PicPolyline({{4, 13}, {6, 10}, {8, 7}, {10, 6}, {12, 5}, {14, 6}, {16, 7}, {18, 10}, {20, 13}, {22, 16},
                  {24, 19}, {26, 20}, {28, 21}, {30, 20}, {32, 19}, {34, 16}, {36, 13}})}};

const TParamDef SinusoidParams[] = {
    {"Амплитуда", "A", nullptr, 1.0, 0, 0},
    {"Частота", "w", FrequencyUnits, 6.283185307179586, 1, 0},
    {"Начальная фаза", "phi", PhaseUnits, 0.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TFormPart SinusoidParts[] = {
    PicturePart(&SinusoidPicture),
    OutputPart(&TSinusoid::Output, "Output", 38, 6),
};

} // namespace

const TFormData SinusoidForm{.Parent = &ProducerForm, .ObjectName = "Sinusoid", .Parts = SinusoidParts,
                             .PartCount = static_cast<int>(std::size(SinusoidParts))};

const TElementKind SinusoidKind{"TSinusoid", "Sinusoid", &NewElement<TSinusoid>, &SinusoidForm};

TSinusoid::TSinusoid(TScheme& scheme) : TProducer(scheme)
{
    RefParamDefs = SinusoidParams;
}

void TSinusoid::PrepareSimulation()
{
    A = ParamValue(*this, "A");
    w = ParamValue(*this, "w");
    phi = ParamValue(*this, "phi");
}

TValue TSinusoid::GetOutputValue()
{
    return TValue(this, &TSinusoid::OutputValue);
}

double TSinusoid::OutputValue()
{
    // w scales model time directly, and the sum w·t + phi goes to std::sin as radians. For
    // example, A = 2, w = 2π and phi = 0 at time 0.25 give 2·sin(π/2) = 2.
    return A * std::sin(w * ModelTimeOf(*this) + phi);
}
