#include "blocks/Tgain.h"

#include <iterator>

#include "blocks/SignalBlockSupport.h"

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

TGain::TGain(TScheme& scheme) : TStatic(scheme)
{
    RefParamDefs = GainParams;
}

void TGain::SetSelected(bool v)
{
    TStatic::SetSelected(v);
    UpdateLabel();
}

int TGain::LoadFromStrings(const char* header, TStringList& lines, int index)
{
    const int next = TStatic::LoadFromStrings(header, lines, index);
    UpdateLabel();
    return next;
}

void TGain::EditParams()
{
    TStatic::EditParams();
    UpdateLabel();
}

void TGain::PrepareSimulation()
{
    K = ParamValue(*this, "K");
}

TValue TGain::GetOutputValue()
{
    return TValue(this, &TGain::OutputValue);
}

double TGain::OutputValue()
{
    return StaticInputValue(*this, InputBase) * K;
}

void TGain::UpdateLabel() {}
