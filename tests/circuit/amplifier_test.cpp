#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ElementBlock.h"
#include "CircuitRun.h"
#include "circuit/Tamplifier.h"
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
// The output EMF is refreshed once per step from the previous step's input, so step 0 still
// reads 0 and every later step the full value.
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
    EXPECT_NEAR(At(0, amp->Uout) - At(0, amp->GndOut), 0.0, 1e-12);
    for (int i = 1; i < S.Points().Count(); ++i) {
        EXPECT_NEAR(At(i, amp->Uout) - At(i, amp->GndOut), -4.999995, NewtonSlack) << i;
        EXPECT_NEAR(At(i, amp->Uin) - At(i, amp->GndIn), 10000.0 / 10000.01, NewtonSlack) << i;
    }
}

struct TUnloadedCase {
    const char* Name;
    bool InputDriven;
    double Before, After; // output at step 0 and from step 1 on
};

// Unloaded (a 0 A source on Uout only gives its net a second terminal): -K·u, one step late;
// free input terminals give u = 0.
const TUnloadedCase UnloadedCases[] = {
    {"GainOneInvertsOneStepLate", true, 0.0, -1.0 * 10000.0 / 10000.01},
    {"FreeInputGivesNothing", false, 0.0, 0.0},
};

class UnloadedTest : public AmplifierTest, public ::testing::WithParamInterface<TUnloadedCase> {};

TEST_P(UnloadedTest, OutputIsMinusKTimesThePreviousInput)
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
    EXPECT_NEAR(At(0, amp->Uout) - At(0, amp->GndOut), c.Before, NewtonSlack);
    for (int i = 1; i < S.Points().Count(); ++i)
        EXPECT_NEAR(At(i, amp->Uout) - At(i, amp->GndOut), c.After, NewtonSlack) << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, UnloadedTest, ::testing::ValuesIn(UnloadedCases),
                         [](const auto& info) { return std::string(info.param.Name); });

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
