#include "editor/TSimParamsLogic.h"

#include "framework/FrameworkTexts.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "simulation/TSimulator.h"

namespace {

const TSimParamRow Rows[SimParamCount] = {
    {"T", "Длительность моделирования:", "TimeEdit", &TSimulator::T},
    {"h", "Шаг моделирования:", "hEdit", &TSimulator::h},
    {"pr", "Приращение вычисления производной:", "prEdit", &TSimulator::pr},
    {"TNC", "Точность решения:", "TNCEdit", &TSimulator::TNC},
    {"GS", "Шаг вывода графиков:", "GraphStepEdit", &TSimulator::GS},
};

// The refusal names the field by its label without the colon.
std::string RowNotANumberText(const TSimParamRow& row, const std::string& text)
{
    std::string_view label = row.Label;
    if (label.ends_with(':'))
        label.remove_suffix(1);
    return NotANumberText(label, text);
}

} // namespace

std::span<const TSimParamRow, SimParamCount> SimParamRows() { return std::span<const TSimParamRow, SimParamCount>(Rows); }

TSimParamTexts SimParamTexts(const TSimulator& simulator)
{
    TSimParamTexts texts;
    for (std::size_t i = 0; i < SimParamCount; ++i)
        texts[i] = FloatToStr(simulator.*Rows[i].Field);
    return texts;
}

int StoreSimParams(TSimulator& simulator, const TSimParamTexts& texts)
{
    std::array<double, SimParamCount> values{};
    for (std::size_t i = 0; i < SimParamCount; ++i)
        if (!TryStrToFloat(texts[i], values[i])) {
            AppMessageBox(RowNotANumberText(Rows[i], texts[i]), MB_ICONERROR);
            return static_cast<int>(i);
        }
    int field = -1;
    const std::string refused = ValidateRunParams({values[0], values[1], values[2], values[3], values[4]}, &field);
    if (!refused.empty()) {
        AppMessageBox(refused, MB_ICONERROR);
        return field;
    }
    for (std::size_t i = 0; i < SimParamCount; ++i)
        simulator.*Rows[i].Field = values[i];
    return -1;
}
