#include "blocks/Tsinusoid.h"

#include <cmath>
#include <iterator>

#include "blocks/SignalBlockSupport.h"

namespace {

const TParamDef SinusoidParams[] = {
    {"Амплитуда", "A", nullptr, 1.0, 0, 0},
    {"Частота", "w", FrequencyUnits, 6.283185307179586, 1, 0},
    {"Начальная фаза", "phi", PhaseUnits, 0.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TFormPart SinusoidParts[] = {
    ImagePart(fdKeep, fdKeep, 40, 26),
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
    return A * std::sin(w * ModelTimeOf(*this) + phi);
}
