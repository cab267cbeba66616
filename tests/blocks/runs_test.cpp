#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "BlockRun.h"
#include "BlockTestKit.h"
#include "blocks/SignalBlocks.h"
#include "blocks/Tgpsp.h"
#include "blocks/Tsummingjunction.h"
#include "blocks/Ttransferfunction.h"
#include "SchemeBuilder.h"
#include "framework/TConsumer.h"
#include "framework/TDynamic.h"
#include "framework/TProducer.h"
#include "framework/TStatic.h"
#include "simulation/TSimulator.h"

namespace {

// Runs end just after step 50000, whose point is the one recorded at t = 0.5 (the times
// accumulate, so it carries 0.5000000000003593).
constexpr double Duration = 0.50001;
constexpr int HalfSecond = 50;
// The outputs are solved by Newton iteration, which stops once every residual is below
// the accuracy TNC (1e-6 by default): a recorded output lies that close to the state.
constexpr double Accuracy = 1e-6;

class BlockRunTest : public ::testing::Test {
public:
    TScheme scheme;
    TBlockRun run{scheme};

    template <class T>
    T* Block(const char* className, std::vector<std::pair<const char*, double>> params = {})
    {
        T* block = Make<T>(scheme, className);
        EXPECT_NE(block, nullptr) << className;
        for (const auto& [name, value] : params)
            SetParam(*block, name, value);
        return block;
    }

    TConsumer* Plotter() { return Block<TConsumer>("TPlotter"); }

    double AtHalfSecond()
    {
        EXPECT_GT(run.Points(), HalfSecond);
        EXPECT_NEAR(run.Time(HalfSecond), 0.5000000000003593, 1e-15);
        return run.Consumer(HalfSecond);
    }
};

struct TResponseCase {
    const char* Name;
    std::function<TProducer*(BlockRunTest&)> Source;
    std::vector<double> Num, Den;
    double Euler;     // the explicit Euler recursion worked step by step
    double Analytic;  // the exact response
    double K = 1.0;
    std::vector<double> IC = {};
};

// Test names and listings show the case's name, not the bytes of the struct.
void PrintTo(const TResponseCase& c, std::ostream* os)
{
    *os << c.Name;
}

TMatrix<double> Column(const std::vector<double>& values)
{
    TMatrix<double> v(static_cast<int>(values.size()), 1);
    for (std::size_t i = 0; i < values.size(); ++i)
        v(static_cast<int>(i)) = values[i];
    return v;
}

class ResponseTest : public BlockRunTest, public ::testing::WithParamInterface<TResponseCase> {};

TEST_P(ResponseTest, TransferFunctionFollowsTheAnalyticResponse)
{
    const TResponseCase& c = GetParam();
    TProducer* source = c.Source(*this);
    auto* tf = Block<TTransferFunction>("TTransferFunction");
    tf->K = c.K;
    tf->Num = Column(c.Num);
    tf->Den = Column(c.Den);
    tf->IC = Column(c.IC);
    TConsumer* plotter = Plotter();
    LinkPins(source->Output, tf->Input);
    LinkPins(tf->Output, plotter->Input);
    ASSERT_TRUE(run.Run(Duration));
    const double y = AtHalfSecond();
    EXPECT_NEAR(y, c.Euler, Accuracy);
    // Euler's error over half a second at h = 1e-5 is a few millionths of the value.
    EXPECT_NEAR(y, c.Analytic, 2e-5 * std::max(1.0, std::fabs(c.Analytic)));
}

// y = 1 - e^-t; 1 - e^-t (1 + t); (sin t - cos t + e^-t)/2; e^-t; 15 - 9 e^(-t/2);
// 0.4; 0.5 e^(-t/2) at t = 0.5. Each Euler step scales the state by (1 - h/tau), and the
// point of step k shows the state after k + 1 steps: 1 - (1 - 1e-5)^50001 = 0.39347692.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ResponseTest,
    ::testing::Values(
        TResponseCase{"StepFirstOrder", [](BlockRunTest& t) { return t.Block<TProducer>("TStep"); }, {1}, {1, 1},
                      0.39347692, 0.39346934},
        TResponseCase{"StepSecondOrder", [](BlockRunTest& t) { return t.Block<TProducer>("TStep"); }, {1}, {1, 2, 1},
                      0.09020628, 0.09020401},
        // The leading zero of a denominator read from a file changes nothing.
        TResponseCase{"StepLeadingZero", [](BlockRunTest& t) { return t.Block<TProducer>("TStep"); }, {1},
                      {0, 1, 1}, 0.39347692, 0.39346934},
        TResponseCase{"SineFirstOrder",
                      [](BlockRunTest& t) { return t.Block<TProducer>("TSinusoid", {{"w", 1.0}}); }, {1}, {1, 1},
                      0.10418913, 0.10418682},
        // Numerator as long as the denominator: the step passes straight through at once.
        TResponseCase{"StepFeedThrough", [](BlockRunTest& t) { return t.Block<TProducer>("TStep"); }, {1, 0},
                      {1, 1}, 0.60652308, 0.60653066},
        // The gain and a leading coefficient other than 1: 3 (4s + 5)/(2s + 1).
        TResponseCase{"StepGainAndFeedThrough", [](BlockRunTest& t) { return t.Block<TProducer>("TStep"); },
                      {4, 5}, {2, 1}, 7.99083238, 7.99079295, 3.0},
        // Order 0: a plain gain of 2/5.
        TResponseCase{"StepOrderZero", [](BlockRunTest& t) { return t.Block<TProducer>("TStep"); }, {2}, {5},
                      0.4, 0.4},
        // No input: the initial state decays, seen through C = K/a_0 = 0.5.
        TResponseCase{"InitialStateDecays",
                      [](BlockRunTest& t) { return t.Block<TProducer>("TStep", {{"h", 0.0}}); }, {1}, {2, 1},
                      0.38939820, 0.38940039, 1.0, {1.0}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BlockRunTest, IntegratorOfAOneHertzSine)
{
    auto* sine = Block<TProducer>("TSinusoid");
    auto* integrator = Block<TDynamic>("TIntegrator");
    TConsumer* plotter = Plotter();
    LinkPins(sine->Output, integrator->Input);
    LinkPins(integrator->Output, plotter->Input);
    ASSERT_TRUE(run.Run(Duration));
    // (1 - cos 2πt)/2π
    EXPECT_NEAR(AtHalfSecond(), 1.0 / M_PI, 2e-5);
    EXPECT_NEAR(AtHalfSecond(), 0.31830989, Accuracy);
}

TEST_F(BlockRunTest, IntegratorStartsFromItsInitialCondition)
{
    struct Case {
        const char* Name;
        bool ThroughGain;
        bool Linked;
        double AtZero;
        double AtHalf;
    };
    // The state is advanced before the outputs are solved, so a step straight in shows at
    // once: 0.5 + (k + 1)·h after step k. Through a static block the input is the one
    // solved in the step before, one step late.
    const Case cases[] = {
        {"direct", false, true, 0.50001, 1.00001},
        {"through a gain", true, true, 0.5, 1.0},
        {"unconnected", false, false, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TScheme local;
        TBlockRun localRun(local);
        auto* step = Make<TProducer>(local, "TStep");
        auto* integrator = Make<TDynamic>(local, "TIntegrator");
        SetParam(*integrator, "IC", 0.5);
        auto* plotter = Make<TConsumer>(local, "TPlotter");
        if (c.ThroughGain) {
            auto* gain = Make<TStatic>(local, "TGain");
            LinkPins(step->Output, gain->Input);
            LinkPins(gain->Output, integrator->Input);
        } else if (c.Linked) {
            LinkPins(step->Output, integrator->Input);
        }
        LinkPins(integrator->Output, plotter->Input);
        ASSERT_TRUE(localRun.Run(Duration));
        EXPECT_NEAR(localRun.Consumer(0), c.AtZero, Accuracy);
        EXPECT_NEAR(localRun.Consumer(HalfSecond), c.AtHalf, Accuracy);
    }
}

TEST_F(BlockRunTest, JunctionsCombineTheirInputsAndFreeOnesReadZero)
{
    struct Case {
        const char* ClassName;
        std::vector<double> Inputs;  // NAN: the input is left free
        double Expected;
    };
    const Case cases[] = {
        {"TSummingJunction", {1, 2, 3}, 6},
        {"TSummingJunction", {1, 2, NAN}, 3},
        {"TMultiplyingJunction", {2, 3, 4}, 24},
        {"TMultiplyingJunction", {2, NAN}, 0},
        {"TDivideningJunction", {1, 0}, 1000},
        {"TDivideningJunction", {6, 3}, 1.9993335554815062},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ClassName + std::string(" ") + std::to_string(c.Expected));
        TScheme local;
        TBlockRun localRun(local);
        // A static block before the tested one owns the first rows of the static inputs.
        auto* first = Make<TProducer>(local, "TConst");
        SetParam(*first, "K", 99.0);
        auto* gain = Make<TStatic>(local, "TGain");
        LinkPins(first->Output, gain->Input);
        auto* block = Make<TStatic>(local, c.ClassName);
        while (block->InfoInputs.Count() < static_cast<int>(c.Inputs.size()))
            block->AddInput();
        for (std::size_t j = 0; j < c.Inputs.size(); ++j) {
            if (std::isnan(c.Inputs[j]))
                continue;
            auto* source = Make<TProducer>(local, "TConst");
            SetParam(*source, "K", c.Inputs[j]);
            LinkPins(source->Output, block->InfoInputs[static_cast<int>(j)]);
        }
        auto* plotter = Make<TConsumer>(local, "TPlotter");
        LinkPins(block->Output, plotter->Input);
        ASSERT_TRUE(localRun.Run(0.001));
        EXPECT_NEAR(localRun.Consumer(0), c.Expected, Accuracy);
    }
}

TEST_F(BlockRunTest, ADivisorThatCancelsTheBiasEndsTheRunAsAFailure)
{
    // -0.001 + 0.001 is exactly 0: the quotient has no finite value.
    auto* dividend = Block<TProducer>("TConst", {{"K", 1.0}});
    auto* divisor = Block<TProducer>("TConst", {{"K", -0.001}});
    auto* divider = Block<TStatic>("TDivideningJunction");
    TConsumer* plotter = Plotter();
    LinkPins(dividend->Output, divider->Input);
    LinkPins(divisor->Output, divider->InfoInputs[1]);
    LinkPins(divider->Output, plotter->Input);
    EXPECT_FALSE(run.Run(0.01));
    EXPECT_FALSE(scheme.Simulator().LastFailure.empty());
}

TEST_F(BlockRunTest, RandomStaircaseStaysWithinItsLimitsFromTheFirstPoint)
{
    scheme.SeedSource = [] { return std::uint64_t{99}; };
    // The limits given the wrong way round, a period longer than a second: the first
    // period already holds a value between them.
    auto* gpsp = Block<TProducer>("TGPSP", {{"max", 2.0}, {"min", 3.0}, {"T1", 2000.0}});
    TConsumer* plotter = Plotter();
    LinkPins(gpsp->Output, plotter->Input);
    ASSERT_TRUE(run.Run(0.05));
    const double first = run.Consumer(0);
    EXPECT_GE(first, 2.0);
    EXPECT_LE(first, 3.0);
    for (int i = 1; i < run.Points(); ++i)
        EXPECT_EQ(run.Consumer(i), first);
}

TEST_F(BlockRunTest, BlocksThatCannotRunAreNamedBeforeTheRun)
{
    Block<TProducer>("TStep");
    EXPECT_EQ(CheckSignalBlocksBeforeRun(scheme), "");
    auto* tf = Block<TTransferFunction>("TTransferFunction");
    tf->Den = Column({0, 0});
    auto* gpsp = Block<TProducer>("TGPSP", {{"T1", 0.0}});
    EXPECT_EQ(CheckSignalBlocksBeforeRun(scheme), tf->CheckBeforeRun());
    tf->Den = Column({1, 1});
    EXPECT_EQ(CheckSignalBlocksBeforeRun(scheme), static_cast<TGPSP*>(gpsp)->CheckBeforeRun());
    SetParam(*gpsp, "T1", 1.0);
    EXPECT_EQ(CheckSignalBlocksBeforeRun(scheme), "");
}

} // namespace
