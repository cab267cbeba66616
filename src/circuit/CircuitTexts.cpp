#include "circuit/CircuitTexts.h"

std::string ParameterReasonText(const char* name, const char* reason)
{
    return std::string("параметр ") + name + " " + reason;
}

std::string NoEquationsText(int modelType)
{
    return "для типа модели " + std::to_string(modelType) + " нет уравнений.";
}
