#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "editor/EditorTexts.h"

class TSimulator;

// The five run parameters as the dialog "Параметры моделирования" shows them, in edit order.
struct TSimParamRow {
    std::string_view Key; // the scheme file's key
    std::string_view Label;
    std::string_view EditName;
    double TSimulator::*Field;
};
inline constexpr std::size_t SimParamCount = 5;
std::span<const TSimParamRow, SimParamCount> SimParamRows();

using TSimParamTexts = std::array<std::string, SimParamCount>;

// The texts the edits show when the dialog opens.
TSimParamTexts SimParamTexts(const TSimulator& simulator);

// Converts all five texts and stores them only when every one is a number and together they
// pass the checks of Start, so that a refused OK leaves the simulator as it was. A refusal
// is shown in a message box that names the field; returns the index of that field (the
// edit to focus), or -1 after storing.
int StoreSimParams(TSimulator& simulator, const TSimParamTexts& texts);
