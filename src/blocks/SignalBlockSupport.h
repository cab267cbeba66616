#pragma once
#include "framework/Parameterdefs.h"

class TBaseElement;
class TControl;
class TInfoInput;
class TInfoOutput;

// Unit tables shared by the signal sources.
extern const TUnitGain TimeUnits[];
extern const TUnitGain FrequencyUnits[];
extern const TUnitGain PhaseUnits[];

// The SI value of the element's parameter; 0 when the element has none of that name
// (FindParam has told the user then).
double ParamValue(TBaseElement& element, const char* name);

// Row `row` of the engine's static-input vector, 0 for a row the last build did not make.
double StaticInputValue(const TBaseElement& element, int row);

// The model time of the step in progress.
double ModelTimeOf(const TBaseElement& element);

// After the frame of a one-input block changed from oldFrameWidth: the pins stay at the
// frame's sides, or at its middle when the block is turned so that they sit on the top and
// bottom edges; the block's width follows and the output's links are redrawn.
void KeepPinsAtFrame(TBaseElement& block, TInfoInput& input, TInfoOutput& output, const TControl& frame,
                     int oldFrameWidth);
