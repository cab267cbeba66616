#include "blocks/Tgisteresis.h"

#include <iterator>

#include "blocks/BlockTexts.h"
#include "framework/FrameworkTexts.h"
#include "framework/TRotateableMetafile.h"

namespace {

// The hysteresis loop over its axes.
const TPictureData GisteresisPicture{
    41, 29,
    {PicPen(clBlack), PicBrush(clWhite), PicRectangle(0, 0, 41, 29), PicMoveTo(3, 14), PicLineTo(39, 14),
     PicMoveTo(20, 2), PicLineTo(20, 27), PicPen(clNavy),
     PicPolyline({{4, 22}, {26, 22}, {26, 6}, {37, 6}}), PicPolyline({{30, 6}, {14, 6}, {14, 22}})}};

const TParamDef GisteresisParams[] = {
    {"Верхний предел по X", "H_x", nullptr, 1.0, 0, 0},
    {"Нижний предел по X", "L_x", nullptr, -1.0, 0, 0},
    {"Верхний предел по Y", "H_y", nullptr, 1.0, 0, 0},
    {"Нижний предел по Y", "L_y", nullptr, -1.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TFormPart GisteresisParts[] = {
    PicturePart(&GisteresisPicture, 40, 32),
    WithHeight(InputPart(&TGisteresis::Input, "Input", 30, 41), 13),
    OutputPart(&TGisteresis::Output, "Output", 79, 41),
};

} // namespace

const TFormData GisteresisForm{.Parent = &StaticForm, .ObjectName = "Gisteresis", .Parts = GisteresisParts,
                               .PartCount = static_cast<int>(std::size(GisteresisParts))};

const TElementKind GisteresisKind{"TGisteresis", "Gisteresis", &NewElement<TGisteresis>, &GisteresisForm};

TGisteresis::TGisteresis(TScheme& scheme) : TStatic(scheme)
{
    RefParamDefs = GisteresisParams;
}

void TGisteresis::PrepareSimulation()
{
    H_x = ParamValue(*this, "H_x");
    L_x = ParamValue(*this, "L_x");
    H_y = ParamValue(*this, "H_y");
    L_y = ParamValue(*this, "L_y");
    LastOutput = L_y;
    SwitchedOn = false;
    SwitchedInStep = false;
}

TValue TGisteresis::GetOutputValue()
{
    return TValue(this, &TGisteresis::OutputValue);
}

std::string TGisteresis::CheckBeforeRun()
{
    if (ParamValue(*this, "L_x") > ParamValue(*this, "H_x"))
        return ElementTitle(*this, GisteresisCaption) + HysteresisBoundsText;
    return {};
}

double TGisteresis::OutputValue()
{
    return LastOutput;
}

bool TGisteresis::StepSolved()
{
    if (SwitchedInStep)
        return false;
    const double x = StaticInputValue(*this, InputBase);
    const bool on = SwitchedOn ? x > L_x : x > H_x;
    if (on == SwitchedOn)
        return false;
    SwitchedOn = on;
    LastOutput = on ? H_y : L_y;
    SwitchedInStep = true;
    return true;
}

void TGisteresis::StepAccepted()
{
    SwitchedInStep = false;
}
