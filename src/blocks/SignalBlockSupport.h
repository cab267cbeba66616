#pragma once
#include <array>
#include <string>

#include "framework/ElementModel.h"
#include "framework/Parameterdefs.h"
#include "framework/TFormData.h"
#include "framework/TStatic.h"

class TBaseElement;
class TBlockLabel;
class TControl;
class TInfoInput;
class TInfoOutput;

// Unit tables shared by the signal sources.
extern const TUnitGain TimeUnits[];
extern const TUnitGain FrequencyUnits[];
extern const TUnitGain PhaseUnits[];

// Row `row` of the engine's static-input vector, 0 for a row the last build did not make.
double StaticInputValue(const TBaseElement& element, int row);

// After the frame of a one-input block changed from oldFrameWidth: the pins stay at the
// frame's sides, or at its middle when the block is turned so that they sit on the top and
// bottom edges; the block's width follows and the output's links are redrawn.
void KeepPinsAtFrame(TBaseElement& block, TInfoInput& input, TInfoOutput& output, const TControl& frame,
                     int oldFrameWidth);

// The period 2π/w of a generator of frequency w (rad/s), and the phase: the fractional part
// of time/period, which keeps the sign of the time.
struct TPhase {
    double Period;
    double c;
};
TPhase PhaseOf(double time, double w);

// The form of a one-input block: its picture at left 10 (and the given top), the input at
// (0, 6), the output at (48, 6).
using TOneInputParts = std::array<TFormPart, 3>;
TOneInputParts OneInputParts(const TPictureData* picture, int top = fdKeep);

constexpr TFormData OneInputForm(const char* objectName, const TOneInputParts& parts)
{
    return TFormData{.Parent = &StaticForm, .ObjectName = objectName, .Parts = parts.data(),
                     .PartCount = static_cast<int>(parts.size())};
}

// The refusal of a frequency parameter that is not a finite number above zero: 0 would
// freeze the phase, a negative one turn the sawtooths round. Empty when it can run.
std::string CheckFrequency(TBaseElement& block, const char* caption, const char* name);
// A block that shows a parameter's value in its frame: the first call after the form was laid
// out puts the frame, the pins and the text level with one another; then the text shows the
// parameter and the frame keeps its margin around it. Returns the frame's former width.
int FitFrameToValue(TBaseElement& block, TControl& frame, TBlockLabel& label, const char* param);
