#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BlockRun.h"
#include "BlockTestKit.h"
#include "blocks/SignalBlocks.h"
#include "blocks/Tgisteresis.h"
#include "SchemeBuilder.h"
#include "framework/TConsumer.h"
#include "framework/TProducer.h"
#include "framework/TStatic.h"
#include "simulation/TSimulator.h"

namespace {

struct TCharacteristicCase {
    const char* ClassName;
    std::vector<TParamSetting> Params;
    double Input;
    double Expected;
};

const TCharacteristicCase CharacteristicCases[] = {
    {"TLimit", {}, 2.0, 1.0},
    {"TLimit", {}, -3.0, -1.0},
    {"TLimit", {}, 0.25, 0.25},
    // Limits given the wrong way round: above H gives H, anything else L.
    {"TLimit", {{"H", -1}, {"L", 1}}, 0.0, -1.0},
    {"TLimit", {{"H", -1}, {"L", 1}}, -2.0, 1.0},
    // The zone is closed, and outside it the input passes unchanged.
    {"TDeadBand", {}, -1.0, 0.0},
    {"TDeadBand", {}, 0.5, 0.0},
    {"TDeadBand", {}, 1.5, 1.5},
    {"TDeadBand", {}, -1.25, -1.25},
    {"TRelay", {}, 0.0, 1.0},
    {"TRelay", {}, -1e-12, -1.0},
    {"TRelay", {{"H", 5}, {"L", 2}}, 3.0, 5.0},
    {"TDeadLimit", {}, 0.9, 0.0},
    {"TDeadLimit", {}, 1.2, 1.0},
    {"TDeadLimit", {}, -3.0, -1.0},
    {"TDeadLimit", {{"hl", 5}}, 2.0, 2.0},
    {"TDeadLimit", {{"ld", -0.2}, {"rd", 0.2}, {"ll", -0.3}}, -0.5, -0.3},
    {"TDeadLimit", {{"ld", -0.2}, {"rd", 0.2}, {"ll", -0.3}}, -0.25, -0.25},
};

TEST(NonlinearityTest, CharacteristicsMapTheirInput)
{
    for (const TCharacteristicCase& c : CharacteristicCases) {
        SCOPED_TRACE(std::string(c.ClassName) + " at " + std::to_string(c.Input));
        ExpectOutputOfRows(
            c.ClassName, [&](TStatic& block) { SetParams(block, c.Params); }, {c.Input}, c.Expected, 1e-12);
    }
}

// The hysteresis block behind another block, stepped as a run steps it: the step's
// evaluations, the solution's decision, the step solved again when it switched, acceptance.
class HysteresisTest : public TStaticBlockTest<TGisteresis, GisteresisKind> {
protected:
    // The output of the step whose solution puts x on the input.
    double Step(double time, double x)
    {
        const double before = At(time, x);
        const bool again = block->StepSolved();
        const double y = At(time, x);
        // Only a switching asks for the step again, and the level then changed.
        EXPECT_EQ(again, y != before) << "x = " << x;
        // Once switched within a step, the relay holds: the solving ends.
        EXPECT_FALSE(block->StepSolved()) << "x = " << x;
        EXPECT_EQ(At(time, x), y) << "x = " << x;
        block->StepAccepted();
        return y;
    }
    std::vector<double> Follow(const std::vector<double>& inputs)
    {
        std::vector<double> outputs;
        double time = 0.0;
        for (double x : inputs) {
            outputs.push_back(Step(time, x));
            time += 0.01;
        }
        return outputs;
    }
};

TEST_F(HysteresisTest, SwitchesOnAboveTheUpperAndOffAtTheLowerThreshold)
{
    block->PrepareSimulation();
    EXPECT_EQ(Follow({-2, 0, 1, 1.0001, 0, -0.9999, -1, 0, 2}),
              (std::vector<double>{-1, -1, -1, 1, 1, 1, -1, -1, 1}));
}

TEST_F(HysteresisTest, AnInvertingRelayRemembersItsState)
{
    // Its upper level lies below the lower one; whether it is on is no guess from the output.
    SetParam(*block, "H_y", -1.0);
    SetParam(*block, "L_y", 1.0);
    block->PrepareSimulation();
    EXPECT_EQ(Follow({2, 0, -2, 0, 2}), (std::vector<double>{-1, -1, 1, 1, -1}));
}

TEST_F(HysteresisTest, LevelsCloserThanAnyToleranceStillLatch)
{
    SetParam(*block, "H_y", 1.0);
    SetParam(*block, "L_y", 1.0 - 1e-9);
    block->PrepareSimulation();
    EXPECT_EQ(Follow({2, 0, -2}), (std::vector<double>{1.0, 1.0, 1.0 - 1e-9}));
    EXPECT_FALSE(block->SwitchedOn);
}

// Newton's iterates and Jacobian columns put any input on the relay; none of them moves it.
// Switched on, an input that a step's iterate takes below the lower threshold while its
// solution stays above keeps it on, as the solution of exp's step from e to 1 does.
TEST_F(HysteresisTest, NoIterateSwitchesTheRelay)
{
    SetParam(*block, "H_x", 2.0);
    SetParam(*block, "L_x", 0.5);
    block->PrepareSimulation();
    EXPECT_EQ(Step(0.0, 2.718), 1.0);
    for (double iterate : {0.0, -5.0, 0.5, 100.0})
        EXPECT_EQ(At(0.001, iterate), 1.0) << iterate;
    EXPECT_EQ(Step(0.001, 1.0), 1.0);
    EXPECT_TRUE(block->SwitchedOn);
    for (double iterate : {3.0, 0.0})
        EXPECT_EQ(At(0.002, iterate), 1.0) << iterate;
    EXPECT_EQ(Step(0.002, 0.5), -1.0);
    EXPECT_EQ(At(0.003, 5.0), -1.0);
}

TEST_F(HysteresisTest, TheDumpBeforeTheRunChangesNoState)
{
    // With both thresholds below 0 the dump's input 0 would switch the block on.
    SetParam(*block, "H_x", -0.5);
    SetParam(*block, "L_x", -2.0);
    block->PrepareSimulation();
    EXPECT_EQ(At(-1.0, 0.0), -1.0);
    EXPECT_FALSE(block->SwitchedOn);
    EXPECT_EQ(block->LastOutput, -1.0);
    EXPECT_EQ(Step(0.0, -1.0), -1.0);
}

TEST_F(HysteresisTest, EveryRunStartsSwitchedOff)
{
    block->PrepareSimulation();
    EXPECT_EQ(Step(0.0, 2.0), 1.0);
    EXPECT_TRUE(block->SwitchedOn);
    block->PrepareSimulation();
    EXPECT_FALSE(block->SwitchedOn);
    EXPECT_EQ(block->LastOutput, -1.0);
    EXPECT_EQ(Step(0.0, 0.0), -1.0);
}

TEST_F(HysteresisTest, CrossedThresholdsAreRefusedBeforeTheRun)
{
    SetParam(*block, "L_x", 0.5);
    SetParam(*block, "H_x", 0.5);
    EXPECT_EQ(CheckSignalBlocksBeforeRun(scheme), "");
    SetParam(*block, "L_x", 0.6);
    EXPECT_EQ(CheckSignalBlocksBeforeRun(scheme), "Гистерезиз (элемент 1): нижний предел по X больше верхнего.");
}

TEST(HysteresisRunTest, SineSwitchesTheRelayWhereItCrossesTheThresholds)
{
    TScheme scheme;
    TBlockRun run(scheme);
    auto* relay = Make<TGisteresis>(scheme, "TGisteresis");
    SetParam(*relay, "H_x", 0.5);
    SetParam(*relay, "L_x", -0.5);
    LinkToPlotter(scheme, {Make<TProducer>(scheme, "TSinusoid"), relay});
    std::vector<double> switches;
    bool on = false;
    scheme.Simulator().PauseHook = [&] {
        if (relay->SwitchedOn != on) {
            on = relay->SwitchedOn;
            switches.push_back(scheme.Simulator().ModelTime);
        }
    };
    ASSERT_TRUE(run.Run(1.0));
    // sin 2πt rises above 0.5 after t = 1/12 and falls to -0.5 at 7/12: the first steps of
    // 1e-5 beyond them are 8334 and 58334.
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_NEAR(switches[0], 0.08334, 1e-9);
    EXPECT_NEAR(switches[1], 0.58334, 1e-9);
    struct Point {
        int Index;
        double Output;
    };
    for (const Point p : {Point{8, -1}, Point{9, 1}, Point{50, 1}, Point{58, 1}, Point{59, -1}, Point{99, -1}}) {
        SCOPED_TRACE(p.Index);
        EXPECT_NEAR(run.Consumer(p.Index), p.Output, 1e-8);
    }
}

} // namespace
