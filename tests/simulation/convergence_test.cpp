// Runs that cannot converge end with a message; parts of the circuit that share no branch with
// the reference node, and nets without terminals, are solved as if each had its own ground.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimulatorFixture.h"
#include "framework/TElectricLine.h"
#include "simulation/TEquationEngine.h"

namespace {

class ConvergenceTest : public TSimulatorFixture {
protected:
    // The divider of the run tests: a source branch (G 1 S, E 10 V) into 1/9 S. Its bottom
    // net is made last, so that it is the highest of its own nets.
    struct TDivider {
        TFixedBranch* Source;
        TFixedBranch* Load;
    };
    TDivider AddDivider(int top)
    {
        auto* source = Make<TFixedBranch>(Scheme, FixedBranchKind, 0, top);
        auto* load = Make<TFixedBranch>(Scheme, FixedBranchKind, 200, top + 100);
        source->Set(1.0, 10.0, 0.0);
        load->Set(1.0 / 9.0, 0.0, 0.0);
        JoinNet({source->Connector2, load->Connector1});
        JoinNet({source->Connector1, load->Connector2});
        return {source, load};
    }

    void AddStrayWire(int y)
    {
        std::vector<TElectricLine*> chain;
        ASSERT_TRUE(TElectricLine::CreateChain(Scheme, {600, y}, {700, y}, &chain));
    }

    // The one Newton update of a lone divider, worked by hand in the run tests.
    static constexpr double DividerTop = 8.999999974761181;
};

TEST_F(ConvergenceTest, AStepThatCannotConvergeEndsAtTheBoundNamingTheWorstNet)
{
    AddUnbalancedNet();
    auto* ramp = Make<TRampProducer>(Scheme, RampProducerKind);
    auto* probe = Make<TProbe>(Scheme, ProbeKind);
    LinkPins(ramp->Output, probe->Input);
    EXPECT_FALSE(Run());
    // The second try finds at its first Jacobian that the net has no single solution, and
    // the advice says what to look for.
    const std::string expected =
        "Моделирование прервано при t = 0: решение уравнений не сошлось за 500 итераций; наибольшая невязка 1 — "
        "узел 0. Проверьте, что каждая часть схемы соединена с общим проводом, что ни один узел не питается одним "
        "источником тока и что блоки не замкнуты в контур без решения.";
    EXPECT_EQ(S.LastFailure, expected);
    EXPECT_EQ(Messages.PrintedText(), expected + "\n");
    EXPECT_EQ(S.Statistics().Steps, 1);
    EXPECT_EQ(S.Statistics().SecondTryStarts, 1);
    EXPECT_EQ(S.Statistics().Jacobians, TEquationEngine::MaxNewtonUpdates + 1);
    EXPECT_EQ(S.Statistics().NewtonIterations, TEquationEngine::MaxNewtonUpdates + 2);
    // Ended as a stop ends a run: the files hold what was recorded and the viewer shows it.
    EXPECT_EQ(ReadWhole("graf.grp").size(), 12u);
    EXPECT_EQ(Viewer.Starts, 1);
}

TEST_F(ConvergenceTest, ThePartWithoutTheReferenceHoldsItsOwnHighestNodeAtZero)
{
    const TDivider first = AddDivider(0);
    const TDivider second = AddDivider(300);
    S.T = 1e-3;
    S.GS = 1e-4;
    ASSERT_TRUE(Run()) << S.LastFailure;
    ASSERT_EQ(S.Counts().nn, 3);
    EXPECT_EQ(S.HeldNodes, std::vector<int>{1});
    // Each part gives the lone divider's bits, its bottom net at 0.
    for (const TDivider& d : {first, second}) {
        EXPECT_EQ(S.GetNodePotential(d.Source->Connector2->GetNodeID()), DividerTop);
        EXPECT_EQ(S.GetNodePotential(d.Source->Connector1->GetNodeID()), 0.0);
    }
    // One update solves both parts at once.
    EXPECT_EQ(S.Statistics().Jacobians, 1);
}

TEST_F(ConvergenceTest, AFreeTerminalClosesItsPartThroughTheReference)
{
    // The first divider's top reaches the reference only through a branch with a free end.
    auto* source = Make<TFixedBranch>(Scheme, FixedBranchKind, 0, 0);
    auto* load = Make<TFixedBranch>(Scheme, FixedBranchKind, 200, 100);
    auto* tie = Make<TFixedBranch>(Scheme, FixedBranchKind, 400, 0);
    source->Set(1.0, 10.0, 0.0);
    load->Set(1.0 / 9.0, 0.0, 0.0);
    tie->Set(1.0, 0.0, 0.0);
    JoinNet({source->Connector2, load->Connector1, tie->Connector1});
    JoinNet({source->Connector1, load->Connector2});
    AddDivider(300);
    S.T = 1e-4;
    S.GS = 1e-4;
    ASSERT_TRUE(Run()) << S.LastFailure;
    EXPECT_TRUE(S.HeldNodes.empty());
    // 10 V round source and load leaves 9 V across the load and no current through the tie.
    EXPECT_NEAR(S.GetNodePotential(source->Connector2->GetNodeID()), 0.0, 1e-6);
    EXPECT_NEAR(S.GetNodePotential(source->Connector1->GetNodeID()), -9.0, 1e-6);
}

struct TStrayCase {
    const char* Name;
    bool StrayFirst;
};
void PrintTo(const TStrayCase& c, std::ostream* os) { *os << c.Name; }

class StrayWireTest : public ConvergenceTest, public ::testing::WithParamInterface<TStrayCase> {};

TEST_P(StrayWireTest, AWireThatTouchesNothingLeavesTheCircuitAsItWas)
{
    if (GetParam().StrayFirst)
        AddStrayWire(500);
    const TDivider d = AddDivider(0);
    if (!GetParam().StrayFirst)
        AddStrayWire(500);
    S.T = 1e-3;
    S.GS = 1e-4;
    ASSERT_TRUE(Run()) << S.LastFailure;
    EXPECT_EQ(S.GetNodePotential(d.Source->Connector2->GetNodeID()), DividerTop);
    EXPECT_EQ(S.GetNodePotential(d.Source->Connector1->GetNodeID()), 0.0);
    EXPECT_EQ(S.Statistics().Jacobians, 1);
}

INSTANTIATE_TEST_SUITE_P(Positions, StrayWireTest,
                         ::testing::Values(TStrayCase{"StrayNetFirst", true}, TStrayCase{"StrayNetLast", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
