#include "simulation/TSimThread.h"

#include <exception>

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
    } catch (const std::exception& e) {
        FFailure = e.what();
    } catch (...) {
        FFailure = "Unknown error";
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
