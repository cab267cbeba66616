#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CircuitRun.h"
#include "blocks/Tgain.h"
#include "blocks/Tstep.h"
#include "circuit/TControlledCurrent.h"
#include "circuit/TControlledVoltage.h"
#include "circuit/TVoltageSummator.h"
#include "circuit/Tamper.h"
#include "circuit/Tcurrentsource.h"
#include "circuit/Tresistor.h"
#include "circuit/Tvoltagesource.h"
#include "SchemeBuilder.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "framework/TPlotter.h"

namespace {

// Sensors and controlled sources between circuits and blocks. Constants marked ngspice come
// from the same circuits run there (.op, numdgt=10) with E, G and F sources in place of the
// coupling through blocks.
class CouplingTest : public CircuitTest {
protected:
    // 12 V behind 0.01 Ω into 1 kΩ then 2 kΩ, with further terminals on the 2 kΩ's upper
    // and lower nets.
    void Divider(std::vector<TConnector*> top = {}, std::vector<TConnector*> bottom = {})
    {
        Source = Make<TVoltageSource>(VoltageSourceKind);
        auto* r1 = Make<TResistor>(ResistorKind);
        Lower = Make<TResistor>(ResistorKind, 2000.0, "R");
        ConnectTerminals(Source->Plus, r1->Connector1);
        top.insert(top.begin(), {r1->Connector2, Lower->Connector1});
        bottom.insert(bottom.begin(), {Lower->Connector2, Source->Minus});
        JoinNet(top);
        JoinNet(bottom);
    }
    TPlotter* Plot(TInfoOutput* from)
    {
        auto* plotter = Make<TPlotter>(PlotterKind);
        LinkPins(from, plotter->Input);
        return plotter;
    }
    // 1 kΩ across the terminals.
    TResistor* Load(TConnector* a, TConnector* b, double r = 1000.0)
    {
        auto* load = Make<TResistor>(ResistorKind, r, "R");
        ConnectTerminals(a, load->Connector1);
        ConnectTerminals(load->Connector2, b);
        return load;
    }

    TVoltageSource* Source = nullptr;
    TResistor* Lower = nullptr;
};

// ngspice: 7.999973 V across the 2 kΩ; a gain of 2 doubles it on the way to the plotter.
TEST_F(CouplingTest, VoltageSensorFeedsAGainAndThePlotter)
{
    auto* sensor = Make<TVoltageSummator>(VoltageSummatorKind);
    Divider({sensor->Plus}, {sensor->Minus});
    auto* gain = Make<TGain>(GainKind, 2.0, "K");
    LinkPins(sensor->InfoOutput1, gain->Input);
    Plot(gain->Output);
    Plot(sensor->InfoOutput1);
    S.T = 1e-4;
    S.GS = 1e-5;
    ASSERT_TRUE(Run());
    const double v = 12.0 * 2000.0 / 3000.01;
    for (int i = 0; i < S.Points().Count(); ++i) {
        EXPECT_NEAR(Consumer(i, 1), 7.999973, 1e-6) << i;
        EXPECT_NEAR(Consumer(i, 1), v, NewtonSlack) << i;
        EXPECT_NEAR(Consumer(i, 0), 2.0 * v, 2.0 * NewtonSlack) << i;
    }
    EXPECT_EQ(Viewer.Starts, 1);
}

struct TSensorEndsCase {
    const char* Name;
    bool PlusOnTop, MinusOnTop, MinusFree;
    double Expected;
};

// Top is at 12·2000/3000.01; the divider's bottom, the source's Minus, is the reference.
const TSensorEndsCase SensorEndsCases[] = {
    {"BothTerminalsOnOneNodeReadZero", true, true, false, 0.0},
    {"FreeMinusMeasuresAgainstTheReference", true, false, true, 12.0 * 2000.0 / 3000.01},
    {"ReversedReadsTheNegative", false, true, false, -12.0 * 2000.0 / 3000.01},
};

class SensorEndsTest : public CouplingTest, public ::testing::WithParamInterface<TSensorEndsCase> {};

TEST_P(SensorEndsTest, SensorReadsThePotentialDifferenceOfItsNets)
{
    const TSensorEndsCase& c = GetParam();
    auto* sensor = Make<TVoltageSummator>(VoltageSummatorKind);
    std::vector<TConnector*> top, bottom;
    (c.PlusOnTop ? top : bottom).push_back(sensor->Plus);
    if (!c.MinusFree)
        (c.MinusOnTop ? top : bottom).push_back(sensor->Minus);
    Divider(top, bottom);
    Plot(sensor->InfoOutput1);
    S.T = 1e-4;
    ASSERT_TRUE(Run());
    ASSERT_GT(S.Points().Count(), 0);
    EXPECT_NEAR(Consumer(S.Points().Count() - 1), c.Expected, NewtonSlack);
}

INSTANTIATE_TEST_SUITE_P(Ends, SensorEndsTest, ::testing::ValuesIn(SensorEndsCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A shunt of 0.01 Ω in series with 1 kΩ across 10 V behind 0.01 Ω: ngspice 9.9998000040 mA.
// The shunt's voltage is read at every residual, so the output is the current of the
// converged solution, positive from Connector1 to Connector2 and negative when turned round.
TEST_F(CouplingTest, CurrentSensorReadsTheCurrentThroughItsShunt)
{
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "forward");
        Scheme.Clear();
        auto* source = Make<TVoltageSource>(VoltageSourceKind, 10.0, "E");
        auto* amper = Make<TAmper>(AmperKind);
        auto* r = Make<TResistor>(ResistorKind);
        ConnectTerminals(source->Plus, reversed ? amper->Connector2 : amper->Connector1);
        ConnectTerminals(reversed ? amper->Connector1 : amper->Connector2, r->Connector1);
        ConnectTerminals(r->Connector2, source->Minus);
        Plot(amper->Output);
        S.T = 1e-4;
        ASSERT_TRUE(Run());
        const double sign = reversed ? -1.0 : 1.0;
        EXPECT_NEAR(Consumer(S.Points().Count() - 1), sign * 9.9998000040e-3, 1e-12);
        EXPECT_NEAR(amper->OutputValue(), sign * 10.0 / 1000.02, S.TNC);
    }
}

TEST_F(CouplingTest, CurrentSensorWithFreeTerminalsReadsZero)
{
    auto* amper = Make<TAmper>(AmperKind);
    Divider();
    Plot(amper->Output);
    S.T = 1e-4;
    ASSERT_TRUE(Run());
    EXPECT_EQ(Consumer(S.Points().Count() - 1), 0.0);
    EXPECT_NEAR(Lower->Connector1->GetPhi(), 12.0 * 2000.0 / 3000.01, NewtonSlack);
}

// A step of 5 at 45 µs into a controlled EMF behind 0.01 Ω and 1 kΩ: ngspice (E of gain 1 on
// the step) 4.9999500005 V. A step of 2 mA into a controlled current source across 1 kΩ:
// ngspice (G source) 2.0 V. Before the step both circuits are at rest.
TEST_F(CouplingTest, ControlledSourcesFollowAStep)
{
    auto* step5 = Make<TStep>(StepKind, 5.0, "h");
    step5->FindParam("t")->Value = 4.5e-5;
    auto* emf = Make<TControlledVoltage>(ControlledVoltageKind);
    LinkPins(step5->Output, emf->Input);
    Load(emf->Plus, emf->Minus);
    auto* step2m = Make<TStep>(StepKind, 0.002, "h");
    step2m->FindParam("t")->Value = 4.5e-5;
    auto* current = Make<TControlledCurrent>(ControlledCurrentKind);
    LinkPins(step2m->Output, current->Input);
    Load(current->Plus, current->Minus);
    S.T = 1e-4;
    S.GS = 1e-5;
    ASSERT_TRUE(Run());
    ASSERT_GE(S.Points().Count(), 10);
    for (int i = 0; i < S.Points().Count(); ++i) {
        const bool after = S.Points().Time(i) > 4.5e-5;
        SCOPED_TRACE(S.Points().Time(i));
        EXPECT_NEAR(At(i, emf->Plus) - At(i, emf->Minus), after ? 4.9999500005 : 0.0, NewtonSlack);
        EXPECT_NEAR(At(i, current->Plus) - At(i, current->Minus), after ? 2.0 : 0.0, NewtonSlack);
    }
}

// 1 mA through a current sensor, times 2 into a controlled current source across 500 Ω:
// ngspice (F source of gain 2) 1.0 V. The sensor's shunt adds its 0.01 Ω to the current
// source's path, which changes nothing of a current.
TEST_F(CouplingTest, CurrentControlledCurrentSourceMatchesTheCircuitSimulator)
{
    auto* sensed = Make<TCurrentSource>(CurrentSourceKind, 0.001, "I");
    auto* amper = Make<TAmper>(AmperKind);
    ConnectTerminals(sensed->Plus, amper->Connector1);
    ConnectTerminals(amper->Connector2, sensed->Minus);
    auto* gain = Make<TGain>(GainKind, 2.0, "K");
    LinkPins(amper->Output, gain->Input);
    auto* current = Make<TControlledCurrent>(ControlledCurrentKind);
    LinkPins(gain->Output, current->Input);
    Load(current->Plus, current->Minus, 500.0);
    S.T = 1e-4;
    ASSERT_TRUE(Run());
    EXPECT_NEAR(current->Plus->GetPhi() - current->Minus->GetPhi(), 1.0, NewtonSlack);
}

// The divider's 7.999973 V straight into a controlled EMF behind 0.01 Ω and 1 kΩ: no block
// between them. ngspice (E of gain 1): 7.9998933345 V.
TEST_F(CouplingTest, VoltageSensorLinkedStraightToAControlledEmf)
{
    auto* sensor = Make<TVoltageSummator>(VoltageSummatorKind);
    Divider({sensor->Plus}, {sensor->Minus});
    auto* emf = Make<TControlledVoltage>(ControlledVoltageKind);
    LinkPins(sensor->InfoOutput1, emf->Input);
    Load(emf->Plus, emf->Minus);
    S.T = 1e-4;
    ASSERT_TRUE(Run());
    EXPECT_NEAR(emf->Plus->GetPhi() - emf->Minus->GetPhi(), 7.9998933345, NewtonSlack);
}

// 10 V behind 1 kΩ; a sensor on that node drives, through a gain of 1 mS, a controlled
// current source that draws the current from the node: v = 10 - 1000·0.001·v, so v = 5 V
// (ngspice, G source of 1 mS: 5.0000000000 V), from the first step on.
TEST_F(CouplingTest, SensorGainAndControlledSourceCloseALoop)
{
    auto* source = Make<TVoltageSource>(VoltageSourceKind, 10.0, "E");
    source->FindParam("Rвн")->Value = 1000.0;
    auto* sensor = Make<TVoltageSummator>(VoltageSummatorKind);
    auto* gain = Make<TGain>(GainKind, 0.001, "K");
    LinkPins(sensor->InfoOutput1, gain->Input);
    auto* sink = Make<TControlledCurrent>(ControlledCurrentKind);
    LinkPins(gain->Output, sink->Input);
    JoinNet({source->Plus, sensor->Plus, sink->Minus});
    JoinNet({source->Minus, sensor->Minus, sink->Plus});
    S.T = 1e-4;
    S.GS = 1e-5;
    ASSERT_TRUE(Run());
    for (int i = 0; i < S.Points().Count(); ++i)
        EXPECT_NEAR(At(i, source->Plus) - At(i, source->Minus), 5.0, NewtonSlack) << i;
}

struct TUnlinkedCase {
    const char* Name;
    const TElementKind* Kind;
    double Expected; // voltage across the 1 kΩ in series with the source
};

// 12 V behind 0.01 Ω, 1 kΩ and the unlinked source in series: the controlled EMF is its
// 1 kΩ Rвн, so the load has half; the controlled current source carries nothing.
const TUnlinkedCase UnlinkedCases[] = {
    {"EmfIsItsResistance", &ControlledVoltageKind, 12.0 * 1000.0 / 2000.01},
    {"CurrentSourceCarriesNothing", &ControlledCurrentKind, 0.0},
};

class UnlinkedTest : public CouplingTest, public ::testing::WithParamInterface<TUnlinkedCase> {};

TEST_P(UnlinkedTest, UnlinkedInputReadsZero)
{
    const TUnlinkedCase& c = GetParam();
    auto* source = Make<TVoltageSource>(VoltageSourceKind);
    TBaseElement* controlled = CreateElement(Scheme, *c.Kind);
    controlled->SetBounds(600, 300, controlled->Width(), controlled->Height());
    if (TParameter* r = c.Kind == &ControlledVoltageKind ? controlled->FindParam("Rвн") : nullptr)
        r->Value = 1000.0;
    TResistor* load = Load(source->Plus, controlled->Connectors[0]);
    ConnectTerminals(controlled->Connectors[1], source->Minus);
    S.T = 1e-4;
    ASSERT_TRUE(Run());
    EXPECT_NEAR(load->Connector1->GetPhi() - load->Connector2->GetPhi(), c.Expected, NewtonSlack);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnlinkedTest, ::testing::ValuesIn(UnlinkedCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// An EMF of 5 whose Plus net has nothing else, Minus on the reference: Plus settles at 5.
TEST_F(CouplingTest, ControlledEmfWithAnOpenPlusShowsItsInput)
{
    auto* five = Make<TStep>(StepKind, 5.0, "h");
    auto* emf = Make<TControlledVoltage>(ControlledVoltageKind);
    LinkPins(five->Output, emf->Input);
    auto* open = Make<TCurrentSource>(CurrentSourceKind, 0.0, "I");
    ConnectTerminals(emf->Plus, open->Plus);
    ConnectTerminals(emf->Minus, open->Minus);
    S.T = 1e-4;
    ASSERT_TRUE(Run());
    EXPECT_NEAR(emf->Plus->GetPhi(), 5.0, NewtonSlack);
    EXPECT_EQ(emf->Minus->GetPhi(), 0.0);
}

} // namespace
