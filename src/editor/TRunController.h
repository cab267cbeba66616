#pragma once
#include <functional>
#include <memory>

#include "editor/TCommandRules.h"

class TWorkerThread;

// The one simulation run of the window: its states and the start, pause, stop and close
// handshake with the worker.
//
// Everything here runs on the GUI thread. The worker only tells its end through Post, which
// hands a call to the GUI thread; the controller alone deletes the thread object, so a Stop
// that races the natural end cannot delete it twice, and the object exists (and is stored)
// before its worker starts.
class TRunController {
public:
    using TCall = std::function<void()>;
    // Queues a call to run later on the GUI thread (from any thread).
    using TPoster = std::function<void(TCall)>;
    // Prepares and builds a run on the GUI thread; throws when the run cannot start.
    using TThreadFactory = std::function<std::unique_ptr<TWorkerThread>()>;

    TRunController(TPoster post, TThreadFactory factory);
    // Closes a run that still exists.
    ~TRunController();
    TRunController(const TRunController&) = delete;
    TRunController& operator=(const TRunController&) = delete;

    TRunState State() const { return FState; }
    bool RunExists() const { return FState != TRunState::Idle; }
    TWorkerThread* Thread() const { return FThread.get(); }
    // The run has done its work and waits for the user to close the viewer.
    bool WaitingForViewer() const;

    // Idle: a new run (a failure to build it is shown and leaves the state idle); paused:
    // resume. Returns true when a run is going afterwards.
    bool Start();
    void Pause();
    // Asks the run to end; the idle state returns when the worker has reported its end,
    // which may be after the viewer has been closed. Never waits.
    void Stop();
    // For closing the window: stops the run, gives up waiting for the viewer (which stays
    // open), joins the worker and returns idle. Waits only for the current step.
    void Close();

    // After every change of State, on the GUI thread.
    std::function<void()> OnStateChanged;
    // After a run has ended and the state is idle again; failure is empty when the run ended
    // well. The default shows a failure in a message box unless OnRunFailed showed it.
    std::function<void(const std::string& failure)> OnRunEnded;
    // As a run fails, while it still writes its results and shows them in the viewer. The
    // default shows the failure at once, so that it stands before the graphs.
    std::function<void(const std::string& failure)> OnRunFailed;

private:
    void SetState(TRunState state);
    void WorkerEnded(unsigned serial);
    void WorkerFailed(unsigned serial, const std::string& failure);
    void Finish();

    TPoster Post;
    TThreadFactory Factory;
    std::unique_ptr<TWorkerThread> FThread;
    TRunState FState = TRunState::Idle;
    unsigned Serial = 0;
    // The failure of the present run that OnRunFailed has had.
    std::string ToldFailure;
    // Posted calls that arrive after the controller is gone find this expired.
    std::shared_ptr<TRunController*> Self;
};
