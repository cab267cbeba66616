/*
 * Each coupling element adds itself to its kind's list in the scheme when constructed and removes
 * itself when destroyed, so each list holds exactly the elements of that kind that are alive.
 */
#include "simulation/CouplingElements.h"

#include "framework/TScheme.h"

TVoltageSummator::TVoltageSummator(TScheme& scheme) : TBaseElement(scheme)
{
    Scheme.VoltageSummators.Add(this);
}

TVoltageSummator::~TVoltageSummator()
{
    Scheme.VoltageSummators.Remove(this);
}

TControlledVoltage::TControlledVoltage(TScheme& scheme) : TBaseElement(scheme)
{
    Scheme.ControlledVoltages.Add(this);
}

TControlledVoltage::~TControlledVoltage()
{
    Scheme.ControlledVoltages.Remove(this);
}

TControlledCurrent::TControlledCurrent(TScheme& scheme) : TBaseElement(scheme)
{
    Scheme.ControlledCurrents.Add(this);
}

TControlledCurrent::~TControlledCurrent()
{
    Scheme.ControlledCurrents.Remove(this);
}
