#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ElementBlock.h"
#include "CircuitRun.h"
#include "SchemeBuilder.h"
#include "blocks/Tstep.h"
#include "circuit/TControlledVoltage.h"
#include "circuit/TVoltageSin.h"
#include "circuit/Tain.h"
#include "circuit/Tcapacitor.h"
#include "circuit/Tresistor.h"
#include "circuit/Ttvf.h"
#include "circuit/Tvoltagesource.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "platform/TStringList.h"

namespace {

const TParamCase SineParamCases[] = {
    {&VoltageSinKind, "E", 220.0, 2, "В"},
    {&VoltageSinKind, "w", 314.1592653589793, 1, "Гц"},
    {&VoltageSinKind, "phi", 0.0, 0, "рад"},
    {&VoltageSinKind, "Rvn", 0.01, 0, "Ом"},
    {&TvfKind, "A1", 1.0, 0, "        "},
    {&TvfKind, "k", 1.0, 0, "Гц/В        "},
    {&TvfKind, "Rg", 0.01, 0, "Ом"},
    {&TvfKind, "Ru", 10000.0, 1, "кОм"},
    {&AinKind, "k", 1.0, 0, "Гц/В        "},
    {&AinKind, "Rg", 0.01, 0, "Ом"},
    {&AinKind, "Ru", 10000.0, 1, "кОм"},
};

class SupplyParamTest : public CircuitTest, public ::testing::WithParamInterface<TParamCase> {};

TEST_P(SupplyParamTest, ReferenceParameterStartsAtItsDefault)
{
    TBaseElement* e = CreateElement(Scheme, *GetParam().Kind);
    ExpectDefault(*e, GetParam());
    EXPECT_EQ(Messages.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SupplyParamTest, ::testing::ValuesIn(SineParamCases), [](const auto& info) {
    return std::string(info.param.Kind->ComponentName) + "_" + std::to_string(info.index);
});

// An element's block in the scheme file gives back what was entered: every parameter, the
// model type and AutoCalc. The converter's two nameless model rows each come back into their
// own row when their model type writes them.
struct TBlockCase {
    const char* Name;
    const TElementKind* Kind;
    int ModelType;
    std::vector<std::pair<int, double>> Values; // parameter row, SI value
};

const TBlockCase BlockCases[] = {
    {"SineSource", &VoltageSinKind, 0, {{0, 311.0}, {1, 2000.0}, {2, 0.5}, {3, 2.5}}},
    {"ConverterModel0", &TvfKind, 0, {{0, 15.0}, {1, 3.0}, {2, 0.1}, {3, 4700.0}, {4, 1.5}}},
    {"ConverterModel1", &TvfKind, 1, {{0, 15.0}, {1, -2.0}, {5, 3.5}}},
    {"Inverter", &AinKind, 0, {{0, 2.0}, {1, 0.2}, {2, 22000.0}}},
};

class BlockTest : public CircuitTest, public ::testing::WithParamInterface<TBlockCase> {};

TEST_P(BlockTest, EnteredValuesSurviveTheElementBlock)
{
    const TBlockCase& c = GetParam();
    TBaseElement* e = CreateElement(Scheme, *c.Kind);
    e->AutoCalc = false;
    e->ModelType = c.ModelType;
    e->ManualEntry = true;
    for (const auto& [row, value] : c.Values)
        e->Params[row].Value = value;
    auto* copy = Reloaded(*e, *c.Kind);
    EXPECT_EQ(copy->ModelType, c.ModelType);
    ASSERT_EQ(copy->ParamCount, e->ParamCount);
    for (int i = 0; i < e->ParamCount; ++i) {
        // A model row of another model type is not written and keeps its default.
        const bool written = e->FileRuleWrites(i);
        EXPECT_EQ(copy->Params[i].Value, written ? e->Params[i].Value : e->Params[i].Def->Default) << i;
        EXPECT_EQ(copy->Params[i].Gain, e->Params[i].Gain) << i;
    }
    EXPECT_EQ(Messages.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BlockTest, ::testing::ValuesIn(BlockCases),
                         [](const auto& info) { return std::string(info.param.Name); });

class SineTest : public CircuitTest {
protected:
    // The source straight into the load, read at every step.
    void IntoLoad(double ohms)
    {
        Source = Make<TVoltageSin>(VoltageSinKind);
        Load = Make<TResistor>(ResistorKind, ohms, "R");
        ConnectTerminals(Source->Plus, Load->Connector1);
        ConnectTerminals(Load->Connector2, Source->Minus);
        S.GS = S.h;
    }
    double Across(int point) const { return At(point, Load->Connector1) - At(point, Load->Connector2); }

    TVoltageSin* Source = nullptr;
    TResistor* Load = nullptr;
};

TEST_F(SineTest, DefaultsGiveFiftyHertzAt220Volts)
{
    IntoLoad(100.0);
    const TParameter* w = Source->FindParam("w");
    EXPECT_DOUBLE_EQ(w->Value / ChosenUnit(*w)->Factor, 50.0);
    EXPECT_EQ(Source->ModelParamDefs, nullptr);
    EXPECT_EQ(Source->ModelNames, nullptr);
    EXPECT_EQ(Source->DataBase, nullptr);
    S.T = 0.1 + S.h / 2;
    ASSERT_TRUE(Run());
    const double divider = 100.0 / 100.01;
    EXPECT_NEAR(Across(0), 0.0, 1e-9);
    EXPECT_NEAR(Source->EmfValue, 220.0 * std::sin(100.0 * M_PI * 0.1), 1e-6);
    EXPECT_NEAR(Across(500), 220.0 * divider, 1e-6);
    EXPECT_NEAR(Across(500), 219.978, 5e-4);
    const double rms = Rms(S, 0.08, 0.1, [this](int i) { return Across(i); });
    EXPECT_NEAR(rms, 220.0 / std::sqrt(2.0) * divider, 1e-6);
    EXPECT_NEAR(rms, 155.548, 5e-4);
}

TEST_F(SineTest, NinetyDegreesStartAtTheAmplitude)
{
    IntoLoad(100.0);
    TParameter* phi = Source->FindParam("phi");
    phi->Gain = 1;
    phi->Value = 90.0 * phi->Def->Units[1].Factor;
    S.T = 1e-4;
    ASSERT_TRUE(Run());
    EXPECT_NEAR(Across(0), 220.0 * 100.0 / 100.01, 1e-6);
}

// The value is taken once per model time; the equation dump reads 0 and refreshes nothing,
// after a run as before the first one.
TEST_F(SineTest, EmfIsReadOncePerModelTimeAndZeroAtTheDump)
{
    IntoLoad(100.0);
    S.T = 2e-3;
    ASSERT_TRUE(Run());
    Prepare();
    EXPECT_EQ(Source->EmfValue, 0.0);
    EXPECT_EQ(Source->UpdateTime, -1.0);
    S.ModelTime = 0.005;
    EXPECT_DOUBLE_EQ(Source->Emf(), 220.0);
    Source->Amplitude = 1.0;
    EXPECT_DOUBLE_EQ(Source->Emf(), 220.0);
    S.ModelTime = 0.005 + S.h;
    EXPECT_NEAR(Source->Emf(), std::sin(100.0 * M_PI * (0.005 + S.h)), 1e-12);
}

// E 10 V at 1000 rad/s behind 0.01 Ω through 1 kΩ into 1 µF from rest. The backward-Euler
// recurrence v_n = (v_(n-1)·C/h + e_n/R)/(C/h + 1/R), R = 1000.01 Ω, against ngspice's
// trapezoidal run (step 1 µs), which the first-order steps follow within 0.025 V.
struct TRcCase {
    int Step;
    double Recurrence;
    double Spice;
};

TEST_F(CircuitTest, SineIntoRcFollowsTheRecurrenceAndTheCircuitSimulator)
{
    auto* source = Make<TVoltageSin>(VoltageSinKind, 10.0, "E");
    source->FindParam("w")->Value = 1000.0;
    auto* r = Make<TResistor>(ResistorKind);
    auto* c = Make<TCapacitor>(CapacitorKind);
    ConnectTerminals(source->Plus, r->Connector1);
    ConnectTerminals(r->Connector2, c->Connector1);
    ConnectTerminals(c->Connector2, source->Minus);
    S.GS = S.h;
    S.T = 0.04;
    ASSERT_TRUE(Run());
    auto v = [&](int i) { return At(i, c->Connector1) - At(i, c->Connector2); };
    for (const TRcCase& k : {TRcCase{100, 3.3586474, 3.345216}, TRcCase{500, -6.1714643, -6.179192},
                             TRcCase{2000, 2.5344661, 2.524270}}) {
        SCOPED_TRACE(k.Step);
        EXPECT_NEAR(v(k.Step), k.Recurrence, 1e-6);
        EXPECT_NEAR(v(k.Step), k.Spice, 0.025);
    }
    double peak = -1e9;
    for (int i = 2000; i < S.Points().Count(); ++i)
        peak = std::max(peak, v(i));
    EXPECT_NEAR(peak, 7.0534352, 1e-6);
    EXPECT_NEAR(peak, 7.071032, 0.025);
}

// The converter with A1 5 V, its six outputs each into 1 kΩ, their underscored ends, the
// input's lower end and the input source's minus on one common net.
class ConverterTest : public CircuitTest {
protected:
    // With the input, the source's plus goes to U1 unless the test puts more between them.
    void Build(double k, int modelType, bool withInput = true, double volts = 25.0, bool joinInput = true)
    {
        Tvf = Make<TTvf>(TvfKind, 5.0, "A1");
        Tvf->FindParam("k")->Value = k;
        Tvf->ModelType = modelType;
        std::vector<TConnector*> common{Tvf->U2};
        if (withInput) {
            Input = Make<TVoltageSource>(VoltageSourceKind, volts, "E");
            common.push_back(Input->Minus);
            Top = Input->Plus;
        }
        for (int p = 0; p < 6; ++p) {
            Loads[p] = Make<TResistor>(ResistorKind);
            ConnectTerminals(Plain(p), Loads[p]->Connector1);
            common.push_back(Underscored(p));
            common.push_back(Loads[p]->Connector2);
        }
        JoinNet(common);
        if (Top && joinInput)
            ConnectTerminals(Top, Tvf->U1);
        S.GS = S.h;
    }
    TConnector* Plain(int p) const { return Terminal(p, false); }
    TConnector* Underscored(int p) const { return Terminal(p, true); }
    TConnector* Terminal(int p, bool underscored) const
    {
        TConnector* const plain[6] = {Tvf->Connector1, Tvf->Connector2, Tvf->Connector3,
                                      Tvf->Connector4, Tvf->Connector5, Tvf->Connector6};
        TConnector* const under[6] = {Tvf->Connector1_, Tvf->Connector2_, Tvf->Connector3_,
                                      Tvf->Connector4_, Tvf->Connector5_, Tvf->Connector6_};
        return underscored ? under[p] : plain[p];
    }
    bool On(int point, int p) const { return At(point, Plain(p)) - At(point, Underscored(p)) > 2.5; }
    // Points at which pair p turns on (rising) or off, from the second point on.
    std::vector<int> Edges(int p, bool rising) const
    {
        std::vector<int> edges;
        for (int i = 1; i < S.Points().Count(); ++i)
            if (On(i, p) == rising && On(i - 1, p) != rising)
                edges.push_back(i);
        return edges;
    }

    TTvf* Tvf = nullptr;
    TVoltageSource* Input = nullptr;
    TConnector* Top = nullptr;
    TResistor* Loads[6] = {};
};

TEST_F(ConverterTest, KindHasItsTablesAndForm)
{
    Build(1.0, 0, false);
    EXPECT_STREQ(Tvf->DataBase, "Tvfs");
    EXPECT_STREQ(Tvf->ModelNames[0], "Модель c длительностью импулса Т/2");
    EXPECT_STREQ(Tvf->ModelNames[1], "Модель c длительностью импулса Т/3");
    EXPECT_EQ(Tvf->ModelNames[2], nullptr);
    ASSERT_EQ(Tvf->ParamCount, 6);
    for (int i = 4; i < 6; ++i) {
        EXPECT_STREQ(Tvf->Params[i].Def->Name, "");
        EXPECT_EQ(Tvf->Params[i].Def->ModelMask, i - 3);
        EXPECT_EQ(Tvf->Params[i].Value, 0.0);
    }
    EXPECT_EQ(Tvf->FindParam(""), &Tvf->Params[4]);
    EXPECT_EQ(Tvf->Connectors.Count(), 14);
    EXPECT_EQ(Tvf->Connector6_->Left(), 81);
    EXPECT_EQ(Tvf->Connector6_->Top(), 127);
    EXPECT_EQ(Tvf->U1->Left(), 0);
    EXPECT_EQ(Tvf->U1->Top(), 36);
    EXPECT_EQ(Tvf->U2->Top(), 81);
    EXPECT_EQ(Messages.Count(), 0);
}

// 25 V behind 0.01 Ω on the 10 kΩ input: u 24.999975 V, k 2 gives 49.99995 Hz, a period of
// 20.00002 ms. Each pair turns at the first step past its window's edge (K-1)/6 of the period
// and again a pulse width later (half or a third of the period); steps of 10 µs.
struct TEdgeCase {
    int ModelType;
    int Pair;
    bool OnAtStart;
    int FirstRise;
    int FirstFall;
};

const TEdgeCase EdgeCases[] = {
    {0, 0, false, 1, 1001},    {0, 1, false, 334, 1334},  {0, 2, false, 667, 1667},
    {0, 3, false, 1001, 2001}, {0, 4, true, 1334, 334},   {0, 5, true, 1667, 667},
    {1, 0, false, 1, 667},     {1, 1, false, 334, 1001},  {1, 2, false, 667, 1334},
    {1, 3, false, 1001, 1667}, {1, 4, false, 1334, 2001}, {1, 5, true, 1667, 334},
};

class ConverterEdgeTest : public ConverterTest, public ::testing::WithParamInterface<TEdgeCase> {};

TEST_P(ConverterEdgeTest, PairTurnsAtItsWindowEdges)
{
    const TEdgeCase& c = GetParam();
    Build(2.0, c.ModelType);
    S.T = 0.0205;
    ASSERT_TRUE(Run());
    EXPECT_NEAR(At(0, Tvf->U1) - At(0, Tvf->U2), 24.999975, 1e-6);
    EXPECT_NEAR(Tvf->AngularFrequency / (2.0 * M_PI), 49.99995, 1e-5);
    EXPECT_EQ(On(0, c.Pair), c.OnAtStart);
    const std::vector<int> rises = Edges(c.Pair, true);
    const std::vector<int> falls = Edges(c.Pair, false);
    ASSERT_FALSE(rises.empty());
    ASSERT_FALSE(falls.empty());
    EXPECT_EQ(rises[0], c.FirstRise);
    EXPECT_EQ(falls[0], c.FirstFall);
}

INSTANTIATE_TEST_SUITE_P(Pairs, ConverterEdgeTest, ::testing::ValuesIn(EdgeCases), [](const auto& info) {
    return "Model" + std::to_string(info.param.ModelType) + "Pair" + std::to_string(info.param.Pair + 1);
});

TEST_F(ConverterTest, PairOneRepeatsEveryPeriodForASecond)
{
    Build(2.0, 0);
    S.T = 1.0;
    ASSERT_TRUE(Run());
    const std::vector<int> rises = Edges(0, true);
    const std::vector<int> falls = Edges(0, false);
    EXPECT_EQ(rises.size(), 50u);
    ASSERT_GE(rises.size(), 3u);
    ASSERT_GE(falls.size(), 2u);
    const std::vector<double> riseTimes{1e-5, 20.01e-3, 40.01e-3};
    const std::vector<double> fallTimes{10.01e-3, 30.01e-3};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(S.Points().Time(rises[static_cast<std::size_t>(i)]), riseTimes[static_cast<std::size_t>(i)], 1e-9);
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(S.Points().Time(falls[static_cast<std::size_t>(i)]), fallTimes[static_cast<std::size_t>(i)], 1e-9);
}

// Rising edges of pair 1 within 95 ms (the edges of 50 Hz near 0, 20, ... 80 ms).
struct TFrequencyCase {
    const char* Name;
    double K;
    bool WithInput;
    double Volts;
    int Rises;
};

const TFrequencyCase FrequencyCases[] = {
    {"K2", 2.0, true, 25.0, 5},
    {"K2point7ActsAs2", 2.7, true, 25.0, 5},
    {"K4", 4.0, true, 25.0, 10},
    {"HalfVoltK1", 1.0, true, 0.5, 5},
    {"HalfVoltK5", 5.0, true, 0.5, 5},
    {"FreeInputK1", 1.0, false, 0.0, 5},
    {"FreeInputK5", 5.0, false, 0.0, 5},
    {"NegativeKRunsBackwards", -2.0, true, 25.0, 5},
    // No frequency: the pattern of t = 0 holds.
    {"KBelowOneHolds", 0.5, true, 25.0, 0},
};

class ConverterFrequencyTest : public ConverterTest, public ::testing::WithParamInterface<TFrequencyCase> {};

TEST_P(ConverterFrequencyTest, PairOneRisesAtTheInputsFrequency)
{
    const TFrequencyCase& c = GetParam();
    Build(c.K, 0, c.WithInput, c.Volts);
    S.T = 0.095;
    ASSERT_TRUE(Run());
    EXPECT_EQ(Edges(0, true).size(), static_cast<std::size_t>(c.Rises));
    if (c.Rises == 0) {
        for (int p = 0; p < 6; ++p)
            EXPECT_EQ(On(S.Points().Count() - 1, p), p >= 4) << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, ConverterFrequencyTest, ::testing::ValuesIn(FrequencyCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The input steps from 25 to 50 V at 105 ms (a controlled EMF from a step in series with the
// source): the phase goes on from where it was, a quarter period into pair 1's pulse, so the
// pulse ends a quarter of the new 10 ms period later, at 107.5 ms, and the next begins 5 ms after.
TEST_F(ConverterTest, PhaseRunsOnWhenTheInputSteps)
{
    auto* step = Make<TStep>(StepKind, 25.0, "h");
    step->FindParam("t")->Value = 0.105;
    auto* extra = Make<TControlledVoltage>(ControlledVoltageKind);
    LinkPins(step->Output, extra->Input);
    Build(2.0, 0, true, 25.0, false);
    ConnectTerminals(Input->Plus, extra->Minus);
    ConnectTerminals(extra->Plus, Tvf->U1);
    S.T = 0.115;
    ASSERT_TRUE(Run());
    auto firstAfter = [&](bool rising) -> double {
        for (int i : Edges(0, rising))
            if (S.Points().Time(i) > 0.105)
                return S.Points().Time(i);
        return NAN;
    };
    EXPECT_NEAR(firstAfter(false), 107.51e-3, 1.01e-5);
    EXPECT_NEAR(firstAfter(true), 112.51e-3, 1.01e-5);
}

TEST_F(ConverterTest, StartRefusesWhatCannotRun)
{
    Build(2.0, 0);
    EXPECT_EQ(Scheme.CheckBeforeRun(), "");
    Tvf->ModelType = 2;
    EXPECT_EQ(Scheme.CheckBeforeRun(), "Преобразователь напряжение-частота (элемент 0): для типа модели 2 нет уравнений.");
    Tvf->ModelType = 1;
    EXPECT_EQ(Scheme.CheckBeforeRun(), "");
    for (const char* name : {"Rg", "Ru"}) {
        Tvf->FindParam(name)->Value = 0.0;
        EXPECT_EQ(Scheme.CheckBeforeRun(), std::string("Преобразователь напряжение-частота (элемент 0): параметр ") +
                                               name + " должен быть конечным числом, не равным нулю.");
        Tvf->FindParam(name)->Value = 10.0;
    }
}

// The inverter with k 1 into a 10 Ω star whose centre lies on the input's common net.
class InverterTest : public CircuitTest {
protected:
    void Build(double k, double volts, bool joinInput = true)
    {
        Ain = Make<TAin>(AinKind, k, "k");
        Input = Make<TVoltageSource>(VoltageSourceKind, volts, "E");
        std::vector<TConnector*> centre{Input->Minus, Ain->U2};
        TConnector* const phases[3] = {Ain->Connector_A, Ain->Connector_B, Ain->Connector_C};
        for (int p = 0; p < 3; ++p) {
            Star[p] = Make<TResistor>(ResistorKind, 10.0, "R");
            ConnectTerminals(phases[p], Star[p]->Connector1);
            centre.push_back(Star[p]->Connector2);
        }
        JoinNet(centre);
        if (joinInput)
            ConnectTerminals(Input->Plus, Ain->U1);
        S.GS = S.h;
    }
    // Phase p's voltage over the star's centre.
    double Phase(int point, int p) const { return At(point, Star[p]->Connector1) - At(point, Star[p]->Connector2); }

    TAin* Ain = nullptr;
    TVoltageSource* Input = nullptr;
    TResistor* Star[3] = {};
};

TEST_F(InverterTest, KindHasItsTablesAndForm)
{
    Build(1.0, 50.0);
    EXPECT_STREQ(Ain->DataBase, "Ains");
    EXPECT_EQ(Ain->ModelParamDefs, nullptr);
    EXPECT_EQ(Ain->ModelNames, nullptr);
    EXPECT_EQ(Ain->ParamCount, 3);
    EXPECT_EQ(Ain->Width(), 112);
    EXPECT_EQ(Ain->Connector_C->Left(), 104);
    EXPECT_EQ(Ain->Connector_C->Top(), 73);
    EXPECT_EQ(Ain->U2->Top(), 64);
}

// 50 V behind 0.01 Ω on the 10 kΩ input: Um = 4.4·u and w = 2π·u; the star takes 10/10.01 of
// each EMF, so vAB = Um·(sin wt - sin(wt - 2π/3))·10/10.01.
TEST_F(InverterTest, FiftyVoltsGiveTwoHundredTwentyAtFiftyHertz)
{
    Build(1.0, 50.0);
    S.T = 0.1 + S.h / 2;
    ASSERT_TRUE(Run());
    const double u = 50.0 * 10000.0 / 10000.01;
    EXPECT_NEAR(Ain->Amplitude, 4.4 * u, 1e-6);
    EXPECT_NEAR(Ain->AngularFrequency, 2.0 * M_PI * u, 1e-6);
    const double share = 10.0 / 10.01;
    auto vab = [&](int i) { return Phase(i, 0) - Phase(i, 1); };
    for (int step : {200, 500, 1234}) {
        const double wt = 2.0 * M_PI * u * step * S.h;
        EXPECT_NEAR(vab(step), 4.4 * u * (std::sin(wt) - std::sin(wt - 2.0 * M_PI / 3.0)) * share, 1e-4) << step;
    }
    EXPECT_NEAR(vab(500), 329.670, 1e-3);
    EXPECT_NEAR(vab(200), 347.760, 1e-3);
    const double ia = Rms(S, 0.08, 0.1, [&](int i) { return Phase(i, 0) / 10.0; });
    EXPECT_NEAR(ia, 15.5408, 1e-4);
}

// Below 1 V: 220 V at 50·k Hz; with k 0 the three EMFs stand at 220·sin(0, ∓2π/3).
struct TLowInputCase {
    const char* Name;
    double K;
    double Frequency;
    double A, B, C; // the EMFs at t = 0
};

class InverterLowInputTest : public InverterTest, public ::testing::WithParamInterface<TLowInputCase> {};

TEST_P(InverterLowInputTest, AmplitudeIsFixedBelowOneVolt)
{
    const TLowInputCase& c = GetParam();
    Build(c.K, 0.5);
    S.T = 0.002;
    ASSERT_TRUE(Run());
    EXPECT_EQ(Ain->Amplitude, 220.0);
    EXPECT_DOUBLE_EQ(Ain->AngularFrequency, 2.0 * M_PI * c.Frequency);
    const double share = 10.0 / 10.01;
    const double expected[3] = {c.A, c.B, c.C};
    for (int p = 0; p < 3; ++p)
        EXPECT_NEAR(Phase(0, p), expected[p] * share, 1e-4) << p;
    if (c.K == 0.0) {
        for (int p = 0; p < 3; ++p)
            EXPECT_NEAR(Phase(S.Points().Count() - 1, p), expected[p] * share, 1e-4) << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Ks, InverterLowInputTest,
                         ::testing::Values(TLowInputCase{"K1", 1.0, 50.0, 0.0, -190.52558883257652, 190.52558883257652},
                                           TLowInputCase{"K2point7ActsAs2", 2.7, 100.0, 0.0, -190.52558883257652, 190.52558883257652},
                                           TLowInputCase{"K0Stands", 0.0, 0.0, 0.0, -190.52558883257652, 190.52558883257652}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The input steps from 50 to 100 V at 105 ms, where phase A stands at its peak: the angle goes
// on at the doubled frequency, so a quarter of the new 10 ms period later (107.5 ms) phase A
// passes 0 and at 110 ms it reaches -440 V (10/10.01 of it on the star).
TEST_F(InverterTest, AngleRunsOnWhenTheInputSteps)
{
    auto* step = Make<TStep>(StepKind, 50.0, "h");
    step->FindParam("t")->Value = 0.105;
    auto* extra = Make<TControlledVoltage>(ControlledVoltageKind);
    LinkPins(step->Output, extra->Input);
    Build(1.0, 50.0, false);
    ConnectTerminals(Input->Plus, extra->Minus);
    ConnectTerminals(extra->Plus, Ain->U1);
    S.T = 0.111;
    ASSERT_TRUE(Run());
    auto at = [&](double t) { return Phase(static_cast<int>(std::lround(t / S.h)), 0); };
    EXPECT_NEAR(at(0.10625), 311.8, 3.0);
    EXPECT_NEAR(at(0.1075), 1.4, 3.0);
    EXPECT_NEAR(at(0.110), -439.56, 3.0);
}

TEST_F(InverterTest, StartRefusesAZeroResistance)
{
    Build(1.0, 50.0);
    EXPECT_EQ(Scheme.CheckBeforeRun(), "");
    for (const char* name : {"Rg", "Ru"}) {
        Ain->FindParam(name)->Value = 0.0;
        EXPECT_EQ(Scheme.CheckBeforeRun(), std::string("Автономный инвертор напряжения (элемент 0): параметр ") + name +
                                               " должен быть конечным числом, не равным нулю.");
        Ain->FindParam(name)->Value = 10.0;
    }
}

} // namespace
