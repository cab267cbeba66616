#include "machines/MachineLoad.h"

#include <cmath>
#include <cstring>

#include "circuit/CircuitUnits.h"
#include "framework/ElementModel.h"
#include "framework/TBaseElement.h"
#include "framework/TScheme.h"
#include "machines/MachineTexts.h"

const char* const DcMotorModelNames[] = {
    "Модель постоянного момента",   "Модель гармонического момента",      "Модель момента сухого трения",
    "Модель момента вязкого трения", "Модель упругого момента",            "Модель линейнонарастающего момента",
    "Модель суммарного момента",    nullptr,
};

const char* const MachineModelNames[] = {
    "Модель постоянного момента",    "Модель гармонического момента", "Модель момента сухого трения",
    "Модель момента вязкого трения", "Модель упругого момента",       "Модель суммарного момента",
    nullptr,
};

const char* const RotorModelNames[] = {
    "Модель постоянного момента",    "Модель гармонического момента", "Модель момента сухого трения",
    "Модель момента вязкого трения", "Модель упругого момента",       "Модель суммарного момента ",
    nullptr,
};

const TUnitGain TorqueUnits[] = {{"Н м", 1.0}, {nullptr, 0.0}};
const TUnitGain RadianFrequencyUnits[] = {{"рад/с", 1.0}, {nullptr, 0.0}};
const TUnitGain RadianUnits[] = {{"рад", 1.0}, {nullptr, 0.0}};
const TUnitGain TwoBlankUnits[] = {{"  ", 1.0}, {nullptr, 0.0}};
const TUnitGain OneBlankUnits[] = {{" ", 1.0}, {nullptr, 0.0}};
const TUnitGain ElasticityUnits[] = {{"Н м/рад", 1.0}, {nullptr, 0.0}};

const TUnitGain MotorOutputChoices[] = {{MotorOutputTexts[0], 0.0}, {MotorOutputTexts[1], 0.0},
                                        {MotorOutputTexts[2], 0.0}, {MotorOutputTexts[3], 0.0},
                                        {MotorOutputTexts[4], 0.0}, {MotorOutputTexts[5], 0.0},
                                        {nullptr, 0.0}};
const TUnitGain VarMotorOutputChoices[] = {{"М сопр,Н м", 0.0}, {"М вращ,Н м", 0.0}, {"М дин.,Н м", 0.0},
                                           {"w,рад/с", 0.0},    {"w,об/мин", 0.0},   {"w,об/с", 0.0},
                                           {nullptr, 0.0}};
const TUnitGain MechanicalOutputChoices[] = {{"V,рад/с", 0.0}, {"V,об/мин", 0.0}, {"Момент", 0.0}, {nullptr, 0.0}};

const TOutputQuantity MotorOutputRows[6] = {oqSpeed,       oqRevolutionsPerMinute, oqRevolutionsPerSecond,
                                            oqMotorTorque, oqLoadTorque,           oqDynamicTorque};
const TOutputQuantity VarMotorOutputRows[6] = {oqLoadTorque, oqMotorTorque,          oqDynamicTorque,
                                               oqSpeed,      oqRevolutionsPerMinute, oqRevolutionsPerSecond};

namespace {

enum TLoadModel { lmConstant, lmHarmonic, lmDry, lmViscous, lmElastic, lmRising, lmSum, lmNone };

TLoadModel ModelOf(const TLoadRules& rules, int modelType)
{
    if (modelType >= lmConstant && modelType <= lmElastic)
        return static_cast<TLoadModel>(modelType);
    if (rules.DcList)
        return modelType == 5 ? lmRising : modelType == 6 ? lmSum : lmNone;
    return modelType == 5 ? lmSum : lmNone;
}

double DryTorque(double ms, double speed)
{
    return speed > 0.0 ? ms : speed < 0.0 ? -ms : 0.0;
}

double HarmonicTorque(TBaseElement& e, double t)
{
    return ParamValue(e, "Mg") * std::sin(ParamValue(e, "W") * t + ParamValue(e, "Rad"));
}

double Wn(TBaseElement& e, const TLoadRules& rules, const TLoadPoint& p)
{
    return rules.ReadsWnom ? ParamValue(e, "Wnom") : p.NominalSpeed;
}

double ElasticTorque(TBaseElement& e, const TLoadRules& rules, const TLoadPoint& p, double& angle)
{
    if (rules.IntegratesAngle)
        angle += p.SpeedPrev * p.Dt;
    return ParamValue(e, "Mu") * angle;
}

double ViscousOf(TBaseElement& e, const TLoadRules& rules, const TLoadPoint& p)
{
    return ViscousTorque(ParamValue(e, "Mv"), p.SpeedPrev, Wn(e, rules, p), ParamValue(e, "LLL"));
}

} // namespace

double ViscousTorque(double mv, double speed, double wn, double lll)
{
    if (speed == 0.0)
        return 0.0;
    return mv * (speed > 0.0 ? 1.0 : -1.0) * std::pow(std::fabs(speed / wn), lll);
}

double LoadTorqueOf(TBaseElement& element, const TLoadRules& rules, double stored, const TLoadPoint& point,
                    double& angle)
{
    switch (ModelOf(rules, element.ModelType)) {
    case lmConstant:
        return rules.RereadsConstant ? ParamValue(element, "Mc") : stored;
    case lmHarmonic:
        return HarmonicTorque(element, point.Time);
    case lmDry:
        return DryTorque(ParamValue(element, "Ms"), point.SpeedPrev);
    case lmViscous:
        return ViscousOf(element, rules, point);
    case lmElastic:
        return ElasticTorque(element, rules, point, angle);
    case lmRising:
        return point.Time;
    case lmSum: {
        double m = ParamValue(element, "Mc");
        m += HarmonicTorque(element, point.Time);
        m += DryTorque(ParamValue(element, "Ms"), point.SpeedPrev);
        m += ViscousOf(element, rules, point);
        m += ElasticTorque(element, rules, point, angle);
        if (rules.DcList)
            m += point.Time;
        return m;
    }
    case lmNone:
        break;
    }
    return stored;
}

double QuantityOf(TOutputQuantity quantity, const TMachineQuantities& q)
{
    switch (quantity) {
    case oqSpeed:
        return q.Omega;
    case oqRevolutionsPerMinute:
        return RevolutionsPerMinute(q.Omega);
    case oqRevolutionsPerSecond:
        return RevolutionsPerSecond(q.Omega);
    case oqMotorTorque:
        return q.MotorTorque;
    case oqLoadTorque:
        return q.LoadTorque;
    case oqDynamicTorque:
        return q.DynamicTorque;
    }
    return 0.0;
}

int OutputRow(TBaseElement& element)
{
    for (int i = 0; i < element.ParamCount; ++i)
        if (std::strcmp(element.Params[i].Def->Name, "vv") == 0)
            return element.Params[i].Gain;
    return -1;
}

namespace {
// Held in extended precision, as the conversions were always done.
constexpr long double InverseTurn = 1.0L / 6.28318L;
constexpr long double InverseMinute = 1.0L / 60.0L;
} // namespace

double RevolutionsPerMinute(double omega)
{
    return static_cast<double>(static_cast<long double>(omega) * 60.0L * InverseTurn);
}

double RevolutionsPerSecond(double omega)
{
    return static_cast<double>(static_cast<long double>(omega) * InverseTurn);
}

double NominalSpeedOf(double nn)
{
    return static_cast<double>(static_cast<long double>(nn) * InverseMinute * 6.28L);
}

bool WritesLoadRow(const TBaseElement& element, int i)
{
    static const char* const names[] = {"Mc", "Mg", "W", "Rad", "Ms", "Wnom", "Mv", "LLL", "Mu"};
    const int first = CountParamDefs(element.RefParamDefs);
    if (i < first || i >= element.ParamCount || i >= first + MaxLoadRows)
        return false;
    for (const char* name : names)
        if (std::strcmp(element.Params[i].Def->Name, name) == 0)
            return true;
    return false;
}

std::string CheckLoadBeforeRun(TBaseElement& element, const char* caption, const TLoadRules& rules)
{
    // Any other model type would run the constant load without saying so.
    if (std::string reason = CheckModelType(element, caption); !reason.empty())
        return reason;
    const TLoadModel model = ModelOf(rules, element.ModelType);
    if (rules.ReadsWnom && (model == lmViscous || model == lmSum))
        return CheckNonZero(element, caption, element.FindParam("Wnom"));
    return {};
}

std::string CheckInertia(TBaseElement& element, const char* caption)
{
    return CheckPositive(element, caption, "Jd", ParamValue(element, "Jd"));
}

std::string CheckOutputRow(TBaseElement& element, const char* caption, int choiceCount)
{
    const int row = OutputRow(element);
    if (row >= 0 && row < choiceCount)
        return {};
    return ElementRefusal(element, caption, NoOutputRowText(row));
}

std::string CheckWinding(TBaseElement& element, const char* caption, const char* l, const char* r)
{
    if (ParamValue(element, l) != 0.0 || ParamValue(element, r) != 0.0)
        return {};
    return ElementRefusal(element, caption, BothZeroText(l, r));
}
