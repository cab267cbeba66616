#include "MachineRun.h"

#include "SchemeBuilder.h"
#include "circuit/Tresistor.h"

void MachineTest::OwnNets(std::initializer_list<TConnector*> terminals)
{
    for (TConnector* terminal : terminals) {
        auto* spare = Make<TResistor>(ResistorKind);
        ConnectTerminals(terminal, spare->Connector1);
    }
}

void MachineTest::Set(double t, const std::vector<std::pair<TConnector*, double>>& potentials)
{
    S.ModelTime = t;
    S.NodePotentials.Allocate(Scheme.Nodes.Count(), 1);
    for (const auto& [terminal, phi] : potentials)
        S.NodePotentials(terminal->GetNodeID()) = phi;
}
