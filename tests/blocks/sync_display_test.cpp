#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "BlockRun.h"
#include "BlockTestKit.h"
#include "blocks/TBlockLabel.h"
#include "blocks/TBlockShape.h"
#include "blocks/Tdisplay.h"
#include "blocks/Tsyncgpn.h"
#include "SchemeBuilder.h"
#include "framework/TConsumer.h"
#include "framework/TProducer.h"
#include "framework/TStatic.h"
#include "simulation/TSimulator.h"

namespace {

std::string ReadWhole(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using SyncSawtoothTest = TStaticBlockTest<TSyncGPN, SyncGPNKind>;

TEST_F(SyncSawtoothTest, RisesWithItsSlopeAndRestartsWhereTheInputCrossesZeroUpward)
{
    block->PrepareSimulation();
    struct Step {
        double Time, Input, Output;
    };
    const Step steps[] = {
        {0.0, 0.0, 0.0},   // the input starts at 0: no restart at the start
        {0.1, -1.0, 0.1},
        {0.2, 0.0, 0.0},   // 0 after a negative input counts as a crossing
        {0.3, 1.0, 0.1},
        {0.3, -5.0, 0.1},  // a later evaluation at the same time changes nothing
        {0.4, -1.0, 0.2},
        {0.5, 0.5, 0.0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.Time) + " " + std::to_string(s.Input));
        EXPECT_NEAR(At(s.Time, s.Input), s.Output, 1e-12);
    }
}

TEST_F(SyncSawtoothTest, SlopeInMillivoltsPerSecond)
{
    const TParameter* kr = block->FindParam("Kr");
    ASSERT_NE(kr, nullptr);
    EXPECT_STREQ(kr->Def->Units[kr->Gain].Prefix, "В/с");
    SetParam(*block, "Kr", 5 * kr->Def->Units[0].Factor);
    block->PrepareSimulation();
    EXPECT_NEAR(At(2.0, 1.0), 0.01, 1e-12);
}

TEST_F(SyncSawtoothTest, TheDumpChangesNothing)
{
    block->PrepareSimulation();
    EXPECT_EQ(At(-1.0, -5.0), 0.0);
    EXPECT_EQ(block->PrevTime, -1.0);
    EXPECT_EQ(block->PrevInput, 0.0);
    EXPECT_EQ(At(0.0, 1.0), 0.0);
    EXPECT_NEAR(At(0.5, 1.0), 0.5, 1e-12);
}

TEST(SyncSawtoothRunTest, ASineRestartsTheRampOncePerPeriod)
{
    TScheme scheme;
    TBlockRun run(scheme);
    auto* ramp = Make<TSyncGPN>(scheme, "TSyncGPN");
    LinkToPlotter(scheme, {Make<TProducer>(scheme, "TSinusoid"), ramp});
    std::vector<double> restarts;
    scheme.Simulator().PauseHook = [&] {
        if (ramp->StartTime != (restarts.empty() ? 0.0 : restarts.back()))
            restarts.push_back(ramp->StartTime);
    };
    ASSERT_TRUE(run.Run(2.0));
    // The sine starts at 0 and the accumulated time of step 100000 falls just short of 1 s,
    // where the sine is still below 0: the ramp restarts at step 100001.
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_NEAR(restarts[0], 1.00001, 1e-9);
    EXPECT_NEAR(run.Consumer(50), 0.5000000000003593, 1e-8);
    EXPECT_NEAR(run.Consumer(99), 0.9900099999981292, 1e-8);
    EXPECT_NEAR(run.Consumer(100), 0.0, 1e-8);
    EXPECT_NEAR(run.Consumer(150), 0.49999000000327554, 1e-8);
    // Each run starts from a fresh state.
    const std::string first = ReadWhole("graf.dat");
    scheme.Simulator().PauseHook = nullptr;
    ASSERT_TRUE(run.Run(2.0));
    EXPECT_EQ(ReadWhole("graf.dat"), first);
    EXPECT_FALSE(first.empty());
}

TEST(DisplayTest, RecordsItsInputLikeAGraphReceiver)
{
    TScheme scheme;
    TBlockRun run(scheme);
    auto* constant = Make<TProducer>(scheme, "TConst");
    SetParam(*constant, "K", 2.0);
    auto* display = Make<TDisplay>(scheme, "TDisplay");
    ASSERT_NE(display, nullptr);
    LinkPins(constant->Output, display->Input);
    ASSERT_TRUE(run.Run(1.0));
    const std::string grp = ReadWhole("graf.grp");
    // One curve, 100 points, the graph step 0.01 as a float: all little-endian.
    ASSERT_EQ(grp.size(), 12u + 8u * 100u);
    EXPECT_EQ(grp.substr(0, 12), std::string("\x01\x00\x00\x00\x64\x00\x00\x00\x0a\xd7\x23\x3c", 12));
    for (int i = 0; i < run.Points(); ++i)
        EXPECT_NEAR(run.Consumer(i), 2.0, 1e-12) << i;
    EXPECT_EQ(run.ViewerStarts(), 1);
    EXPECT_EQ(display->DisplayLabel->Caption(), "Дисплей");
}

TEST(DisplayTest, APressOnTheFrameOrTheLabelSelectsAndTheFrameShowsIt)
{
    for (const char* child : {"RectShape", "DisplayLabel"}) {
        SCOPED_TRACE(child);
        TScheme scheme;
        auto* display = Make<TDisplay>(scheme, "TDisplay");
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->RefParamDefs, nullptr);
        EXPECT_EQ(display->RectShape->Pen(), (TPen{clBlack, 1}));
        TControl* pressed = display->RectShape;
        if (std::string(child) == "DisplayLabel")
            pressed = display->DisplayLabel;
        // Shift and a press toggle the selection of the element the press reaches.
        pressed->MouseDown(mbLeft, ssShift | ssLeft, 2, 2);
        pressed->MouseUp(mbLeft, ssShift, 2, 2);
        EXPECT_TRUE(display->Selected);
        EXPECT_EQ(display->RectShape->Pen(), (TPen{clRed, 2}));
        display->SetSelected(false);
        EXPECT_EQ(display->RectShape->Pen(), (TPen{clBlack, 1}));
        EXPECT_EQ(display->DisplayLabel->Caption(), "Дисплей");
    }
}

} // namespace
