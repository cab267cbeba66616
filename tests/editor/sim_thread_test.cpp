#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>
#include <unistd.h>

#include "RunFakes.h"
#include "TTempFolder.h"
#include "TTestLoop.h"
#include "editor/TRunController.h"
#include "framework/TElementKinds.h"
#include "framework/TPlotter.h"
#include "framework/TScheme.h"
#include "platform/RecordingMessages.h"
#include "simulation/TSimThread.h"
#include "simulation/TSimulator.h"
#include "simulation/TViewerStarter.h"

namespace {

using namespace std::chrono_literals;

// Runs write their files into the current directory: each test gets a fresh one.
class SimThreadTest : public ::testing::Test {
protected:
    SimThreadTest() : Scope(Messages)
    {
        Sim.Viewer = &Viewer;
        Kinds.Register(PlotterKind);
    }
    ~SimThreadTest() override
    {
        Controller.reset();
    }

    void MakeController()
    {
        Controller = std::make_unique<TRunController>(
            [this](TRunController::TCall c) { Queue.Post(std::move(c)); },
            [this] {
                ++Builds;
                return std::make_unique<TSimThread>(Scheme.Simulator());
            });
    }
    static void WaitUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!condition() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(condition());
    }
    TSimThread& Run() const { return static_cast<TSimThread&>(*Controller->Thread()); }
    static std::uintmax_t GraphBytes() { return std::filesystem::file_size("graf.grp"); }

    TRecordingMessageService Messages;
    TScopedMessageService Scope;
    TTempFolder Folder{TTempFolder::Current};
    TElementKinds Kinds;
    TScheme Scheme;
    TSimulator& Sim = Scheme.Simulator();
    TUserViewer Viewer;
    TTestLoop Queue;
    int Builds = 0;
    std::unique_ptr<TRunController> Controller;
};

TEST_F(SimThreadTest, RunThatEndsByItselfReachesTheDuration)
{
    Sim.T = 0.05;
    Sim.GS = 0.01;
    MakeController();
    ASSERT_TRUE(Controller->Start());
    ASSERT_TRUE(Queue.RunOne(20000ms));
    EXPECT_EQ(Controller->State(), TRunState::Idle);
    // The time accumulates h = 1e-5 until it is no longer below T.
    EXPECT_GE(Sim.PublishedModelTime(), 0.05);
    EXPECT_LT(Sim.PublishedModelTime(), 0.05 + 2e-5);
    // Header and five points (times 0 … 0.04) of one float each, no consumer.
    EXPECT_EQ(GraphBytes(), 12u + 5u * 4u);
    EXPECT_EQ(Messages.Count(), 0);
}

TEST_F(SimThreadTest, PauseFreezesTheModelTimeAndStartResumesTheSameRun)
{
    Sim.T = 1000.0;
    Sim.GS = 1.0;
    MakeController();
    Controller->Start();
    WaitUntil([&] { return Sim.PublishedModelTime() > 1e-3; });
    Controller->Pause();
    WaitUntil([&] { return Run().Parked(); });
    const double frozen = Sim.PublishedModelTime();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(Sim.PublishedModelTime(), frozen);

    Controller->Start();
    WaitUntil([&] { return Sim.PublishedModelTime() > frozen; });
    EXPECT_EQ(Builds, 1);
    Controller->Stop();
    ASSERT_TRUE(Queue.RunOne(20000ms));
    EXPECT_EQ(Controller->State(), TRunState::Idle);
}

TEST_F(SimThreadTest, StopWhilePausedWritesThePointsSoFar)
{
    Sim.T = 1000.0;
    Sim.GS = 0.01;
    TPlotter* plotter = static_cast<TPlotter*>(CreateElementByClassName(Scheme, "TPlotter", Kinds));
    ASSERT_NE(plotter, nullptr);
    MakeController();
    Controller->Start();
    WaitUntil([&] { return Sim.PublishedModelTime() > 0.035; });
    Controller->Pause();
    WaitUntil([&] { return Run().Parked(); });
    Controller->Stop();
    ASSERT_TRUE(Viewer.WaitOpen()); // the stopped run still shows its curves
    const double reached = Sim.PublishedModelTime();
    Viewer.Close();
    ASSERT_TRUE(Queue.RunOne(20000ms));
    EXPECT_EQ(Controller->State(), TRunState::Idle);
    // One point per started 0.01 of model time, each a float time and the plotter's input;
    // the header still announces all T/GS points.
    const auto points = static_cast<std::uintmax_t>(reached / 0.01) + 1;
    const auto bytes = GraphBytes();
    EXPECT_TRUE(bytes == 12 + 8 * points || bytes == 12 + 8 * (points - 1)) << bytes << " for " << reached;
    std::ifstream file("graf.grp", std::ios::binary);
    std::int32_t header[2] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    EXPECT_EQ(header[0], 1);
    EXPECT_EQ(header[1], 100000);
}

TEST_F(SimThreadTest, RefusedParametersAreShownAndNothingRuns)
{
    struct Case {
        double T, h, GS;
        const char* message;
    };
    const Case cases[] = {
        {1.0, 0.0, 0.01, "Шаг моделирования (h) должен быть конечным числом больше нуля."},
        {1.0, 1e-5, -0.01, "Шаг вывода графиков (GS) должен быть конечным числом больше нуля."},
    };
    MakeController();
    for (const Case& c : cases) {
        Messages.Clear();
        Sim.T = c.T;
        Sim.h = c.h;
        Sim.GS = c.GS;
        EXPECT_FALSE(Controller->Start());
        EXPECT_EQ(Controller->State(), TRunState::Idle);
        ASSERT_EQ(Messages.Count(), 1);
        EXPECT_EQ(Messages.Messages[0].Text, c.message);
        EXPECT_FALSE(std::filesystem::exists("graf.grp"));
    }
}

TEST_F(SimThreadTest, StopLeavesTheWindowFreeWhileTheViewerIsOpen)
{
    Sim.T = 0.01;
    CreateElementByClassName(Scheme, "TPlotter", Kinds);
    MakeController();
    Controller->Start();
    ASSERT_TRUE(Viewer.WaitOpen());
    Controller->Stop();
    EXPECT_EQ(Controller->State(), TRunState::Stopping);
    EXPECT_FALSE(Queue.RunOne(50ms));
    Viewer.Close();
    ASSERT_TRUE(Queue.RunOne(20000ms));
    EXPECT_EQ(Controller->State(), TRunState::Idle);
}

TEST_F(SimThreadTest, ClosingGivesUpTheViewerWithoutClosingIt)
{
    Sim.T = 0.01;
    CreateElementByClassName(Scheme, "TPlotter", Kinds);
    MakeController();
    Controller->Start();
    ASSERT_TRUE(Viewer.WaitOpen());
    Controller->Close();
    EXPECT_EQ(Controller->State(), TRunState::Idle);
    EXPECT_TRUE(Viewer.IsOpen());
    EXPECT_EQ(Sim.Viewer, &Viewer) << "the run puts the viewer it found back";
    Viewer.Close();
    EXPECT_TRUE(Viewer.WaitAllReturned());
}

TEST_F(SimThreadTest, StoppingRealRunsAtRandomMoments)
{
    Sim.T = 0.05;
    MakeController();
    std::mt19937 random(7);
    std::uniform_int_distribution<int> wait(0, 3000);
    std::uniform_int_distribution<int> how(0, 2);
    for (int round = 0; round < 200; ++round) {
        ASSERT_TRUE(Controller->Start());
        std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
        switch (how(random)) {
        case 0:
            Controller->Stop();
            break;
        case 1:
            Controller->Pause();
            Controller->Stop();
            break;
        default: // the end of the run and nothing else
            break;
        }
        ASSERT_TRUE(Queue.RunOne(20000ms)) << round;
        ASSERT_EQ(Controller->State(), TRunState::Idle) << round;
        EXPECT_LE(Sim.PublishedModelTime(), Sim.T + 2e-5);
    }
    EXPECT_EQ(Messages.Count(), 0);
}

// The window shows a worker's failure as it stands, so one without a text of its own still
// gets a Russian one.
TEST(WorkerThreadTest, AFailureWithoutTextIsNamedInRussian)
{
    class TThrowing : public TWorkerThread {
    public:
        ~TThrowing() override { WaitFor(); }

    protected:
        void Execute() override { throw 42; }
    };
    TThrowing worker;
    worker.Start(nullptr);
    worker.WaitFor();
    EXPECT_EQ(worker.Failure(), "Неизвестная ошибка");
}

} // namespace
