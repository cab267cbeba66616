#include "editor/TSimParamsLogic.h"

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
        if (!TryStrToFloat(texts[i], values[i]))
            return static_cast<int>(i);
    for (std::size_t i = 0; i < SimParamCount; ++i)
        simulator.*Rows[i].Field = values[i];
    return -1;
}
