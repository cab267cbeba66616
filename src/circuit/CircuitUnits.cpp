#include "circuit/CircuitUnits.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "circuit/CircuitTexts.h"
#include "framework/FrameworkTexts.h"
#include "framework/TBaseElement.h"

const TUnitGain ResistanceUnits[] = {{"Ом", 1.0}, {"кОм", 1000.0}, {"МОм", 1e6}, {"ГОм", 1e9}, {nullptr, 0.0}};
const TUnitGain CapacitanceUnits[] = {{"пФ", 1e-12}, {"нФ", 1e-9}, {"мкФ", 1e-6}, {"мФ", 0.001}, {"Ф", 1.0},
                                      {nullptr, 0.0}};
const TUnitGain InductanceUnits[] = {{"мкГн", 1e-6}, {"мГн", 0.001}, {"Гн", 1.0}, {nullptr, 0.0}};
const TUnitGain VoltageUnits[] = {{"мкВ", 1e-6}, {"мВ", 0.001}, {"В", 1.0}, {"кВ", 1000.0}, {nullptr, 0.0}};
const TUnitGain CurrentUnits[] = {{"мкА", 1e-6}, {"мА", 0.001}, {"А", 1.0}, {"кА", 1000.0}, {nullptr, 0.0}};
const TUnitGain TemperatureUnits[] = {{"К", 1.0}, {nullptr, 0.0}};
const TUnitGain CrystalUnits[] = {{"Si", 0.0}, {"Ge", 0.0}, {nullptr, 0.0}};

std::string ParameterFault(const TBaseElement& element, const char* caption, const char* name,
                           const char* reason)
{
    return ElementRefusal(element, caption, ParameterReasonText(name, reason));
}

std::string CheckPositive(const TBaseElement& element, const char* caption, const char* name, double value)
{
    if (std::isfinite(value) && value > 0.0)
        return {};
    return ParameterFault(element, caption, name, PositiveFiniteText);
}

const TUnitGain PowerUnits[] = {{"мВт", 0.001}, {"Вт", 1.0}, {"кВт", 1000.0}, {"МВт", 1e6}, {nullptr, 0.0}};
const TUnitGain HertzPerVoltUnit[] = {{"Гц/В        ", 1.0}, {nullptr, 0.0}};

int TruncatedCoefficient(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

std::string ElementRefusal(const TBaseElement& element, const char* caption, const std::string& what)
{
    return ElementTitle(element, caption) + ": " + what;
}

std::string UnknownModelType(const TBaseElement& element, const char* caption)
{
    return ElementRefusal(element, caption, NoEquationsText(element.ModelType));
}

std::string CheckModelType(const TBaseElement& element, const char* caption)
{
    if (!element.ModelNames)
        return {};
    int count = 0;
    while (element.ModelNames[count])
        ++count;
    if (element.ModelType >= 0 && element.ModelType < count)
        return {};
    return UnknownModelType(element, caption);
}

std::string CheckNonZero(const TBaseElement& element, const char* caption, const TParameter* parameter)
{
    if (!parameter || (parameter->Value != 0.0 && std::isfinite(parameter->Value)))
        return {};
    return ParameterFault(element, caption, parameter->Def->Name, NonZeroFiniteText);
}

std::string CheckFinite(const TBaseElement& element, const char* caption, const TParameter* parameter)
{
    if (!parameter || std::isfinite(parameter->Value))
        return {};
    return ParameterFault(element, caption, parameter->Def->Name, FiniteText);
}

std::string CheckFiniteParams(TBaseElement& element, const char* caption, const char* notChecked)
{
    for (int i = 0; i < element.ParamCount; ++i) {
        const TParameter& parameter = element.Params[i];
        if (notChecked && std::strcmp(parameter.Def->Name, notChecked) == 0)
            continue;
        std::string reason = CheckFinite(element, caption, &parameter);
        if (!reason.empty())
            return reason;
    }
    return {};
}

std::string CheckNonZeroParams(TBaseElement& element, const char* caption, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        std::string reason = CheckNonZero(element, caption, element.FindParam(name));
        if (!reason.empty())
            return reason;
    }
    return {};
}

std::string CheckParamValues(TBaseElement& element, const char* caption, std::initializer_list<const char*> divisors)
{
    std::string reason = CheckNonZeroParams(element, caption, divisors);
    return reason.empty() ? CheckFiniteParams(element, caption) : reason;
}
