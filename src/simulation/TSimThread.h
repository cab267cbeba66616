#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "simulation/TViewerStarter.h"

class TSimulator;

// One worker thread with cooperative pause and stop: Linux cannot suspend a thread safely,
// so the work itself calls CheckPoint at every step and Newton test, and parks there while
// paused.
//
// Ownership: whoever starts the thread owns the object and deletes it on its own thread,
// after the end callback has told it the work is over. The worker never deletes it.
class TWorkerThread {
public:
    TWorkerThread() = default;
    // Stops and joins a thread that is still running. A derived class whose Execute uses its
    // own members joins in its own destructor, before those members are gone.
    virtual ~TWorkerThread();
    TWorkerThread(const TWorkerThread&) = delete;
    TWorkerThread& operator=(const TWorkerThread&) = delete;

    // Runs Execute on a new thread; onEnd runs on that thread after Execute has returned or
    // thrown. Once only.
    void Start(std::function<void()> onEnd);
    // Takes effect at the worker's next check point.
    void Suspend();
    void Resume();
    bool Suspended() const { return PauseRequested.load(); }
    // True while the worker waits in a check point (the work does not advance).
    bool Parked() const { return FParked.load(); }
    // Asks the work to end (it still finishes its step and writes its results) and releases
    // a pause.
    void Terminate();
    bool Terminated() const { return TerminateRequested.load(); }
    // Gives up a wait that the work does for someone else (the viewer), without ending them.
    virtual void AbandonWait() {}
    // True while the work waits for someone else (the user to close the viewer).
    virtual bool Waiting() const { return false; }
    // Joins the worker; harmless when it never started or was joined.
    void WaitFor();
    bool Started() const { return Worker.joinable() || FFinished.load(); }
    bool Finished() const { return FFinished.load(); }
    // After WaitFor: the message of the failure that ended the work, empty when it ended well.
    const std::string& Failure() const { return FFailure; }
    // Called on the worker when the work has failed but goes on to show what it did (the
    // viewer), so that the failure can be told at once. Set before Start.
    std::function<void(const std::string& failure)> OnFailure;

protected:
    virtual void Execute() = 0;
    // Called on the thread that calls Terminate, before the pause is released.
    virtual void OnTerminate() {}
    // Parks while paused; returns true when the work is to end.
    bool CheckPoint();
    void SetFailure(std::string text) { FFailure = std::move(text); }

private:
    void Run(const std::function<void()>& onEnd);

    std::thread Worker;
    std::mutex Mutex;
    std::condition_variable Wake;
    std::atomic<bool> PauseRequested{false};
    std::atomic<bool> TerminateRequested{false};
    std::atomic<bool> FParked{false};
    std::atomic<bool> FFinished{false};
    std::string FFailure; // written by the worker before FFinished, read after WaitFor
};

// Gives up waiting for the viewer on request; the viewer itself stays open and is reaped by
// a helper thread when the user closes it.
class TAbandonableViewer : public TViewerStarter {
public:
    // inner null: the program's own viewer. A starter given here must outlive its wait.
    explicit TAbandonableViewer(TViewerStarter* inner) : Inner(inner) {}
    // Waits until the viewer has closed or the wait is abandoned; once abandoned, no viewer
    // is started any more.
    bool StartAndWait(std::string& error) override;
    void Abandon();
    // A viewer is open and this run waits for it.
    bool Waiting() const { return FWaiting.load(); }

private:
    struct TWait;
    TViewerStarter* Inner;
    std::mutex Mutex;
    bool Abandoned = false;
    std::shared_ptr<TWait> Current;
    std::atomic<bool> FWaiting{false};
};

// The simulation run of a simulator's model. The constructor prepares every element and builds the
// equations on the calling (GUI) thread; Start runs Simulate on the worker, which checks the
// pause at every step and Newton test.
class TSimThread : public TWorkerThread {
public:
    // Throws (with the message to show) when the parameters make a run impossible.
    explicit TSimThread(TSimulator& sim);
    ~TSimThread() override;

    void AbandonWait() override;
    bool Waiting() const override { return Viewer.Waiting(); }
    TSimulator& Simulator() const { return Sim; }

protected:
    void Execute() override;
    void OnTerminate() override;

private:
    TSimulator& Sim;
    TViewerStarter* GivenViewer;
    TAbandonableViewer Viewer;
};
