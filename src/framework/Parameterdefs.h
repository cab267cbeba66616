#pragma once
#include <string>

// One row of a unit table. A table ends with a null Prefix; a table whose factors are all 0
// is a list of choices, whose chosen row is the parameter's Gain.
struct TUnitGain {
    const char* Prefix;
    double Factor;
};

// One row of a parameter-definition table; a table ends with a null Name.
struct TParamDef {
    const char* Description;
    const char* Name;
    const TUnitGain* Units;
    double Default;
    int Gain;
    int ModelMask;
};

// One parameter of one element: the value in SI units, the chosen unit row, its definition.
struct TParameter {
    double Value = 0.0;
    int Gain = 0;
    const TParamDef* Def = nullptr;
};

// Rows before the end row (0 for a null table).
int CountParamDefs(const TParamDef* table);
int CountUnits(const TUnitGain* units);
// A unit table of choices rather than factors.
bool IsEnumeration(const TUnitGain* units);
// The unit row for the parameter's Gain, or null when Gain lies outside the table (a file may
// hold any index; it is kept but never used to index the table).
const TUnitGain* ChosenUnit(const TParameter& parameter);

// "1000,1": the value as files hold it (FloatToFileStr) and, with a unit table, the unit index.
std::string ParamText(const TParameter& parameter);
// The same in the system's number format, as a block's face shows it.
std::string ParamShownText(const TParameter& parameter);

// The number at the start of the text (0 when there is none) becomes Value; a ',' right after
// it sets Gain to the integer that follows, otherwise Gain stays. A number beyond the range
// of double changes nothing: false.
bool ParseParameterValue(TParameter& parameter, const char* text);
