#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <sys/stat.h>

#include "NetBuilder.h"
#include "SimFixtures.h"
#include "SimulatorFixture.h"
#include "TTempFolder.h"
#include "SchemeBuilder.h"
#include "framework/TConnector.h"
#include "framework/TScheme.h"
#include "platform/Numbers.h"
#include "platform/RecordingMessages.h"
#include "simulation/TSimulator.h"

namespace {

class RunTest : public TSimulatorFixture {
protected:
    // The point values of graf.dat are rounded; these come from the store itself.
    double Potential(int point, TConnector* terminal) const
    {
        const TEquationCounts& n = S.Counts();
        return S.Points().Values(point)[n.nd + n.ns + terminal->GetNodeID()];
    }
};

std::uint32_t Word(const std::string& bytes, std::size_t offset)
{
    std::uint32_t v = 0;
    for (int b = 3; b >= 0; --b)
        v = (v << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(b)]);
    return v;
}

float FloatAt(const std::string& bytes, std::size_t offset)
{
    const std::uint32_t w = Word(bytes, offset);
    float f;
    std::memcpy(&f, &w, sizeof f);
    return f;
}

// A source branch (G 1 S, E 10 V from the ground net to the top net) into a 9 Ω branch.
struct TDividerCase {
    const char* Name;
    bool ResistorReversed;
};
// Test names show the case, not its bytes.
void PrintTo(const TDividerCase& c, std::ostream* os) { *os << c.Name; }

class DividerTest : public RunTest, public ::testing::WithParamInterface<TDividerCase> {};

TEST_P(DividerTest, OneNewtonUpdateOnTheFirstStepOnly)
{
    auto* source = Make<TFixedBranch>(Scheme, FixedBranchKind, 0, 0);
    auto* load = Make<TFixedBranch>(Scheme, FixedBranchKind, 200, 100);
    source->Set(1.0, 10.0, 0.0);
    load->Set(1.0 / 9.0, 0.0, 0.0);
    TConnector* loadTop = GetParam().ResistorReversed ? load->Connector2 : load->Connector1;
    TConnector* loadBottom = GetParam().ResistorReversed ? load->Connector1 : load->Connector2;
    JoinNet({source->Connector2, loadTop});
    // Made last, so it is the highest node number: the reference.
    JoinNet({source->Connector1, loadBottom});
    S.T = 1e-3;
    S.GS = 1e-4;
    ASSERT_TRUE(Run());
    ASSERT_EQ(S.Counts().nn, 1);
    // One Newton update with the forward-difference Jacobian, as worked through by hand.
    EXPECT_EQ(S.GetNodePotential(source->Connector2->GetNodeID()), 8.999999974761181);
    EXPECT_EQ(S.GetNodePotential(source->Connector1->GetNodeID()), 0.0);
    EXPECT_EQ(S.Statistics().Steps, 100);
    EXPECT_EQ(S.Statistics().Jacobians, 1);
    EXPECT_EQ(S.Statistics().NewtonIterations, 101);
    EXPECT_EQ(S.PublishedNodePotential(0), 8.999999974761181);
    EXPECT_EQ(S.PublishedModelTime(), S.ModelTime);
}

INSTANTIATE_TEST_SUITE_P(Cases, DividerTest,
                         ::testing::Values(TDividerCase{"AsDrawn", false}, TDividerCase{"ResistorReversed", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// 10 V through 1 kΩ into 1 µF with the companion capacitor: phi_n = 10·(1 - 1.01^-(n+1)).
TEST_F(RunTest, CompanionCapacitorChargesAsTheDifferenceEquationSays)
{
    TCompanionCapacitor* cap = ChargingCapacitor(Scheme);
    S.T = 0.002;
    S.GS = 1e-4;
    ASSERT_TRUE(Run());
    ASSERT_EQ(S.Points().Count(), 20);
    EXPECT_NEAR(Potential(0, cap->Connector1), 0.0990099, 1e-7);
    EXPECT_NEAR(S.Points().Time(10), 1e-3, 1e-12);
    EXPECT_NEAR(Potential(10, cap->Connector1), 10.0 * (1.0 - std::pow(1.01, -101)), 1e-6);
    EXPECT_NEAR(Potential(10, cap->Connector1), 6.339493, 1e-6);
}

struct TPointCase {
    const char* Name;
    double T, h, GS;
    bool WithConsumer;
    std::uint32_t Announced;
    int Points;
};
// Test names show the case, not its bytes.
void PrintTo(const TPointCase& c, std::ostream* os) { *os << c.Name; }

const TPointCase PointCases[] = {
    {"Defaults", 1.0, 1e-5, 0.01, true, 100, 100},
    {"GraphStepNotDividingDuration", 1.0, 1e-5, 0.3, true, 3, 4},
    {"NoConsumer", 1.0, 1e-5, 0.3, false, 3, 4},
    {"ZeroDuration", 0.0, 1e-5, 0.01, true, 0, 0},
    // Accumulated times record one point more than T/GS + 1 allows room for.
    {"RoundingGivesExtraPoint", 4.8, 0.1, 0.1, true, 47, 49},
    {"StepLongerThanGraphStep", 1.0, 0.25, 0.1, true, 10, 4},
};

class PointCountTest : public RunTest, public ::testing::WithParamInterface<TPointCase> {};

TEST_P(PointCountTest, HeaderAnnouncesTruncatedCountAndFileHoldsEveryPoint)
{
    const TPointCase& c = GetParam();
    auto* ramp = Make<TRampProducer>(Scheme, RampProducerKind);
    if (c.WithConsumer) {
        auto* probe = Make<TProbe>(Scheme, ProbeKind);
        LinkPins(ramp->Output, probe->Input);
    }
    S.T = c.T;
    S.h = c.h;
    S.GS = c.GS;
    ASSERT_TRUE(Run());
    const std::string grp = ReadWhole("graf.grp");
    const std::size_t perPoint = 4 * (c.WithConsumer ? 2 : 1);
    ASSERT_EQ(grp.size(), 12 + perPoint * static_cast<std::size_t>(c.Points));
    EXPECT_EQ(Word(grp, 0), c.WithConsumer ? 1u : 0u);
    EXPECT_EQ(Word(grp, 4), c.Announced);
    EXPECT_EQ(FloatAt(grp, 8), static_cast<float>(c.GS));
    for (int i = 0; i < c.Points; ++i) {
        const float t = FloatAt(grp, 12 + perPoint * static_cast<std::size_t>(i));
        EXPECT_EQ(t, static_cast<float>(S.Points().Time(i)));
        if (c.WithConsumer) {  // the ramp's output is the time itself
            EXPECT_EQ(FloatAt(grp, 16 + perPoint * static_cast<std::size_t>(i)), t);
        }
    }
    EXPECT_EQ(Viewer.Starts, c.WithConsumer ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PointCountTest, ::testing::ValuesIn(PointCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RunTest, DefaultHeaderBytes)
{
    auto* ramp = Make<TRampProducer>(Scheme, RampProducerKind);
    auto* probe = Make<TProbe>(Scheme, ProbeKind);
    LinkPins(ramp->Output, probe->Input);
    ASSERT_TRUE(Run());
    const std::string grp = ReadWhole("graf.grp");
    ASSERT_EQ(grp.size(), 812u);
    const unsigned char header[12] = {0x01, 0, 0, 0, 0x64, 0, 0, 0, 0x0a, 0xd7, 0x23, 0x3c};
    EXPECT_EQ(std::memcmp(grp.data(), header, 12), 0);
    // The viewer found the whole file.
    EXPECT_EQ(Viewer.GraphSeen, grp);
}

TEST_F(RunTest, TableLinesHoldTimeValuesAndConsumerInputs)
{
    auto* source = Make<TFixedBranch>(Scheme, FixedBranchKind, 0, 0);
    auto* load = Make<TFixedBranch>(Scheme, FixedBranchKind, 200, 100);
    source->Set(1.0, 10.0, 0.0);
    load->Set(1.0 / 9.0, 0.0, 0.0);
    JoinNet({source->Connector2, load->Connector1});
    JoinNet({source->Connector1, load->Connector2});
    auto* ramp = Make<TRampProducer>(Scheme, RampProducerKind);
    ramp->a = -1234.56789;
    ramp->b = 0.0;
    auto* gain = Make<TGainBlock>(Scheme, GainBlockKind);
    gain->k = 2.0;
    LinkPins(ramp->Output, gain->Input);
    auto* probe = Make<TProbe>(Scheme, ProbeKind);
    LinkPins(gain->Output, probe->Input);
    S.T = 2e-5;
    S.h = 1e-5;
    S.GS = 1e-5;
    ASSERT_TRUE(Run());
    // Time, the static output, the node potential, four blanks, the consumer input.
    EXPECT_EQ(ReadWhole("graf.dat"), "0.00000000  -2469.1358     9.0000      -2469.1358  \n"
                                     "0.00001000  -2469.1358     9.0000      -2469.1358  \n");
}

TEST_F(RunTest, ResultFilesGetTheUsualPermissions)
{
    const mode_t previous = ::umask(027);
    const bool ran = Run();
    ::umask(previous);
    ASSERT_TRUE(ran);
    for (const char* name : {"graf.dat", "graf.grp", "debug.txt"}) {
        struct stat st {};
        ASSERT_EQ(::stat(name, &st), 0) << name;
        EXPECT_EQ(st.st_mode & 0777, 0640u) << name;
    }
}

TEST_F(RunTest, ViewerThatCannotStartIsReported)
{
    auto* ramp = Make<TRampProducer>(Scheme, RampProducerKind);
    auto* probe = Make<TProbe>(Scheme, ProbeKind);
    LinkPins(ramp->Output, probe->Input);
    Viewer.Fails = true;
    S.T = 1e-4;
    EXPECT_TRUE(Run());
    EXPECT_EQ(Messages.PrintedText(), "Немогу запустить программу kurvex: no such program\n");
}

// Held: the callback's value is declared to hold within a model time.
class CallbackReadsTest : public TSimulatorFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(CallbackReadsTest, EachCallbackIsReadOncePerEvaluation)
{
    auto* source = Make<TFixedBranch>(Scheme, FixedBranchKind, 0, 0);
    auto* counting = Make<TCountingBranch>(Scheme, CountingBranchKind, 200, 100);
    counting->Held = GetParam();
    source->Set(1.0, 10.0, 0.0);
    JoinNet({source->Connector2, counting->Connector1});
    JoinNet({source->Connector1, counting->Connector2});
    S.T = 1e-4;
    ASSERT_TRUE(Run());
    // The dump reads it once; then every residual once, or, held, the first residual of every
    // step: neither the Jacobian's columns nor the step's further iterations.
    EXPECT_EQ(counting->Reads, 1 + (GetParam() ? S.Statistics().Steps : S.Statistics().Residuals));
    EXPECT_EQ(S.Statistics().Residuals, 10 + 1 + 1);
    EXPECT_EQ(S.Statistics().NewtonIterations, 10 + 1);
}

INSTANTIATE_TEST_SUITE_P(Declared, CallbackReadsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Held" : "NotHeld"; });

TEST_F(RunTest, PauseHookAtEveryStepAndNewtonTestAndStopEndsTheRun)
{
    ChargingCapacitor(Scheme);
    auto* ramp = Make<TRampProducer>(Scheme, RampProducerKind);
    auto* probe = Make<TProbe>(Scheme, ProbeKind);
    LinkPins(ramp->Output, probe->Input);
    int calls = 0;
    S.PauseHook = [&] {
        if (++calls == 25)
            S.StopFlag = true;
    };
    S.StopFlag = false;
    S.GS = 1e-5;
    ASSERT_TRUE(Run());
    const TRunStatistics& st = S.Statistics();
    EXPECT_EQ(calls, st.Steps + st.NewtonIterations);
    // Each step tests twice (before and after its update) and pauses once after it.
    EXPECT_EQ(st.Steps, 9);
    // The stopped run still writes what it recorded; the header keeps the full count.
    const std::string grp = ReadWhole("graf.grp");
    EXPECT_EQ(Word(grp, 4), 99999u);  // trunc(1/1e-5), the quotient being a hair below 1e5
    EXPECT_EQ(grp.size(), 12u + 8u * static_cast<std::size_t>(S.Points().Count()));
    EXPECT_EQ(S.Points().Count(), 9);
    EXPECT_EQ(Viewer.Starts, 1);
}

TEST_F(RunTest, StopEndsANewtonIterationThatNeverConverges)
{
    AddUnbalancedNet();
    int calls = 0;
    S.PauseHook = [&] {
        if (++calls == 50)
            S.StopFlag = true;
    };
    S.StopFlag = false;
    ASSERT_TRUE(Run());
    EXPECT_EQ(S.Statistics().Steps, 1);
    EXPECT_EQ(S.Statistics().NewtonIterations, 50);
    EXPECT_EQ(S.Points().Count(), 1);
}

TEST_F(RunTest, ConductanceThatIsNotANumberEndsTheRunAtOnce)
{
    AddShortedSource();
    auto* ramp = Make<TRampProducer>(Scheme, RampProducerKind);
    auto* probe = Make<TProbe>(Scheme, ProbeKind);
    LinkPins(ramp->Output, probe->Input);
    EXPECT_FALSE(Run());
    // The conductance is a constant of the build, yet the message names its element.
    EXPECT_EQ(S.LastFailure, "Моделирование прервано при t = 0: невязка уравнений не является конечным числом; "
                             "первое не конечное значение выдал FixedBranch (элемент 1)."
                             " Проверьте, не выходят ли значения параметров этого элемента или сигналы на его входах за допустимые пределы.");
    EXPECT_EQ(Messages.PrintedText(), S.LastFailure + "\n");
    EXPECT_EQ(S.ModelTime, 0.0);
    EXPECT_EQ(ReadWhole("graf.grp").size(), 12u);
    EXPECT_EQ(Viewer.Starts, 1);
}

// A producer whose output turns into NaN after a while: a NaN passes the accuracy test
// (it is not >= TNC), yet it ends the run; the points up to then are kept and the failure
// names the model time.
TEST_F(RunTest, OverflowLaterInTheRunKeepsThePointsBeforeIt)
{
    auto* growth = Make<TRampProducer>(Scheme, RampProducerKind);
    growth->NotANumberFrom = 0.0495;
    auto* gain = Make<TGainBlock>(Scheme, GainBlockKind);
    auto* probe = Make<TProbe>(Scheme, ProbeKind);
    LinkPins(growth->Output, gain->Input);
    LinkPins(gain->Output, probe->Input);
    S.T = 0.1;
    S.h = 1e-3;
    S.GS = 1e-3;
    EXPECT_FALSE(Run());
    EXPECT_NEAR(S.ModelTime, 0.05, 1e-9);
    // The ramp's NaN is read before the gain passes it on: the message names the ramp.
    EXPECT_EQ(S.LastFailure, "Моделирование прервано при t = " + FloatToStr(S.ModelTime) +
                                 ": невязка уравнений не является конечным числом; первое не конечное значение "
                                 "выдал RampProducer (элемент 0)."
                                 " Проверьте, не выходят ли значения параметров этого элемента или сигналы на его входах за допустимые пределы.");
    EXPECT_EQ(S.Points().Count(), 50);
    EXPECT_EQ(ReadWhole("graf.grp").size(), 12u + 8u * 50u);
    EXPECT_EQ(Viewer.Starts, 1);
}

// A ramp 0.25 + 40·t into a consumer that reads its input once per model time, as a machine
// reads its angle, with the 1 S load across its branch.
class InputFollowerTest : public RunTest {
protected:
    InputFollowerTest()
    {
        Ramp = Make<TRampProducer>(Scheme, RampProducerKind, 0, 0);
        Ramp->a = 0.25;
        Ramp->b = 40.0;
        Follower = Make<TInputFollower>(Scheme, InputFollowerKind, 200, 0);
        auto* load = Make<TFixedBranch>(Scheme, FixedBranchKind, 400, 100);
        load->Set(1.0, 0.0, 0.0);
        LinkPins(Ramp->Output, Follower->Input);
        JoinNet({Follower->Connector1, load->Connector1});
        JoinNet({Follower->Connector2, load->Connector2});
    }

    TRampProducer* Ramp = nullptr;
    TInputFollower* Follower = nullptr;
};

// Points every 10 steps, yet every update sees the input as the step before left it; the
// first update (the model time has passed 0) sees the value at t = 0.
TEST_F(InputFollowerTest, EveryUpdateSeesTheInputOfTheStepBefore)
{
    S.h = 1e-3;
    S.T = 0.05;
    S.GS = 0.01;
    ASSERT_TRUE(Run());
    ASSERT_EQ(Follower->Seen.size(), 49u);
    double t = 0.0;
    for (std::size_t k = 0; k < Follower->Seen.size(); ++k) {
        EXPECT_EQ(Follower->Seen[k], 0.25 + 40.0 * t) << k;
        t += S.h;
    }
    EXPECT_EQ(Follower->Seen[0], 0.25);
    // The points still carry the input at their own time.
    ASSERT_EQ(S.Points().Count(), 5);
    const TEquationCounts& n = S.Counts();
    EXPECT_EQ(S.Points().Values(1)[n.nd + n.ns + n.nn], 0.25 + 40.0 * S.Points().Time(1));
}

// The graph step only chooses which steps are stored: every stored potential is the one the
// run that stores every step has at that time, to the bit.
TEST_F(InputFollowerTest, PotentialsDoNotDependOnTheGraphStep)
{
    S.h = 1e-4;
    S.T = 0.05;
    S.GS = S.h;
    ASSERT_TRUE(Run());
    std::map<double, double> everyStep;
    for (int i = 0; i < S.Points().Count(); ++i)
        everyStep[S.Points().Time(i)] = Potential(i, Follower->Connector1);
    ASSERT_EQ(everyStep.size(), 500u);
    for (double gs : {0.01, 0.001}) {
        SCOPED_TRACE(gs);
        S.GS = gs;
        ASSERT_TRUE(Run());
        ASSERT_GE(S.Points().Count(), 5);
        for (int i = 0; i < S.Points().Count(); ++i) {
            const auto same = everyStep.find(S.Points().Time(i));
            ASSERT_NE(same, everyStep.end()) << i;
            EXPECT_EQ(Potential(i, Follower->Connector1), same->second) << i;
        }
    }
    // The potential follows the input: half of it across the two 1 S branches.
    EXPECT_NEAR(std::fabs(everyStep.rbegin()->second), (0.25 + 40.0 * (0.05 - 2e-4)) / 2.0, 1e-9);
}

} // namespace
