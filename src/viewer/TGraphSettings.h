#pragma once
#include <array>
#include <optional>
#include <string>

#include "viewer/TGraphState.h"

// The settings dialog "Параметры графика" without its widgets: what its edits show, and how
// their texts go back into the graph.

enum TSettingsEdit : int {
    seXMax,      // Edit1
    seXMin,      // Edit2
    seYMax,      // Edit3
    seYMin,      // Edit4
    seXGridStep, // Edit5
    seYGridStep, // Edit6
    seCaption,   // Edit7, the graph window's caption
    seCaptionText, // Edit8
    seXTitle,    // Edit9
    seYTitle,    // Edit10
    seCount
};

struct TSettingsField {
    const char* Edit;  // the edit's name
    const char* Label; // its label, exactly as the dialog shows it
};

extern const std::array<TSettingsField, seCount> SettingsFields;

using TSettingsTexts = std::array<std::string, seCount>;

struct TSettingsError {
    TSettingsEdit Field; // the edit that gets the focus
    std::string Message;
};

// What the edits show when the dialog opens: each of the six numbers as the shortest text that
// reads back to it.
TSettingsTexts SettingsTexts(const TGraphState& graph);

// OK: every number is checked before any is applied, so a bad one leaves the graph as it was
// and the dialog open. A grid step not above 0 keeps the old one; equal ends (as float32) keep
// the old range; ends in either order are taken, a reversed range draws mirrored.
std::optional<TSettingsError> ApplySettings(TGraphState& graph, const TSettingsTexts& texts);

// "По умолчанию": the ranges and steps computed when the file was read; texts and the scale
// flag stay.
void RestoreDefaults(TGraphState& graph);
