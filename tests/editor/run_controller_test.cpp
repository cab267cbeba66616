#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>

#include "TTestLoop.h"
#include "editor/TRunController.h"
#include "platform/RecordingMessages.h"
#include "simulation/TSimThread.h"

namespace {

using namespace std::chrono_literals;

// A run that counts steps as the engine advances its time, with a check point per step,
// and then, like the engine with a receiver, waits for a viewer.
class TFakeRun : public TWorkerThread {
public:
    struct TScript {
        long Steps = 1L << 40; // as good as endless
        bool WaitForViewer = false;
        bool ThrowAtEnd = false;
        // Tells its failure as the engine does, before it waits for the viewer.
        bool FailBeforeViewer = false;
    };
    TFakeRun(TScript script, const TRunController*& owner) : Script(script), Owner(owner) {}
    ~TFakeRun() override { WaitFor(); }

    std::atomic<long> Step{0};
    std::atomic<bool> SawItselfStored{false};
    std::atomic<bool> WroteResults{false};
    std::atomic<bool> ViewerAbandoned{false};
    std::atomic<bool> ViewerOpen{false};

    void CloseViewer()
    {
        {
            std::lock_guard lock(ViewerMutex);
            ViewerClosed = true;
        }
        ViewerWake.notify_all();
    }
    void AbandonWait() override
    {
        ViewerAbandoned = true;
        CloseViewer();
    }

protected:
    void Execute() override
    {
        SawItselfStored = Owner && Owner->Thread() == this;
        while (Step.load() < Script.Steps && !CheckPoint())
            ++Step;
        WroteResults = true;
        if (Script.FailBeforeViewer) {
            SetFailure("Моделирование прервано при t = 0: решение уравнений не сошлось");
            if (OnFailure)
                OnFailure(Failure());
        }
        if (Script.WaitForViewer) {
            ViewerOpen = true;
            std::unique_lock lock(ViewerMutex);
            ViewerWake.wait(lock, [this] { return ViewerClosed; });
        }
        if (Script.ThrowAtEnd)
            throw std::runtime_error("Нечисловое значение в невязке");
    }

private:
    TScript Script;
    const TRunController*& Owner;
    std::mutex ViewerMutex;
    std::condition_variable ViewerWake;
    bool ViewerClosed = false;
};

class RunControllerTest : public ::testing::Test {
protected:
    RunControllerTest() : Scope(Messages)
    {
        Controller.OnStateChanged = [this] { States.push_back(Controller.State()); };
        Controller.OnRunEnded = [this](const std::string& failure) {
            Failures.push_back(failure);
            if (!failure.empty())
                AppMessageBox(failure, MB_ICONERROR);
        };
        Owner = &Controller;
    }

    std::unique_ptr<TWorkerThread> Make()
    {
        ++Built;
        if (RefuseBuild)
            throw std::runtime_error("Шаг моделирования должен быть больше нуля");
        auto run = std::make_unique<TFakeRun>(Script, Owner);
        Last = run.get();
        return run;
    }

    static void WaitUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!condition() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(condition());
    }

    TRecordingMessageService Messages;
    TScopedMessageService Scope;
    TTestLoop Loop;
    TFakeRun::TScript Script;
    bool RefuseBuild = false;
    int Built = 0;
    TFakeRun* Last = nullptr;
    const TRunController* Owner = nullptr;
    std::vector<TRunState> States;
    std::vector<std::string> Failures;
    TRunController Controller{[this](TRunController::TCall c) { Loop.Post(std::move(c)); },
                              [this] { return Make(); }};
};

TEST_F(RunControllerTest, StartPauseResumeStopWalkTheStates)
{
    ASSERT_TRUE(Controller.Start());
    EXPECT_EQ(Controller.State(), TRunState::Running);
    TFakeRun* run = Last;
    WaitUntil([&] { return run->Step.load() > 100; });
    EXPECT_TRUE(run->SawItselfStored) << "the worker ran before its object was stored";

    Controller.Pause();
    EXPECT_EQ(Controller.State(), TRunState::Paused);
    WaitUntil([&] { return run->Parked(); });
    const long frozen = run->Step.load();
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(run->Step.load(), frozen);

    ASSERT_TRUE(Controller.Start());
    EXPECT_EQ(Controller.State(), TRunState::Running);
    EXPECT_EQ(Controller.Thread(), run);
    EXPECT_EQ(Built, 1) << "resuming must not build again";
    WaitUntil([&] { return run->Step.load() > frozen; });

    Controller.Stop();
    EXPECT_EQ(Controller.State(), TRunState::Stopping);
    ASSERT_TRUE(Loop.RunOne());
    EXPECT_EQ(Controller.State(), TRunState::Idle);
    EXPECT_EQ(Controller.Thread(), nullptr);
    const std::vector<TRunState> expected = {TRunState::Running, TRunState::Paused, TRunState::Running,
                                             TRunState::Stopping, TRunState::Idle};
    EXPECT_EQ(States, expected);
    EXPECT_EQ(Failures, std::vector<std::string>{""});
    EXPECT_EQ(Messages.Count(), 0);
}

TEST_F(RunControllerTest, StopWhilePausedEndsTheRunWithItsResults)
{
    Controller.Start();
    TFakeRun* run = Last;
    Controller.Pause();
    WaitUntil([&] { return run->Parked(); });
    Controller.Stop();
    EXPECT_EQ(Controller.State(), TRunState::Stopping);
    // The paused worker is released, sees the flag and still writes what it recorded.
    WaitUntil([&] { return run->Finished(); });
    EXPECT_TRUE(run->WroteResults);
    ASSERT_TRUE(Loop.RunOne());
    EXPECT_EQ(Controller.State(), TRunState::Idle);
}

TEST_F(RunControllerTest, RunThatEndsByItselfRestoresIdleThroughTheQueue)
{
    Script.Steps = 1000;
    Controller.Start();
    TFakeRun* run = Last;
    WaitUntil([&] { return run->Finished(); });
    // Nothing changes until the GUI thread takes the report.
    EXPECT_EQ(Controller.State(), TRunState::Running);
    ASSERT_TRUE(Loop.RunOne());
    EXPECT_EQ(Controller.State(), TRunState::Idle);
    EXPECT_EQ(Controller.Thread(), nullptr);
    EXPECT_EQ(Failures, std::vector<std::string>{""});
}

TEST_F(RunControllerTest, StopRacingTheNaturalEndDeletesOnce)
{
    Script.Steps = 0;
    Controller.Start();
    TFakeRun* run = Last;
    WaitUntil([&] { return run->Finished(); });
    Controller.Stop(); // the end report is already queued
    EXPECT_EQ(Controller.State(), TRunState::Stopping);
    ASSERT_TRUE(Loop.RunOne());
    EXPECT_EQ(Controller.State(), TRunState::Idle);
    EXPECT_EQ(Loop.Pending(), 0);
    EXPECT_EQ(Failures.size(), 1u);
}

TEST_F(RunControllerTest, StopDoesNotWaitForTheViewer)
{
    Script.WaitForViewer = true;
    Controller.Start();
    TFakeRun* run = Last;
    Controller.Stop();
    EXPECT_EQ(Controller.State(), TRunState::Stopping);
    WaitUntil([&] { return run->ViewerOpen.load(); });
    // The viewer is open: the GUI thread goes on, and the run still exists.
    EXPECT_FALSE(Loop.RunOne(50ms));
    EXPECT_EQ(Controller.State(), TRunState::Stopping);
    EXPECT_FALSE(Controller.Start()) << "no new run while the old one waits";
    run->CloseViewer();
    ASSERT_TRUE(Loop.RunOne());
    EXPECT_EQ(Controller.State(), TRunState::Idle);
}

TEST_F(RunControllerTest, CloseAbandonsTheViewerAndJoins)
{
    Script.WaitForViewer = true;
    Script.Steps = 10;
    Controller.Start();
    TFakeRun* run = Last;
    WaitUntil([&] { return run->ViewerOpen.load(); });
    Controller.Close();
    EXPECT_EQ(Controller.State(), TRunState::Idle);
    EXPECT_EQ(Controller.Thread(), nullptr);
    // The report that the worker queued finds no run and changes nothing.
    const auto before = States.size();
    ASSERT_TRUE(Loop.RunOne());
    EXPECT_EQ(States.size(), before);
    EXPECT_EQ(Failures.size(), 1u);
}

TEST_F(RunControllerTest, FailuresAreShownAndLeaveTheWindowIdle)
{
    struct Case {
        bool refuseBuild;
        bool throwAtEnd;
        const char* message;
    };
    const Case cases[] = {
        {true, false, "Шаг моделирования должен быть больше нуля"},
        {false, true, "Нечисловое значение в невязке"},
    };
    for (const Case& c : cases) {
        Messages.Clear();
        RefuseBuild = c.refuseBuild;
        Script.ThrowAtEnd = c.throwAtEnd;
        Script.Steps = 5;
        const bool started = Controller.Start();
        EXPECT_EQ(started, !c.refuseBuild);
        if (started) {
            ASSERT_TRUE(Loop.RunOne());
        }
        EXPECT_EQ(Controller.State(), TRunState::Idle);
        ASSERT_EQ(Messages.Count(), 1) << c.message;
        EXPECT_EQ(Messages.Messages[0].Text, c.message);
        EXPECT_EQ(Messages.Messages[0].Flags, MB_ICONERROR);
    }
}

TEST_F(RunControllerTest, CommandsOutOfTurnChangeNothing)
{
    Controller.Pause();
    Controller.Stop();
    EXPECT_EQ(Controller.State(), TRunState::Idle);
    EXPECT_TRUE(States.empty());
    Controller.Start();
    Controller.Stop();
    Controller.Pause();
    Controller.Stop();
    EXPECT_EQ(Controller.State(), TRunState::Stopping);
    ASSERT_TRUE(Loop.RunOne());
    EXPECT_EQ(Built, 1);
}

TEST(RunControllerLifetimeTest, ReportAfterTheControllerIsGoneIsDropped)
{
    TTestLoop loop;
    const TRunController* owner = nullptr;
    {
        TRunController controller([&](TRunController::TCall c) { loop.Post(std::move(c)); },
                                  [&] { return std::make_unique<TFakeRun>(TFakeRun::TScript{}, owner); });
        controller.Start();
    } // closes the run; its report is still queued
    ASSERT_TRUE(loop.RunOne());
}

TEST_F(RunControllerTest, StoppingAtRandomMomentsNeverLosesTheRun)
{
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delay(0, 400);
    std::uniform_int_distribution<int> action(0, 3);
    for (int round = 0; round < 300; ++round) {
        Script.Steps = delay(random) * 10;
        Script.WaitForViewer = false;
        ASSERT_TRUE(Controller.Start());
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        switch (action(random)) {
        case 0: // pause, then stop while paused
            Controller.Pause();
            Controller.Stop();
            break;
        case 1: // pause, resume, stop
            Controller.Pause();
            Controller.Start();
            Controller.Stop();
            break;
        case 2: // let it end by itself
            break;
        default:
            Controller.Stop();
        }
        ASSERT_TRUE(Loop.RunOne()) << "round " << round;
        ASSERT_EQ(Controller.State(), TRunState::Idle) << "round " << round;
        if (round % 7 == 0) { // the window closes during a run
            Controller.Start();
            Controller.Close();
            ASSERT_TRUE(Loop.RunOne());
        }
    }
    EXPECT_EQ(Loop.Pending(), 0);
    EXPECT_EQ(Messages.Count(), 0);
}

// A run that fails says so before its graphs, while it waits for the viewer, and the end of
// the run does not say it again.
TEST_F(RunControllerTest, AFailureIsToldBeforeTheViewerAndOnlyOnce)
{
    Script.Steps = 10;
    Script.WaitForViewer = true;
    Script.FailBeforeViewer = true;
    TRunController controller{[this](TRunController::TCall c) { Loop.Post(std::move(c)); }, [this] { return Make(); }};
    ASSERT_TRUE(controller.Start());
    TFakeRun* run = Last;
    ASSERT_TRUE(Loop.RunOne());
    WaitUntil([&] { return run->ViewerOpen.load(); });
    ASSERT_EQ(Messages.Count(), 1);
    EXPECT_EQ(Messages.Texts()[0], "Моделирование прервано при t = 0: решение уравнений не сошлось");
    EXPECT_EQ(controller.State(), TRunState::Running);
    run->CloseViewer();
    ASSERT_TRUE(Loop.RunOne());
    EXPECT_EQ(controller.State(), TRunState::Idle);
    EXPECT_EQ(Messages.Count(), 1);
}

} // namespace
