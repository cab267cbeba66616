#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ElementBlock.h"
#include "CircuitRun.h"
#include "circuit/Tamplifier.h"
#include "circuit/TVoltageSin.h"
#include "circuit/Tcapacitor.h"
#include "circuit/Tcurrentsource.h"
#include "circuit/Tresistor.h"
#include "circuit/Tvoltagesource.h"
#include "SchemeBuilder.h"
#include "framework/TElementParams.h"
#include "platform/TStringList.h"

namespace {

class AmplifierTest : public CircuitTest {
protected:
    TAmplifier* Amplifier(double k)
    {
        auto* amp = Make<TAmplifier>(AmplifierKind, k, "K");
        amp->CalculateModel();
        return amp;
    }
};

// 1 V behind 0.01 Ω into the input resistance 10 kΩ, gain 10 inverted, 100 Ω out into
// 100 Ω: -10·(10000/10000.01)/2 = -4.999995 V (ngspice, E of gain -10: -4.999995000 V).
// The output follows the input of the same step, the first one included.
TEST_F(AmplifierTest, InvertingStageMatchesTheCircuitSimulator)
{
    auto* source = Make<TVoltageSource>(VoltageSourceKind, 1.0, "E");
    TAmplifier* amp = Amplifier(10.0);
    auto* load = Make<TResistor>(ResistorKind, 100.0, "R");
    ConnectTerminals(source->Plus, amp->Uin);
    ConnectTerminals(amp->Uout, load->Connector1);
    // Made last, the common net is the reference node; with the output's net as reference
    // the rest would hang on 50 Ω, and Newton's 1 µA would leave 50 µV.
    JoinNet({source->Minus, amp->GndIn, amp->GndOut, load->Connector2});
    S.T = 1e-4;
    S.GS = 1e-5;
    ASSERT_TRUE(Run());
    ASSERT_GE(S.Points().Count(), 10);
    for (int i = 0; i < S.Points().Count(); ++i) {
        EXPECT_NEAR(At(i, amp->Uout) - At(i, amp->GndOut), -4.999995, NewtonSlack) << i;
        EXPECT_NEAR(At(i, amp->Uin) - At(i, amp->GndIn), 10000.0 / 10000.01, NewtonSlack) << i;
    }
}

struct TUnloadedCase {
    const char* Name;
    bool InputDriven;
    double Output;
};

// Unloaded (a 0 A source on Uout only gives its net a second terminal): -K·u from the first
// step on; free input terminals give u = 0.
const TUnloadedCase UnloadedCases[] = {
    {"GainOneInverts", true, -1.0 * 10000.0 / 10000.01},
    {"FreeInputGivesNothing", false, 0.0},
};

class UnloadedTest : public AmplifierTest, public ::testing::WithParamInterface<TUnloadedCase> {};

TEST_P(UnloadedTest, OutputIsMinusKTimesTheInput)
{
    const TUnloadedCase& c = GetParam();
    TAmplifier* amp = Amplifier(1.0);
    if (c.InputDriven) {
        auto* source = Make<TVoltageSource>(VoltageSourceKind, 1.0, "E");
        ConnectTerminals(source->Plus, amp->Uin);
        ConnectTerminals(source->Minus, amp->GndIn);
    }
    auto* open = Make<TCurrentSource>(CurrentSourceKind, 0.0, "I");
    ConnectTerminals(amp->Uout, open->Plus);
    ConnectTerminals(amp->GndOut, open->Minus);
    S.T = 5e-5;
    S.GS = 1e-5;
    ASSERT_TRUE(Run());
    for (int i = 0; i < S.Points().Count(); ++i)
        EXPECT_NEAR(At(i, amp->Uout) - At(i, amp->GndOut), c.Output, NewtonSlack) << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, UnloadedTest, ::testing::ValuesIn(UnloadedCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The inverting stage with feedback: E behind 0.01 Ω and R1 into the inverting input, R2 from
// the output back to it, a load RL; the amplifier's Rin, Rout and finite K. The node
// equations, with u the input voltage and the output's source -K·u behind Rout:
//   (E - u)/R1' + (v - u)/R2 - u/Rin = 0,   (u - v)/R2 - (v + K·u)/Rout - v/RL = 0,
// R1' = R1 + 0.01. Solved by Cramer's rule; with K large v tends to -E·R2/R1.
struct TFeedbackCase {
    const char* Name;
    double K, Rin, Rout, R1, R2, RL;
};

const TFeedbackCase FeedbackCases[] = {
    {"NearlyIdeal", 1e5, 1e6, 100.0, 1e4, 1e5, 1e4},
    {"DefaultAmplifierGainTen", 1e4, 1e4, 100.0, 1e3, 1e4, 2e3},
    {"LowGainShowsItsError", 20.0, 1e4, 100.0, 1e3, 1e4, 1e3},
    {"HeavyLoadOnTheOutputResistance", 1e3, 1e5, 500.0, 2e3, 2e3, 100.0},
};

class FeedbackTest : public AmplifierTest, public ::testing::WithParamInterface<TFeedbackCase> {};

TEST_P(FeedbackTest, InvertingAmplifierMatchesItsNodeEquations)
{
    const TFeedbackCase& c = GetParam();
    const double e = 1.0;
    auto* source = Make<TVoltageSource>(VoltageSourceKind, e, "E");
    TAmplifier* amp = Amplifier(c.K);
    amp->FindParam("Rin")->Value = c.Rin;
    amp->FindParam("Rout")->Value = c.Rout;
    amp->CalculateModel();
    auto* r1 = Make<TResistor>(ResistorKind, c.R1, "R");
    auto* r2 = Make<TResistor>(ResistorKind, c.R2, "R");
    auto* load = Make<TResistor>(ResistorKind, c.RL, "R");
    ConnectTerminals(source->Plus, r1->Connector1);
    JoinNet({r1->Connector2, r2->Connector1, amp->Uin});
    JoinNet({r2->Connector2, amp->Uout, load->Connector1});
    JoinNet({source->Minus, amp->GndIn, amp->GndOut, load->Connector2});
    S.T = 5e-5;
    S.GS = 1e-5;
    ASSERT_TRUE(Run()) << S.LastFailure;

    const double g1 = 1.0 / (c.R1 + 0.01), g2 = 1.0 / c.R2, gin = 1.0 / c.Rin, gout = 1.0 / c.Rout, gl = 1.0 / c.RL;
    // a·u + b·v = e·g1, p·u + q·v = 0.
    const double a = g1 + g2 + gin, b = -g2, p = g2 - c.K * gout, q = -(g2 + gout + gl);
    const double det = a * q - b * p;
    const double u = e * g1 * q / det, v = -e * g1 * p / det;
    for (int i = 0; i < S.Points().Count(); ++i) {
        EXPECT_NEAR(At(i, amp->Uout), v, std::fabs(v) * 1e-8 + 1e-9) << i;
        EXPECT_NEAR(At(i, amp->Uin), u, std::fabs(v) * 1e-8 + 1e-9) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FeedbackTest, ::testing::ValuesIn(FeedbackCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The integrator: a sine of 1 V at 100 Hz behind 0.01 Ω and 10 kΩ into the inverting input,
// 1 µF from the output back to it, 10 kΩ of load; K = 1e5, Rin 1 MΩ, Rout 100 Ω. With q the
// capacitor's voltage from the output to the input, the two node equations leave
//   u = (E·g1 - q·(gout + gl)) / (g1 + gin + (1 + K)·gout + gl),   C·dq/dt = (g1 + gin)·u - g1·E,
// first order in q: q' = α·sin ωt - β·q, so q = α/(β² + ω²)·(β sin ωt - ω cos ωt + ω e^(-βt))
// from q = 0, and the output v = u + q; with K → ∞, v = -(1 - cos ωt)/(R·C·ω). Backward Euler
// of the capacitor at h = 10 µs stays within h·ω·max|q| = 1e-3 V of it.
TEST_F(AmplifierTest, IntegratorIntegratesItsInput)
{
    auto* source = Sine(1.0);
    const double w = 628.318530717959;
    source->FindParam("w")->Value = w;
    TAmplifier* amp = Amplifier(1e5);
    amp->FindParam("Rin")->Value = 1e6;
    amp->CalculateModel();
    auto* r = Make<TResistor>(ResistorKind, 1e4, "R");
    auto* cap = Make<TCapacitor>(CapacitorKind, 1e-6, "C");
    auto* load = Make<TResistor>(ResistorKind, 1e4, "R");
    ConnectTerminals(source->Plus, r->Connector1);
    JoinNet({r->Connector2, cap->Connector1, amp->Uin});
    JoinNet({cap->Connector2, amp->Uout, load->Connector1});
    JoinNet({source->Minus, amp->GndIn, amp->GndOut, load->Connector2});
    S.T = 0.02;
    S.GS = 1e-4;
    ASSERT_TRUE(Run()) << S.LastFailure;
    ASSERT_EQ(S.Points().Count(), 200);

    const double c = 1e-6, g1 = 1.0 / (1e4 + 0.01), gin = 1e-6, gout = 1e-2, gl = 1e-4, k = 1e5;
    const double sum = g1 + gin + (1.0 + k) * gout + gl;
    const double alpha = ((g1 + gin) * g1 / sum - g1) / c;
    const double beta = (g1 + gin) * (gout + gl) / sum / c;
    for (int i = 0; i < S.Points().Count(); ++i) {
        const double t = S.Points().Time(i);
        const double q = alpha / (beta * beta + w * w) *
                         (beta * std::sin(w * t) - w * std::cos(w * t) + w * std::exp(-beta * t));
        const double e = std::sin(w * t);
        const double u = (e * g1 - q * (gout + gl)) / sum;
        const double v = At(i, amp->Uout);
        EXPECT_NEAR(v, u + q, 1e-3) << t;
        // What an ideal amplifier would give, to the amplifier's own error of 1e-4 relative.
        EXPECT_NEAR(v, -(1.0 - std::cos(w * t)) / (1e4 * c * w), 1e-3 + 2e-5) << t;
    }
}

TEST_F(AmplifierTest, CalculationCopiesTheReferenceRowsIntoTheModelRows)
{
    TAmplifier* amp = Amplifier(3.0);
    ASSERT_EQ(amp->ParamCount, 6);
    for (const char* name : {"Rin", "Rout", "K"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(amp->ModelParam(name), nullptr);
        EXPECT_NE(amp->ModelParam(name), amp->FindParam(name));
        EXPECT_EQ(amp->ModelParam(name)->Value, amp->FindParam(name)->Value);
        EXPECT_EQ(amp->ModelParam(name)->Gain, amp->FindParam(name)->Gain);
    }
    EXPECT_EQ(amp->ModelParam("K")->Value, 3.0);
    EXPECT_EQ(amp->ModelParam("Rin")->Gain, 1); // кОм
}

// With the calculation off the run uses what was entered on the model page, and both the
// reference and the model values come back from the element's block.
TEST_F(AmplifierTest, EnteredModelValuesAreUsedAndSurviveTheSchemeFile)
{
    TAmplifier* amp = Amplifier(1.0);
    amp->AutoCalc = false;
    amp->FindParam("Rin")->Value = 20000.0;
    amp->ModelParam("Rin")->Value = 5000.0;
    amp->ModelParam("Rout")->Value = 50.0;
    amp->ModelParam("K")->Value = 7.5;
    amp->PrepareSimulation();
    EXPECT_EQ(amp->InResistance, 5000.0);
    EXPECT_EQ(amp->OutResistance, 50.0);
    EXPECT_EQ(amp->Amplification, 7.5);

    TStringList lines;
    auto* copy = Reloaded(*amp, AmplifierKind, &lines);
    EXPECT_EQ(lines.Lines, (std::vector<std::string>{"Amplifier:0,0,0,0,0,0[0]", " Rin=20000,1", " Rout=100,0", " K=1",
                                                     " Rin=5000,1", " Rout=50,0", " K=7.5"}));
    EXPECT_FALSE(copy->AutoCalc);
    EXPECT_EQ(copy->FindParam("Rin")->Value, 20000.0);
    EXPECT_EQ(copy->ModelParam("Rin")->Value, 5000.0);
    EXPECT_EQ(copy->ModelParam("Rout")->Value, 50.0);
    EXPECT_EQ(copy->ModelParam("K")->Value, 7.5);
    EXPECT_EQ(copy->FindParam("K")->Value, 1.0);
    EXPECT_EQ(Messages.Count(), 0);
}

// The dialog's model page edits the model rows, not the reference rows of the same names.
TEST_F(AmplifierTest, DialogRowsEditTheRowOfTheirOwnDefinition)
{
    TAmplifier* amp = Amplifier(1.0);
    TFocusRequest focus;
    const TParameterEditor reference(*amp, amp->RefParamDefs[2], 0, focus);
    const TParameterEditor model(*amp, amp->ModelParamDefs[2], 0, focus);
    EXPECT_EQ(reference.Param, amp->FindParam("K"));
    EXPECT_EQ(model.Param, amp->ModelParam("K"));
}

// With the calculation on only the reference rows are written, and reading recalculates.
TEST_F(AmplifierTest, CalculatedModelComesBackFromTheReferenceRows)
{
    TAmplifier* amp = Amplifier(4.0);
    TStringList lines;
    auto* copy = Reloaded(*amp, AmplifierKind, &lines);
    EXPECT_EQ(lines.Count(), 4);
    EXPECT_TRUE(copy->AutoCalc);
    EXPECT_EQ(copy->ModelParam("K")->Value, 4.0);
}

// Link lines list terminals in the order of the kind's fields: Uin, GndIn, GndOut, Uout.
TEST_F(AmplifierTest, TerminalsFollowTheOrderOfTheFields)
{
    TAmplifier* amp = Amplifier(1.0);
    ASSERT_EQ(amp->Connectors.Count(), 4);
    EXPECT_EQ(amp->Connectors[0], amp->Uin);
    EXPECT_EQ(amp->Connectors[1], amp->GndIn);
    EXPECT_EQ(amp->Connectors[2], amp->GndOut);
    EXPECT_EQ(amp->Connectors[3], amp->Uout);
    auto* r = Make<TResistor>(ResistorKind);
    ConnectTerminals(r->Connector1, amp->Uout);
    TStringList links;
    amp->SaveLinks(links);
    ASSERT_EQ(links.Count(), 1);
    EXPECT_EQ(links[0], ",,,0");
}

struct TRefusalCase {
    const char* Name;
    const char* Param;
    double Value;
};

const TRefusalCase RefusalCases[] = {
    {"ZeroInputResistance", "Rin", 0.0},
    {"ZeroOutputResistance", "Rout", 0.0},
    {"InfiniteOutputResistance", "Rout", INFINITY},
};

class AmplifierRefusalTest : public AmplifierTest, public ::testing::WithParamInterface<TRefusalCase> {};

TEST_P(AmplifierRefusalTest, StartRefusesAResistanceThatCannotDivide)
{
    const TRefusalCase& c = GetParam();
    Make<TResistor>(ResistorKind);
    TAmplifier* amp = Amplifier(1.0);
    EXPECT_EQ(Scheme.CheckBeforeRun(), "");
    amp->ModelParam(c.Param)->Value = c.Value;
    EXPECT_EQ(Scheme.CheckBeforeRun(), std::string("Операционный усилитель (элемент 1): параметр ") + c.Param +
                                           " должен быть конечным числом, не равным нулю.");
}

INSTANTIATE_TEST_SUITE_P(Cases, AmplifierRefusalTest, ::testing::ValuesIn(RefusalCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
