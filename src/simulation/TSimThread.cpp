#include "simulation/TSimThread.h"

#include <memory>

#include "platform/Check.h"
#include "simulation/TSimulator.h"

TWorkerThread::~TWorkerThread()
{
    if (Worker.joinable()) {
        Terminate();
        Worker.join();
    }
}

void TWorkerThread::Start(std::function<void()> onEnd)
{
    Worker = std::thread([this, onEnd = std::move(onEnd)] { Run(onEnd); });
}

void TWorkerThread::Run(const std::function<void()>& onEnd)
{
    try {
        Execute();
    } catch (...) {
        FFailure = CurrentErrorText();
    }
    FFinished = true;
    if (onEnd)
        onEnd();
}

void TWorkerThread::Suspend() { PauseRequested = true; }

void TWorkerThread::Resume()
{
    {
        std::lock_guard lock(Mutex);
        PauseRequested = false;
    }
    Wake.notify_all();
}

void TWorkerThread::Terminate()
{
    OnTerminate();
    {
        std::lock_guard lock(Mutex);
        TerminateRequested = true;
    }
    Wake.notify_all();
}

void TWorkerThread::WaitFor()
{
    if (Worker.joinable())
        Worker.join();
}

bool TWorkerThread::CheckPoint()
{
    if (PauseRequested.load() && !TerminateRequested.load()) {
        std::unique_lock lock(Mutex);
        FParked = true;
        Wake.wait(lock, [this] { return !PauseRequested.load() || TerminateRequested.load(); });
        FParked = false;
    }
    return TerminateRequested.load();
}

struct TAbandonableViewer::TWait {
    std::mutex Mutex;
    std::condition_variable Done;
    bool Finished = false;
    bool Abandoned = false;
    bool Ok = false;
    std::string Error;
};

bool TAbandonableViewer::StartAndWait(std::string& error)
{
    auto wait = std::make_shared<TWait>();
    {
        std::lock_guard lock(Mutex);
        if (Abandoned)
            return true;
        Current = wait;
    }
    std::shared_ptr<TViewerStarter> own;
    if (!Inner)
        own = std::make_shared<TProcessViewerStarter>();
    TViewerStarter* starter = Inner ? Inner : own.get();
    // The helper may outlive this run (the user keeps the viewer open after closing the
    // editor window), so it holds what it touches.
    std::thread([wait, own, starter] {
        std::string text;
        const bool ok = starter->StartAndWait(text);
        {
            std::lock_guard lock(wait->Mutex);
            wait->Finished = true;
            wait->Ok = ok;
            wait->Error = text;
        }
        wait->Done.notify_all();
    }).detach();

    std::unique_lock lock(wait->Mutex);
    FWaiting = true;
    wait->Done.wait(lock, [&] { return wait->Finished || wait->Abandoned; });
    FWaiting = false;
    if (!wait->Finished)
        return true;
    error = wait->Error;
    return wait->Ok;
}

void TAbandonableViewer::Abandon()
{
    std::shared_ptr<TWait> wait;
    {
        std::lock_guard lock(Mutex);
        Abandoned = true;
        wait = Current;
    }
    if (!wait)
        return;
    {
        std::lock_guard lock(wait->Mutex);
        wait->Abandoned = true;
    }
    wait->Done.notify_all();
}

TSimThread::TSimThread(TSimulator& sim) : Sim(sim), GivenViewer(Sim.Viewer), Viewer(Sim.Viewer)
{
    const std::string refused = Sim.ValidateParams();
    if (!refused.empty())
        throw ERefusal(refused);
    Sim.PrepareSimulation();
    Sim.BuildEquations();
    Sim.StopFlag = false;
    Sim.PauseHook = [this] { CheckPoint(); };
    Sim.FailureHook = [this](const std::string& failure) {
        if (OnFailure)
            OnFailure(failure);
    };
    Sim.Viewer = &Viewer;
}

TSimThread::~TSimThread()
{
    Terminate();
    AbandonWait();
    WaitFor();
    Sim.PauseHook = nullptr;
    Sim.FailureHook = nullptr;
    Sim.Viewer = GivenViewer;
}

void TSimThread::AbandonWait() { Viewer.Abandon(); }

void TSimThread::Execute()
{
    if (!Sim.Simulate())
        SetFailure(Sim.LastFailure);
}

void TSimThread::OnTerminate() { Sim.StopFlag = true; }
