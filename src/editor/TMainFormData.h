#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/TCommandRules.h"

// The main window's layout as data: menus, tool bar, status panels, dialogs. The Qt side
// builds its widgets from these tables and decides nothing of its own.

inline constexpr std::string_view MainFormCaption = "ZEMRIKA";
inline constexpr int MainFormWidth = 766;
inline constexpr int MainFormHeight = 514;
inline constexpr int ToolBarHeight = 33;
inline constexpr int ToolButtonSize = 25;
inline constexpr int SchemeAreaSize = 10000;
inline constexpr int SimStatusInterval = 500; // ms

// One row of the menu tree, in menu order. Rows of depth d + 1 that follow a row of depth d
// are its items; a row with items is a submenu. Palette entries are appended later to the
// submenus by caption (TPalette.h), after the items these rows give them.
struct TMenuRow {
    int Depth;
    std::string_view Caption; // "-" is a separator
    std::string_view Shortcut; // portable key text ("Ctrl+N", "Shift+F9"); empty for none
    TCommand Command;
    bool Enabled; // at start; commands then follow CommandEnabled
};
std::span<const TMenuRow> MainMenuRows();

struct TToolButtonRow {
    int Left;
    int Width;
    std::string_view Hint;
    TCommand Command;
};
std::span<const TToolButtonRow> ToolBarButtons();

struct TStatusPanelRow {
    std::string_view Text;
    int Width;
    bool Bevel; // the label panels have none
};
std::span<const TStatusPanelRow> StatusPanelRows();
// The panels that show the run's numbers.
inline constexpr int DurationPanel = 1;
inline constexpr int StepPanel = 3;
inline constexpr int ModelTimePanel = 5;
inline constexpr int GraphStepPanel = 7;
inline constexpr int ViewerWaitPanel = 8;

// The three simulation actions as the status line and the menus describe them.
struct TActionRow {
    TCommand Command;
    std::string_view Caption;
    std::string_view Hint;
};
std::span<const TActionRow> SimActionRows();
inline constexpr std::string_view SimActionCategory = "Моделирование";

inline constexpr std::string_view SchemeFileExtension = "tmv";
inline constexpr std::string_view SaveDialogFilter =
    "Tor_Mavix 1.0 file ( *.tmv)|*.tmv|All Files ( *.* )|*.*";
inline constexpr std::string_view OpenDialogFilter =
    "Tor_Mavix 1.0 ( *.tmv )|*.tmv|All Files ( *.* )|*.*";

struct TFileFilter {
    std::string Description;
    std::vector<std::string> Patterns;
};
// Splits a filter of "description|patterns|description|patterns" pairs; patterns are
// separated by ';'. A trailing description without patterns is dropped.
std::vector<TFileFilter> ParseFileFilter(std::string_view filter);
