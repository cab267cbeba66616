#include "circuit/TControlledVoltage.h"

#include "framework/TScheme.h"

TControlledVoltage::TControlledVoltage(TScheme& scheme) : TBaseElement(scheme)
{
    Scheme.ControlledVoltages.Add(this);
}

TControlledVoltage::~TControlledVoltage()
{
    Scheme.ControlledVoltages.Remove(this);
}
