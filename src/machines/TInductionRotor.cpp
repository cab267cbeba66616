#include "machines/TInductionRotor.h"

#include <cmath>

#include "circuit/CircuitTexts.h"
#include "circuit/CircuitUnits.h"
#include "framework/ElementModel.h"
#include "framework/TBaseElement.h"
#include "machines/MachineLoad.h"
#include "machines/MachineTexts.h"

void TInductionRotor::ResetRotor(double inertia, double mc)
{
    *this = TInductionRotor{};
    Inertia = inertia;
    LoadTorque = mc;
}

void TInductionRotor::TurnRotor(TBaseElement& element, double t, double te, double dt)
{
    Dt = dt;
    LoadTorque = LoadTorqueOf(element, RotorAngleLoad, LoadTorque, {OmegaPrev, t, Dt, 0.0}, Theta);
    Torque = te;
    Omega = (te - LoadTorque) * Dt / Inertia + OmegaPrev;
    DynTorque = (Omega - OmegaPrev) * Inertia / Dt;
    Theta = Omega * Dt + Theta;
    LastTime = t;
    OmegaPrev = Omega;
}

double TInductionRotor::RotorOutput(int row, const double* own, int ownCount) const
{
    if (row >= 0 && row < 6)
        return QuantityOf(MotorOutputRows[row], {Omega, Torque, LoadTorque, DynTorque});
    if (row >= 6 && row < 6 + ownCount)
        return own[row - 6];
    return 0.0;
}

std::string CheckInductionMachine(TBaseElement& element, const char* caption, int choiceCount,
                                  const char* const* resistances, const char* const* inductances)
{
    for (std::string reason : {CheckFiniteParams(element, caption), CheckInertia(element, caption),
                               CheckOutputRow(element, caption, choiceCount),
                               CheckLoadBeforeRun(element, caption, RotorAngleLoad)})
        if (!reason.empty())
            return reason;
    return CheckWindingValues(element, caption, resistances, inductances);
}

std::string CheckWindingValues(TBaseElement& element, const char* caption, const char* const* resistances,
                               const char* const* inductances)
{
    for (const char* const* r = resistances; *r; ++r)
        if (ParamValue(element, *r) < 0.0)
            return ParameterFault(element, caption, *r, NotNegativeText);
    for (const char* const* l = inductances; *l; ++l)
        if (!(ParamValue(element, *l) > 0.0))
            return ParameterFault(element, caption, *l, PositiveText);
    if (ParamValue(element, "M") < 0.0)
        return ParameterFault(element, caption, "M", NotNegativeText);
    return {};
}

std::string IndefiniteWindings(TBaseElement& element, const char* caption)
{
    return ParameterFault(element, caption, "M", IndefiniteWindingsText);
}

std::string CheckCrossedPairs(TBaseElement& element, const char* caption)
{
    // The pairs couple only across: at every angle the matrix is positive definite while M²
    // stays below the smaller of La, Lb times the smaller of Ll, Lv.
    const double m = ParamValue(element, "M");
    const double first = std::fmin(ParamValue(element, "La"), ParamValue(element, "Lb"));
    const double second = std::fmin(ParamValue(element, "Ll"), ParamValue(element, "Lv"));
    if (!(m * m < first * second))
        return IndefiniteWindings(element, caption);
    return {};
}
