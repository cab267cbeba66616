#include "framework/FrameworkTexts.h"

#include "framework/TBaseElement.h"
#include "framework/TScheme.h"

std::string ElementTitle(const TBaseElement& element, const char* caption)
{
    return std::string(caption) + " (элемент " + std::to_string(element.Scheme.Elements.IndexOf(&element)) + ")";
}

std::string NotANumberText(std::string_view label, const std::string& text)
{
    return std::string(label) + ": «" + text + "» не является числом.";
}

std::string LineFaultText(const std::string& text, int line, int count)
{
    std::string result = text + " (строка " + std::to_string(line + 1);
    if (count > 1)
        result += ", всего " + std::to_string(count);
    return result + ")";
}

std::string TooManyStatesText(long long states, int maxStates)
{
    return "Суммарный порядок динамических блоков " + std::to_string(states) + " больше допустимого " +
           std::to_string(maxStates) + ".";
}

std::string NoParameterText(const std::string& element, const std::string& parameter)
{
    return "Компонент " + element + " не содержит параметра " + parameter + "!";
}

std::string TypeNotInDatabaseText(const std::string& mark, const std::string& database)
{
    return "Тип " + mark + " отсутствует в базе данных \"" + database + "\"!";
}

std::string DatabaseValueOutOfRangeText(const std::string& database, const std::string& mark, const std::string& key)
{
    return "В базе данных \"" + database + "\" у типа " + mark + " значение " + key +
           " вне диапазона вещественных чисел пропущено.";
}
