#include "blocks/BlockTexts.h"

#include <cmath>

#include "platform/Numbers.h"

std::string OrderTooHighText(int order, int maxOrder)
{
    return ": порядок " + std::to_string(order) + " больше допустимого " + std::to_string(maxOrder) + ".";
}

namespace {

// The bound to four significant digits, rounded down so that the step it names is within it.
double FourDigitsBelow(double x)
{
    const double unit = std::pow(10.0, std::floor(std::log10(x)) - 3.0);
    // The quotient of a bound that is already short, such as 0.002, may fall a rounding below
    // its whole number.
    return std::floor(x / unit * (1.0 + 1e-9)) * unit;
}

} // namespace

std::string StepBeyondStabilityText(double h, double largest)
{
    return ": шаг интегрирования h = " + FloatToStr(h) +
           " с больше предела устойчивости явного шага этого звена, и его решение расходится; наибольший допустимый шаг " +
           FloatToStr(FourDigitsBelow(largest)) + " с.";
}

std::string InputsCutText(const std::string& block, long wanted, int maxInputs)
{
    return "Блок " + block + ": число информационных входов " + std::to_string(wanted) + " уменьшено до " +
           std::to_string(maxInputs) + ".";
}

std::string CoefficientsSkippedText(const std::string& block, const std::string& bad, std::string_view key)
{
    return "Ошибка загрузки блока " + block + ": \"" + bad + "\" не есть десятичное число, список " + std::string(key) +
           " пропущен";
}

std::string CoefficientsOutOfRangeText(const std::string& block, const std::string& bad, std::string_view key)
{
    return "Ошибка загрузки блока " + block + ": число " + bad + " вне диапазона вещественных чисел, список " +
           std::string(key) + " пропущен";
}

std::string GainOutOfRangeText(const std::string& block, const std::string& bad)
{
    return "Ошибка загрузки блока " + block + ": число " + bad + " вне диапазона вещественных чисел, коэффициент K пропущен";
}
