#include "machines/TDcArmature.h"

#include "machines/MachineLoad.h"

void TDcArmature::ResetArmature(double r, double l, double inertia, double mc)
{
    ArmatureR = r;
    ArmatureL = l;
    Inertia = inertia;
    LoadTorque = mc;
    CurrentPrev = LastTime = OmegaPrev = Current = Omega = AngleIntegral = 0.0;
    Dt = Voltage = ArmatureG = ArmatureE = Coupling = 0.0;
    Pending = false;
}

void TDcArmature::AdvanceLoad(TBaseElement& element, const TLoadRules& rules, double t, double nominalSpeed)
{
    Dt = t - LastTime;
    LoadTorque = LoadTorqueOf(element, rules, LoadTorque, {OmegaPrev, t, Dt, nominalSpeed}, AngleIntegral);
}

void TDcArmature::StepArmature(double k, double u, double t)
{
    Voltage = u;
    Coupling = k;
    ArmatureE = (ArmatureL / Dt) * CurrentPrev - k * OmegaPrev + Dt * (k * LoadTorque) / Inertia;
    ArmatureG = 1.0 / (ArmatureL / Dt + ArmatureR + Dt * (k * k) / Inertia);
    Current = (Voltage + ArmatureE) * ArmatureG;
    Omega = OmegaPrev + (k * Current - LoadTorque) * (Dt / Inertia);
    LastTime = t;
    Pending = true;
}

void TDcArmature::AcceptArmature(double u)
{
    if (!Pending)
        return;
    Pending = false;
    Voltage = u;
    Current = (Voltage + ArmatureE) * ArmatureG;
    Omega = OmegaPrev + (Coupling * Current - LoadTorque) * (Dt / Inertia);
    OmegaPrev = Omega;
    CurrentPrev = Current;
}
