#include "framework/Parameterdefs.h"

#include "platform/Numbers.h"

int CountParamDefs(const TParamDef* table)
{
    int n = 0;
    if (table)
        while (table[n].Name)
            ++n;
    return n;
}

int CountUnits(const TUnitGain* units)
{
    int n = 0;
    if (units)
        while (units[n].Prefix)
            ++n;
    return n;
}

bool IsEnumeration(const TUnitGain* units)
{
    return units && units[0].Prefix && units[0].Factor == 0.0;
}

const TUnitGain* ChosenUnit(const TParameter& parameter)
{
    if (!parameter.Def || !parameter.Def->Units)
        return nullptr;
    if (parameter.Gain < 0 || parameter.Gain >= CountUnits(parameter.Def->Units))
        return nullptr;
    return &parameter.Def->Units[parameter.Gain];
}

namespace {

std::string ValueAndUnit(const TParameter& parameter, const std::string& value)
{
    std::string text = value;
    if (parameter.Def && parameter.Def->Units) {
        text += ',';
        text += std::to_string(parameter.Gain);
    }
    return text;
}

} // namespace

std::string ParamText(const TParameter& parameter)
{
    return ValueAndUnit(parameter, FloatToFileStr(parameter.Value));
}

std::string ParamShownText(const TParameter& parameter)
{
    return ValueAndUnit(parameter, FloatToStr(parameter.Value));
}

bool ParseParameterValue(TParameter& parameter, const char* text)
{
    const char* end = text;
    double value = 0.0;
    if (!StrToDInRange(text, value, &end))
        return false;
    parameter.Value = value;
    if (*end == ',')
        parameter.Gain = static_cast<int>(StrToL(end + 1, nullptr, 10));
    return true;
}
