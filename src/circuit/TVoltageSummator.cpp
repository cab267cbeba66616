#include "circuit/TVoltageSummator.h"

#include "framework/TScheme.h"

TVoltageSummator::TVoltageSummator(TScheme& scheme) : TBaseElement(scheme)
{
    Scheme.VoltageSummators.Add(this);
}

TVoltageSummator::~TVoltageSummator()
{
    Scheme.VoltageSummators.Remove(this);
}
