#include "editor/TCommandRules.h"

bool SchemeLocked(const TWindowState& state) { return state.Run != TRunState::Idle; }

bool CommandEnabled(TCommand command, const TWindowState& state)
{
    const bool editable = !SchemeLocked(state);
    switch (command) {
    case TCommand::None:
    case TCommand::Exit:
    case TCommand::Refresh:
    case TCommand::SaveAs:
        return true;
    case TCommand::Save:
        return state.SaveEnabled;
    case TCommand::Properties:
    case TCommand::Cut:
    case TCommand::Copy:
    case TCommand::Paste:
    case TCommand::Print:
    case TCommand::Help:
        return false;
    case TCommand::New:
    case TCommand::Open:
    case TCommand::AddInput:
    case TCommand::DeleteInput:
    case TCommand::DeleteSelected:
    case TCommand::Palette:
        return editable;
    case TCommand::Rotate:
    case TCommand::XFlip:
    case TCommand::YFlip:
        return editable && state.HasSelection;
    case TCommand::Start:
        return state.Run == TRunState::Idle || state.Run == TRunState::Paused;
    case TCommand::Pause:
        return state.Run == TRunState::Running;
    case TCommand::Stop:
        return state.Run == TRunState::Running || state.Run == TRunState::Paused;
    case TCommand::SimSetup:
        return state.Run == TRunState::Idle;
    }
    return false;
}
