#include "machines/MachineTexts.h"

std::string NoOutputRowText(int row)
{
    return "параметр vv: нет выходной величины с номером " + std::to_string(row) + ".";
}

std::string BothZeroText(const char* first, const char* second)
{
    return std::string("параметры ") + first + " и " + second + " не могут быть оба равны нулю.";
}
