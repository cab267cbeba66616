#pragma once
#include <cstdint>

// Every command the main window offers through its menus, tool bar and shortcuts.
enum class TCommand : std::uint8_t {
    None, // an item without a command ("(в разработке)", submenus)
    New,
    Open,
    Save,
    SaveAs,
    Properties,
    Exit,
    Cut,
    Copy,
    Paste,
    AddInput,
    DeleteInput,
    Rotate,
    XFlip,
    YFlip,
    DeleteSelected,
    Refresh,
    Start,
    Pause,
    Stop,
    SimSetup,
    Print,
    Help,
    Palette, // any palette entry
};

// Stopping: Stop was given and the worker has not reported its end yet (it may still be
// finishing a step, writing the result files or waiting for the viewer).
enum class TRunState : std::uint8_t { Idle, Running, Paused, Stopping };

struct TWindowState {
    TRunState Run = TRunState::Idle;
    // A current file exists, so Save needs no dialog.
    bool SaveEnabled = false;
    // At least one element is selected.
    bool HasSelection = false;
};

// While a run exists the scheme is read-only: the engine's callbacks point into the elements,
// so nothing that changes, adds or removes an element may happen until the run has ended.
bool SchemeLocked(const TWindowState& state);

bool CommandEnabled(TCommand command, const TWindowState& state);
