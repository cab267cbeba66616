#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "BlockRun.h"
#include "BlockTestKit.h"
#include "SchemeBuilder.h"
#include "framework/TConsumer.h"
#include "framework/TProducer.h"
#include "framework/TStatic.h"
#include "simulation/TSimulator.h"

namespace {

struct TFunctionCase {
    const char* ClassName;
    double Input;
    double Expected;
};

// The library's values, printed to 17 digits.
const TFunctionCase FunctionCases[] = {
    {"TAbs", -2.0, 2.0},
    {"TAbs", 0.5, 0.5},
    {"TSInv", 3.0, -3.0},
    // The zero band of the reciprocal is open.
    {"TSVer", 1e-7, 1e7},
    {"TSVer", -1e-7, -1e7},
    {"TSVer", 5e-8, 0.0},
    {"TSVer", 4.0, 0.25},
    {"TSSign", 0.0, 0.0},
    {"TSSign", -3.0, -1.0},
    {"TSSign", 1e-300, 1.0},
    {"Tssin", M_PI / 2, 1.0},
    {"TScos", 0.0, 1.0},
    {"TStan", M_PI / 4, 0.9999999999999999},
    {"TSasin", 1.0, 1.5707963267948966},
    {"TSacos", -1.0, 3.141592653589793},
    {"TSatan", 1.0, 0.7853981633974483},
    {"TSsinh", 1.0, 1.1752011936438014},
    {"TScosh", 1.0, 1.5430806348152437},
    {"TStanh", 1.0, 0.7615941559557649},
    {"TSexp", 1.0, 2.718281828459045},
    {"TSln", M_E, 1.0},
    {"TSlg", 1000.0, 3.0},
    {"TSsqrt", 2.0, 1.4142135623730951},
};

TEST(FunctionBlockTest, ApplyTheirFunctionToTheirOwnInputRow)
{
    for (const TFunctionCase& c : FunctionCases) {
        SCOPED_TRACE(std::string(c.ClassName) + " of " + std::to_string(c.Input));
        ExpectOutputOfRows(
            c.ClassName, [](TStatic& block) { EXPECT_EQ(block.RefParamDefs, nullptr); }, {c.Input}, c.Expected, 1e-15);
    }
}

class FunctionRunTest : public ::testing::Test {
protected:
    TScheme scheme;
    TBlockRun run{scheme};
};

TEST_F(FunctionRunTest, AValueOutsideTheDomainEndsTheRunNamingTheBlock)
{
    struct Case {
        const char* ClassName;
        const char* Name;
        double Input;
    };
    const Case cases[] = {
        {"TSln", "Sln", 0.0},       {"TSlg", "Slg", -2.0},       {"TSsqrt", "Ssqrt", -1.0},
        {"TSasin", "Sasin", 1.5},   {"TSacos", "Sacos", -1.5},   {"TSexp", "Sexp", 710.0},
        {"TSsinh", "Ssinh", -711.0}, {"TScosh", "Scosh", 711.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ClassName);
        TScheme local;
        TBlockRun localRun(local);
        auto* constant = Make<TProducer>(local, "TConst");
        SetParam(*constant, "K", c.Input);
        LinkToPlotter(local, {constant, Make<TStatic>(local, c.ClassName)});
        EXPECT_FALSE(localRun.Run(1.0));
        const std::string& failure = local.Simulator().LastFailure;
        EXPECT_EQ(failure.rfind("Моделирование прервано при t = 0: ", 0), 0u) << failure;
        EXPECT_NE(failure.find(std::string(c.Name) + " (элемент 1)"), std::string::npos) << failure;
        EXPECT_EQ(localRun.Points(), 0);
        EXPECT_EQ(localRun.ViewerStarts(), 1);
    }
}

TEST_F(FunctionRunTest, TheDumpsInfiniteLogarithmEndsNothing)
{
    // The dump reads the logarithm of the static input 0; the run then reads ln 2.
    auto* constant = Make<TProducer>(scheme, "TConst");
    SetParam(*constant, "K", 2.0);
    LinkToPlotter(scheme, {constant, Make<TStatic>(scheme, "TSln")});
    ASSERT_TRUE(run.Run(1.0));
    ASSERT_EQ(run.Points(), 100);
    for (int i = 0; i < run.Points(); ++i)
        EXPECT_NEAR(run.Consumer(i), 0.6931471805599453, 1e-8) << i;
    EXPECT_TRUE(std::filesystem::exists("debug.txt"));
}

TEST_F(FunctionRunTest, AFunctionFedByAnotherStaticBlockStartsFromThatBlocksValue)
{
    // Every output starts a step at 0, and ln 0 is not finite: the step starts instead from
    // the outputs in the order of their links, whatever order the blocks were made in.
    auto* ln = Make<TStatic>(scheme, "TSln");
    auto* gain = Make<TStatic>(scheme, "TGain");
    auto* constant = Make<TProducer>(scheme, "TConst");
    SetParam(*constant, "K", 2.0);
    SetParam(*gain, "K", 1.5);
    LinkToPlotter(scheme, {constant, gain, ln});
    ASSERT_TRUE(run.Run(1.0)) << scheme.Simulator().LastFailure;
    ASSERT_EQ(run.Points(), 100);
    for (int i = 0; i < run.Points(); ++i)
        EXPECT_NEAR(run.Consumer(i), 1.0986122886681098, 1e-8) << i;
}

TEST_F(FunctionRunTest, ASineBeyondTheArcsineDomainEndsTheRunWhereItCrossesOne)
{
    auto* sine = Make<TProducer>(scheme, "TSinusoid");
    SetParam(*sine, "A", 2.0);
    LinkToPlotter(scheme, {sine, Make<TStatic>(scheme, "TSasin")});
    EXPECT_FALSE(run.Run(1.0));
    // 2 sin 2πt exceeds 1 after t = 1/12: step 8334, at the accumulated time.
    const std::string& failure = scheme.Simulator().LastFailure;
    EXPECT_EQ(failure.rfind("Моделирование прервано при t = 0.0833400000000004: ", 0), 0u) << failure;
    EXPECT_NE(failure.find("Sasin (элемент 1)"), std::string::npos) << failure;
    ASSERT_EQ(run.Points(), 9);
    // asin(2 sin 2πt) at t = 0.05 and 0.08, times that carry the sum of the steps.
    EXPECT_NEAR(run.Consumer(5), 0.6662394324925858, 1e-8);
    EXPECT_NEAR(run.Consumer(8), 1.2998100185130723, 1e-8);
    EXPECT_EQ(run.ViewerStarts(), 1);
}

} // namespace
