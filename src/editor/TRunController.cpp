#include "editor/TRunController.h"

#include <string>

#include "platform/Check.h"
#include "platform/Messages.h"
#include "simulation/TSimThread.h"

namespace {

void ShowFailure(const std::string& failure)
{
    if (!failure.empty())
        AppMessageBox(failure, MB_ICONERROR);
}

} // namespace

TRunController::TRunController(TPoster post, TThreadFactory factory)
    : Post(std::move(post)), Factory(std::move(factory)), Self(std::make_shared<TRunController*>(this))
{
    OnRunFailed = ShowFailure;
    OnRunEnded = [this](const std::string& failure) {
        if (failure != ToldFailure)
            ShowFailure(failure);
    };
}

TRunController::~TRunController()
{
    OnStateChanged = nullptr;
    OnRunEnded = nullptr;
    OnRunFailed = nullptr;
    Close();
}

void TRunController::SetState(TRunState state)
{
    FState = state;
    if (OnStateChanged)
        OnStateChanged();
}

bool TRunController::WaitingForViewer() const { return FThread && FThread->Waiting(); }

bool TRunController::Start()
{
    if (FState == TRunState::Paused) {
        FThread->Resume();
        SetState(TRunState::Running);
        return true;
    }
    if (FState != TRunState::Idle)
        return false;
    try {
        FThread = Factory();
    } catch (...) {
        AppMessageBox(CurrentErrorText(), MB_ICONERROR);
        return false;
    }
    const unsigned serial = ++Serial;
    ToldFailure.clear();
    std::weak_ptr<TRunController*> self = Self;
    TPoster post = Post;
    FThread->OnFailure = [self, post, serial](const std::string& failure) {
        post([self, serial, failure] {
            if (auto alive = self.lock())
                (*alive)->WorkerFailed(serial, failure);
        });
    };
    SetState(TRunState::Running);
    FThread->Start([self, post, serial] {
        post([self, serial] {
            if (auto alive = self.lock())
                (*alive)->WorkerEnded(serial);
        });
    });
    return true;
}

void TRunController::Pause()
{
    if (FState != TRunState::Running)
        return;
    FThread->Suspend();
    SetState(TRunState::Paused);
}

void TRunController::Stop()
{
    if (FState != TRunState::Running && FState != TRunState::Paused)
        return;
    FThread->Terminate();
    SetState(TRunState::Stopping);
}

void TRunController::Close()
{
    if (!FThread)
        return;
    FThread->Terminate();
    FThread->AbandonWait();
    Finish();
}

void TRunController::WorkerEnded(unsigned serial)
{
    // A report of a run that Close already ended, or of an earlier run.
    if (serial != Serial || !FThread)
        return;
    Finish();
}

void TRunController::WorkerFailed(unsigned serial, const std::string& failure)
{
    if (serial != Serial || !FThread)
        return;
    // Noted first: the box may let the end of the run through while it is open.
    ToldFailure = failure;
    if (OnRunFailed)
        OnRunFailed(failure);
}

void TRunController::Finish()
{
    FThread->WaitFor();
    const std::string failure = FThread->Failure();
    FThread.reset();
    SetState(TRunState::Idle);
    if (OnRunEnded)
        OnRunEnded(failure);
}
