#include "MachineRun.h"

#include "SchemeBuilder.h"
#include "circuit/Tresistor.h"
#include "framework/TPlotter.h"

void MachineTest::OwnNets(const std::vector<TConnector*>& terminals)
{
    for (TConnector* terminal : terminals) {
        auto* spare = Make<TResistor>(ResistorKind);
        ConnectTerminals(terminal, spare->Connector1);
    }
}

void MachineTest::ExpectRefusals(const TElementKind& kind, std::span<const TParamRefusal> cases)
{
    for (const TParamRefusal& c : cases) {
        SCOPED_TRACE(c.Name);
        TBaseElement* e = Make<TBaseElement>(kind);
        e->FindParam(c.Param)->Value = c.Value;
        EXPECT_EQ(e->CheckBeforeRun(), c.Expected);
        Scheme.DestroyElement(e);
    }
}

void MachineTest::Set(double t, const std::vector<std::pair<TConnector*, double>>& potentials)
{
    S.ModelTime = t;
    S.NodePotentials.Allocate(Scheme.Nodes.Count(), 1);
    for (const auto& [terminal, phi] : potentials)
        S.NodePotentials(terminal->GetNodeID()) = phi;
}

std::vector<double> MachineTest::Speeds(TInfoOutput* output, double until)
{
    auto* plotter = Make<TPlotter>(PlotterKind);
    LinkPins(output, plotter->Input);
    S.h = 1e-5;
    S.T = until;
    S.GS = S.h;
    EXPECT_TRUE(Run()) << S.LastFailure;
    std::vector<double> out;
    for (int p = 0; p < S.Points().Count(); ++p)
        out.push_back(Consumer(p));
    return out;
}
