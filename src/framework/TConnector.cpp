#include "framework/TConnector.h"

#include "framework/TBaseElement.h"
#include "framework/TElectricLine.h"
#include "framework/TScheme.h"
#include "simulation/TSimulator.h"

TConnector::TConnector(TBaseElement& owner) : Owner(owner)
{
    Scheme().AllConnectors.Add(this);
}

TConnector::~TConnector()
{
    if (Line)
        Line->Detach(this);
    Line = nullptr;
    Scheme().AllConnectors.Remove(this);
}

TScheme& TConnector::Scheme() const
{
    return Owner.Scheme;
}

int TConnector::GetNodeID() const
{
    if (!Line)
        return -1;
    return Scheme().Nodes.IndexOf(Line->Node);
}

double TConnector::GetPhi() const
{
    if (!Line)
        return 0.0;
    return Owner.Scheme.Simulator().GetNodePotential(GetNodeID());
}
