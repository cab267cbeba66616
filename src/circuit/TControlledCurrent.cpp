#include "circuit/TControlledCurrent.h"

#include "framework/TScheme.h"

TControlledCurrent::TControlledCurrent(TScheme& scheme) : TBaseElement(scheme)
{
    Scheme.ControlledCurrents.Add(this);
}

TControlledCurrent::~TControlledCurrent()
{
    Scheme.ControlledCurrents.Remove(this);
}
