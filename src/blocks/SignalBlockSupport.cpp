#include "blocks/SignalBlockSupport.h"

#include <cmath>

#include "blocks/BlockTexts.h"
#include "blocks/TBlockLabel.h"
#include "framework/FrameworkTexts.h"
#include "framework/TBaseElement.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "framework/TScheme.h"
#include "simulation/TSimulator.h"

const TUnitGain TimeUnits[] = {
    {"с", 1.0}, {"мс", 0.001}, {"мкс", 1e-06}, {"нс", 1e-09}, {nullptr, 0.0},
};

const TUnitGain FrequencyUnits[] = {
    {"рад/с", 1.0}, {"Гц", 6.283185307179586}, {nullptr, 0.0},
};

const TUnitGain PhaseUnits[] = {
    {"рад", 1.0}, {"град", 0.017453292519943295}, {nullptr, 0.0},
};

double StaticInputValue(const TBaseElement& element, int row)
{
    const matrix& inputs = element.Scheme.Simulator().StaticInputs;
    if (!inputs.HasRow(row) || inputs.xsize != 1)
        return 0.0;
    return inputs(row).GetValue();
}

void KeepPinsAtFrame(TBaseElement& block, TInfoInput& input, TInfoOutput& output, const TControl& frame,
                     int oldFrameWidth)
{
    const int right = frame.Left() + frame.Width();
    if (output.Left() > input.Left() + 2) {
        output.SetLeft(right);
        block.SetWidth(output.Left() + output.Width());
    }
    if (output.Left() < input.Left() - 2) {
        input.SetLeft(right);
        block.SetWidth(input.Left() + input.Width());
    }
    if (output.Left() == input.Left()) {
        const int shift = (frame.Width() - oldFrameWidth) / 2;
        input.SetLeft(input.Left() + shift);
        output.SetLeft(output.Left() + shift);
    }
    block.SetWidth(right + output.Width());
    // The input moves with the frame too, so its link is routed anew as well as the output's.
    input.RedrawConnection();
    output.RedrawConnections();
}

std::string CheckFrequency(TBaseElement& block, const char* caption, const char* name)
{
    const double w = ParamValue(block, name);
    if (std::isfinite(w) && w > 0.0)
        return {};
    return ElementTitle(block, caption) + FrequencyNotPositiveText;
}

TPhase PhaseOf(double time, double w)
{
    const double period = 6.283185307179586 / w;
    double whole = 0.0;
    return {period, std::modf(time / period, &whole)};
}

TOneInputParts OneInputParts(const TPictureData* picture, int top)
{
    return {PicturePart(picture, 10, top), InputPart(&TStatic::Input, "Input", 0, 6),
            OutputPart(&TStatic::Output, "Output", 48, 6)};
}

int FitFrameToValue(TBaseElement& block, TControl& frame, TBlockLabel& label, const char* param)
{
    if (frame.Top() == 0) {
        frame.SetTop(frame.Top() + 12);
        for (TInfoOutput* pin : block.InfoOutputs)
            pin->SetTop(pin->Top() + 12);
        for (TInfoInput* pin : block.InfoInputs)
            pin->SetTop(pin->Top() + 12);
        label.SetTop(label.Top() + 12);
    }
    const int oldWidth = frame.Width();
    const int margin = frame.Width() - label.Width();
    if (const TParameter* value = block.FindParam(param))
        label.SetCaption(ParamShownText(*value));
    frame.SetWidth(label.Width() + margin);
    return oldWidth;
}
