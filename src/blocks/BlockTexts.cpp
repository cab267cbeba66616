#include "blocks/BlockTexts.h"

std::string OrderTooHighText(int order, int maxOrder)
{
    return ": порядок " + std::to_string(order) + " больше допустимого " + std::to_string(maxOrder) + ".";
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
