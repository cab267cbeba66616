#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CircuitRun.h"
#include "KindForms.h"

#include "circuit/PassiveAndSourceKinds.h"
#include "circuit/Tbattery.h"
#include "circuit/Tcapacitor.h"
#include "circuit/Tcurrentsource.h"
#include "circuit/Tinductance.h"
#include "circuit/Tresistor.h"
#include "circuit/Tsolarbattery.h"
#include "circuit/Tvoltagesource.h"
#include "SchemeBuilder.h"
#include "framework/TConnector.h"
#include "framework/TElementKinds.h"
#include "framework/TScheme.h"
#include "simulation/TSimulator.h"

namespace {

struct TFormCase {
    const TElementKind* Kind;
    int Width, Height;
    std::vector<TPlace> Terminals;
};

// Sizes: the right and bottom edges of the picture and the 8 px terminals; no pins.
const TFormCase FormCases[] = {
    {&ResistorKind, 68, 16, {{"Connector1", 0, 4, -1, 8}, {"Connector2", 60, 4, -1, 8}}},
    {&CapacitorKind, 46, 31, {{"Connector1", 0, 12, -1, 8}, {"Connector2", 38, 12, -1, 8}}},
    {&InductanceKind, 84, 12, {{"Connector1", 0, 4, -1, 8}, {"Connector2", 76, 4, -1, 8}}},
    {&VoltageSourceKind, 32, 54, {{"Plus", 12, 0, -1, 8}, {"Minus", 12, 46, -1, 8}}},
    {&CurrentSourceKind, 32, 54, {{"Plus", 12, 0, -1, 8}, {"Minus", 12, 46, -1, 8}}},
    {&SolarBatteryKind, 65, 114, {{"Plus", 37, 0, -1, 9}, {"Minus", 37, 106, -1, 8}}},
    {&BatteryKind, 39, 76, {{"Plus", 15, 0, -1, 8}, {"Minus", 15, 68, -1, 8}}},
};

class FormTest : public CircuitTest, public ::testing::WithParamInterface<TFormCase> {};

TEST_P(FormTest, ElementHasTheSizeAndTerminalsOfItsForm)
{
    const TFormCase& c = GetParam();
    TBaseElement* e = CreateElementByClassName(Scheme, c.Kind->ClassName, [] {
        TElementKinds kinds;
        RegisterPassiveAndSourceKinds(kinds);
        return kinds;
    }());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Name, c.Kind->ComponentName);
    ExpectForm(*e, c.Width, c.Height, c.Terminals, {});
}

INSTANTIATE_TEST_SUITE_P(Kinds, FormTest, ::testing::ValuesIn(FormCases),
                         [](const auto& info) { return std::string(info.param.Kind->ComponentName); });

const TParamCase ParamCases[] = {
    {&ResistorKind, "R", 1000.0, 1, "кОм"},       {&CapacitorKind, "C", 1e-6, 2, "мкФ"},
    {&InductanceKind, "L", 0.001, 1, "мГн"},      {&VoltageSourceKind, "E", 12.0, 2, "В"},
    {&VoltageSourceKind, "Rвн", 0.01, 0, "Ом"},   {&CurrentSourceKind, "I", 1.0, 2, "А"},
    {&SolarBatteryKind, "I", 1.0, 2, "А"},        {&SolarBatteryKind, "Rвн", 1.0, 0, "Ом"},
    {&BatteryKind, "E", 12.0, 2, "В"},            {&BatteryKind, "Rвн", 1.0, 0, "Ом"},
    {&BatteryKind, "Kраз", 1.0, 0, nullptr},      {&BatteryKind, "Kзар", 1.0, 0, nullptr},
};

class ParamTest : public CircuitTest, public ::testing::WithParamInterface<TParamCase> {};

TEST_P(ParamTest, ReferenceParameterStartsAtItsDefault)
{
    const TParamCase& c = GetParam();
    TBaseElement* e = CreateElement(Scheme, *c.Kind);
    ExpectDefault(*e, c);
    EXPECT_EQ(e->ModelParamDefs, nullptr);
    EXPECT_EQ(e->DataBase, nullptr);
    EXPECT_EQ(Messages.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ParamTest, ::testing::ValuesIn(ParamCases), [](const auto& info) {
    return std::string(info.param.Kind->ComponentName) + "_" + std::to_string(info.index);
});

// 12 V behind 0.01 Ω into 1 kΩ and 2 kΩ in series; ngspice gives 7.999973 V between them.
TEST_F(CircuitTest, DividerMatchesTheCircuitSimulator)
{
    auto* source = Make<TVoltageSource>(VoltageSourceKind);
    auto* r1 = Make<TResistor>(ResistorKind);
    auto* r2 = Make<TResistor>(ResistorKind, 2000.0, "R");
    ConnectTerminals(source->Plus, r1->Connector1);
    ConnectTerminals(r1->Connector2, r2->Connector1);
    ConnectTerminals(r2->Connector2, source->Minus);
    S.T = 1e-4;
    ASSERT_TRUE(Run());
    EXPECT_NEAR(r2->Connector1->GetPhi(), 12.0 * 2000.0 / 3000.01, 1e-6);
    EXPECT_NEAR(r2->Connector1->GetPhi(), 7.999973, 1e-6);
    EXPECT_EQ(source->Minus->GetPhi(), 0.0);
}

// Values at the edge that Start lets through run as their equations say: 12 V behind 0.01 Ω
// into 2 kΩ and -1 kΩ in series, a capacitor of 0 F across the negative resistor and a current
// source of 0 A across the other; the negative one takes -1000·12/1000.01 V.
TEST_F(CircuitTest, NegativeResistanceAndEmptyStoresRunAsTheirEquationsSay)
{
    auto* source = Make<TVoltageSource>(VoltageSourceKind);
    auto* r1 = Make<TResistor>(ResistorKind, 2000.0, "R");
    auto* r2 = Make<TResistor>(ResistorKind, -1000.0, "R");
    auto* cap = Make<TCapacitor>(CapacitorKind, 0.0, "C");
    auto* idle = Make<TCurrentSource>(CurrentSourceKind, 0.0, "I");
    JoinNet({source->Plus, r1->Connector1, idle->Plus});
    JoinNet({r1->Connector2, r2->Connector1, cap->Connector1, idle->Minus});
    JoinNet({r2->Connector2, cap->Connector2, source->Minus});
    S.T = 1e-4;
    ASSERT_EQ(Scheme.CheckBeforeRun(), "");
    ASSERT_TRUE(Run());
    for (int i = 0; i < S.Points().Count(); ++i)
        EXPECT_NEAR(At(i, r2->Connector1) - At(i, r2->Connector2), -1000.0 * 12.0 / 1000.01, 1e-6) << i;
}

// 12 V behind 0.01 Ω through a resistor into a capacitor or a coil from rest, the voltage
// across it at 1 ms against the backward-Euler recurrence and ngspice's trapezoidal run,
// which the first-order steps approach as h shrinks.
// 1 kΩ into 1 µF: 12·(1 - (a/(a+1))^(n+1)) at step n, a = RC/h; ngspice gives 7.585403 V.
// 100 Ω into 0.1 H: i_n = (i_(n-1) + 12h/L)/(1 + hR/L) gives 4.3921692 V across the coil;
// ngspice gives 4.414112 V.
struct TSeriesCase {
    const char* Name;
    const TElementKind* Kind;
    const char* Param;
    double Value;
    double R;
    double h;
    int Step;
    double Recurrence;
    double Spice, SpiceTolerance;
};

class SeriesTest : public CircuitTest, public ::testing::WithParamInterface<TSeriesCase> {};

TEST_P(SeriesTest, StoreChargesThroughTheResistor)
{
    const TSeriesCase& c = GetParam();
    auto* source = Make<TVoltageSource>(VoltageSourceKind);
    auto* r = Make<TResistor>(ResistorKind, c.R, "R");
    auto* store = Make<TBaseElement>(*c.Kind, c.Value, c.Param);
    ConnectTerminals(source->Plus, r->Connector1);
    ConnectTerminals(r->Connector2, store->Connectors[0]);
    ConnectTerminals(store->Connectors[1], source->Minus);
    S.h = c.h;
    S.GS = c.h;
    S.T = 1.5e-3;
    ASSERT_TRUE(Run());
    ASSERT_NEAR(S.Points().Time(c.Step), 1e-3, 1e-12);
    EXPECT_NEAR(At(c.Step, store->Connectors[0]), c.Recurrence, 1e-6);
    EXPECT_NEAR(At(c.Step, store->Connectors[0]), c.Spice, c.SpiceTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, SeriesTest,
    ::testing::Values(TSeriesCase{"Capacitor", &CapacitorKind, "C", 1e-6, 1000.0, 1e-5, 100, 7.6073476, 7.585403, 0.03},
                      TSeriesCase{"CapacitorFine", &CapacitorKind, "C", 1e-6, 1000.0, 1e-6, 1000, 7.5876086, 7.585403,
                                  0.0025},
                      TSeriesCase{"Coil", &InductanceKind, "L", 0.1, 100.0, 1e-5, 100, 4.3921692, 4.414112, 0.03}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TSourceCase {
    const char* Name;
    const TElementKind* Kind;
    double Load;
    double Expected; // potential of Plus over Minus
};

// Current into a load, the current source with a parallel conductance, an EMF behind its
// resistance: each by Ohm's law.
const TSourceCase SourceCases[] = {
    {"CurrentSourceIntoLoad", &CurrentSourceKind, 1000.0, 1000.0},
    {"PhotoconverterShared", &SolarBatteryKind, 1.0, 0.5},
    {"EmfBehindResistance", &VoltageSourceKind, 0.99, 12.0 * 0.99 / 1.0},
    {"EmfNearlyShorted", &VoltageSourceKind, 1e-6, 12.0 * 1e-6 / (0.01 + 1e-6)},
};

class SourceTest : public CircuitTest, public ::testing::WithParamInterface<TSourceCase> {};

TEST_P(SourceTest, TerminalVoltageFollowsTheBranchLaw)
{
    const TSourceCase& c = GetParam();
    TBaseElement* source = CreateElement(Scheme, *c.Kind);
    source->SetBounds(0, 0, source->Width(), source->Height());
    auto* load = Make<TResistor>(ResistorKind, c.Load, "R");
    TConnector* plus = source->Connectors[0];
    TConnector* minus = source->Connectors[1];
    ConnectTerminals(plus, load->Connector1);
    ConnectTerminals(load->Connector2, minus);
    S.T = 1e-4;
    ASSERT_TRUE(Run());
    EXPECT_NEAR(plus->GetPhi() - minus->GetPhi(), c.Expected, 1e-7 * std::max(1.0, c.Expected));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SourceTest, ::testing::ValuesIn(SourceCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CircuitTest, UnloadedSourceShowsItsEmf)
{
    // A free terminal closes its branch through the reference, so the nets get a second
    // terminal from current sources of 0 A, which add nothing.
    auto* source = Make<TVoltageSource>(VoltageSourceKind);
    auto* open1 = Make<TCurrentSource>(CurrentSourceKind, 0.0, "I");
    auto* open2 = Make<TCurrentSource>(CurrentSourceKind, 0.0, "I");
    ConnectTerminals(source->Plus, open1->Plus);
    ConnectTerminals(source->Minus, open2->Plus);
    S.T = 1e-4;
    ASSERT_TRUE(Run());
    EXPECT_NEAR(source->Plus->GetPhi() - source->Minus->GetPhi(), 12.0, 1e-7);
}

// A capacitor with one free terminal has EMF 0 and conducts C/h to the reference: the node
// holds 10·1e-3/(1e-3 + 0.1) at every step, since nothing charges.
TEST_F(CircuitTest, CapacitorWithAFreeTerminalDoesNotCharge)
{
    auto* source = Make<TVoltageSource>(VoltageSourceKind, 10.0, "E");
    source->FindParam("Rвн")->Value = 1000.0;
    auto* cap = Make<TCapacitor>(CapacitorKind);
    auto* ground = Make<TResistor>(ResistorKind);
    ConnectTerminals(source->Plus, cap->Connector1);
    ConnectTerminals(source->Minus, ground->Connector1);
    S.T = 1e-4;
    S.GS = 1e-5;
    ASSERT_TRUE(Run());
    for (int i = 0; i < S.Points().Count(); ++i)
        EXPECT_NEAR(At(i, cap->Connector1), 10.0 * 1e-3 / (1e-3 + 0.1), 1e-9) << i;
}

// The battery behind Rвн 1 Ω into 9 Ω: 20 Ω in all. Each step the EMF loses Kраз·Rвн·i·h
// with i from the previous step, so after the run it is 12·(1 - h/20)^99.
TEST_F(CircuitTest, BatteryDischargesByItsCoefficient)
{
    auto* battery = Make<TBattery>(BatteryKind);
    auto* load = Make<TResistor>(ResistorKind, 9.0, "R");
    ConnectTerminals(battery->Plus, load->Connector1);
    ConnectTerminals(load->Connector2, battery->Minus);
    S.T = 1e-3;
    S.GS = 1e-5;
    ASSERT_TRUE(Run());
    EXPECT_NEAR(battery->Emf, 12.0 * std::pow(1.0 - 1e-5 / 20.0, 99), 1e-9);
    // The internal node is the reference; the load sees 9/20 of the EMF of the last step, to
    // within what Newton leaves: a residual below 1 µA at 0.1 S allows 10 µV.
    EXPECT_NEAR(At(99, battery->Plus) - At(99, battery->Minus), battery->Emf * 9.0 / 20.0, 1e-5);
}

struct TBatteryCase {
    const char* Name;
    double Kdischarge, Kcharge;
    double External; // EMF that drives the battery's terminals through 10 Ω
    int Direction;   // sign of the change of the EMF
};

const TBatteryCase BatteryCases[] = {
    {"NoCoefficientsKeepTheEmf", 0.0, 0.0, 0.0, 0},
    {"ChargingUsesTheChargeCoefficient", 0.0, 2.0, 24.0, +1},
    {"ChargingIgnoresTheDischargeCoefficient", 5.0, 0.0, 24.0, 0},
    {"DischargingIgnoresTheChargeCoefficient", 0.0, 5.0, 0.0, 0},
};

class BatteryTest : public CircuitTest, public ::testing::WithParamInterface<TBatteryCase> {};

TEST_P(BatteryTest, EmfMovesOnlyWithTheCoefficientOfTheCurrentsDirection)
{
    const TBatteryCase& c = GetParam();
    auto* battery = Make<TBattery>(BatteryKind);
    battery->FindParam("Kраз")->Value = c.Kdischarge;
    battery->FindParam("Kзар")->Value = c.Kcharge;
    auto* charger = Make<TVoltageSource>(VoltageSourceKind, c.External, "E");
    charger->FindParam("Rвн")->Value = 10.0;
    ConnectTerminals(battery->Plus, charger->Plus);
    ConnectTerminals(charger->Minus, battery->Minus);
    S.T = 1e-3;
    ASSERT_TRUE(Run());
    if (c.Direction == 0)
        EXPECT_EQ(battery->Emf, 12.0);
    else
        EXPECT_GT(battery->Emf, 12.0);
    EXPECT_EQ(battery->FindParam("E")->Value, 12.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BatteryTest, ::testing::ValuesIn(BatteryCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The dump at model time -1 refreshes no companion state; each run starts from rest.
TEST_F(CircuitTest, RunsStartFromRestAndTheDumpRefreshesNothing)
{
    auto* source = Make<TVoltageSource>(VoltageSourceKind);
    auto* cap = Make<TCapacitor>(CapacitorKind);
    auto* coil = Make<TInductance>(InductanceKind);
    auto* battery = Make<TBattery>(BatteryKind);
    auto* load = Make<TResistor>(ResistorKind);
    ConnectTerminals(source->Plus, cap->Connector1);
    ConnectTerminals(cap->Connector2, coil->Connector1);
    ConnectTerminals(coil->Connector2, battery->Plus);
    ConnectTerminals(battery->Minus, load->Connector1);
    ConnectTerminals(load->Connector2, source->Minus);
    S.T = 2e-4;
    S.GS = 1e-5;
    ASSERT_TRUE(Run());
    const std::string first = [] {
        std::ifstream in("graf.dat");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }();
    Prepare();
    EXPECT_EQ(cap->LastTime, -1.0);
    EXPECT_EQ(coil->LastTime, -1.0);
    EXPECT_EQ(battery->LastTime, -1.0);
    EXPECT_EQ(battery->Emf, 12.0);
    ASSERT_TRUE(S.Simulate());
    std::ifstream in("graf.dat");
    std::stringstream second;
    second << in.rdbuf();
    EXPECT_EQ(second.str(), first);
    EXPECT_FALSE(first.empty());
}

TEST_F(CircuitTest, ZeroResistanceEndsTheRunWithAMessage)
{
    auto* source = Make<TVoltageSource>(VoltageSourceKind);
    auto* r = Make<TResistor>(ResistorKind, 0.0, "R");
    ConnectTerminals(source->Plus, r->Connector1);
    ConnectTerminals(r->Connector2, source->Minus);
    S.T = 1e-4;
    EXPECT_FALSE(Run());
    EXPECT_NE(S.LastFailure.find("t = 0"), std::string::npos);
}

} // namespace
