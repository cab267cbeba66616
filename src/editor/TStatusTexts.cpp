#include "editor/TStatusTexts.h"

#include "platform/Numbers.h"

std::string ParameterPanelText(double value) { return FloatToStr(value); }

double ModelTimeShown(double modelTime, double duration)
{
    if (modelTime >= duration)
        return duration;
    return modelTime < 0.0 ? 0.0 : modelTime;
}

std::string ModelTimePanelText(double modelTime, double duration)
{
    return FloatToStr(ModelTimeShown(modelTime, duration));
}

std::string NodeHintText(int node, int nodeCount, const std::function<double(int)>& potential)
{
    std::string text = std::string(NodeHintNodeText) + std::to_string(node);
    if (node >= 0 && node < nodeCount)
        text += std::string(NodeHintPotentialText) + FloatToStr(potential(node));
    return text;
}
