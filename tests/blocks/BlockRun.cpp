#include "BlockRun.h"

#include "framework/TBaseElement.h"
#include "simulation/TSimulator.h"

TBlockRun::TBlockRun(TScheme& scheme) : Scheme(scheme)
{
    Scheme.Simulator().Viewer = &Viewer;
    Scheme.Simulator().KeepPoints = true;
}

TBlockRun::~TBlockRun()
{
    Scheme.Simulator().Viewer = nullptr;
}

bool TBlockRun::Run(double duration)
{
    TSimulator& simulator = Scheme.Simulator();
    simulator.T = duration;
    for (TBaseElement* element : Scheme.Elements)
        element->PrepareSimulation();
    simulator.BuildEquations();
    return simulator.Simulate();
}

double TBlockRun::Consumer(int point, int consumer) const
{
    const TSimulator& simulator = Scheme.Simulator();
    const TEquationCounts& n = simulator.Counts();
    return simulator.Points().Values(point)[n.nd + n.ns + n.nn + consumer];
}

double TBlockRun::Time(int point) const
{
    return Scheme.Simulator().Points().Time(point);
}

int TBlockRun::Points() const
{
    return Scheme.Simulator().Points().Count();
}
