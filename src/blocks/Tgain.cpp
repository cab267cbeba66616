#include "blocks/Tgain.h"

#include <iterator>

#include "blocks/SignalBlockSupport.h"
#include "blocks/TBlockLabel.h"
#include "blocks/TBlockShape.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"

namespace {

const TParamDef GainParams[] = {
    {"Значение коэффициента", "K", nullptr, 1.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TFormPart GainParts[] = {
    ImagePart(10, fdKeep, 24, 24),
    InputPart(&TGain::Input, "Input", 0, -7),
    OutputPart(&TGain::Output, "Output", 35, -7),
};

} // namespace

const TFormData GainForm{.Parent = &StaticForm, .ObjectName = "Gain", .Parts = GainParts,
                         .PartCount = static_cast<int>(std::size(GainParts))};

const TElementKind GainKind{"TGain", "Gain", &NewElement<TGain>, &GainForm};

TGain::TGain(TScheme& scheme)
    : TFramedValueBlock(scheme), Shape(new TBlockShape(*this, "Shape", 10, 0, 26, 24)),
      ValueLabel(new TBlockLabel(*this, "ValueLabel", 19, 5, 10, 17, "1"))
{
    RefParamDefs = GainParams;
}

TValue TGain::GetOutputValue()
{
    return TValue(this, &TGain::OutputValue);
}

double TGain::OutputValue()
{
    return StaticInputValue(*this, InputBase) * K;
}

void TGain::PlacePins(int oldFrameWidth)
{
    KeepPinsAtFrame(*this, *Input, *Output, *Shape, oldFrameWidth);
}
