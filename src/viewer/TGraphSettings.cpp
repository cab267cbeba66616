#include "viewer/TGraphSettings.h"

#include <cmath>

#include "platform/Numbers.h"
#include "viewer/GraphText.h"
#include "viewer/ViewerTexts.h"

const std::array<TSettingsField, seCount> SettingsFields = {{
    {"Edit1", "Макс. значение X:"},
    {"Edit2", "Мин.  значение  X:"},
    {"Edit3", "Макс. значение Y:"},
    {"Edit4", "Мин.  значение  Y:"},
    {"Edit5", "Шаг масштабной сетки по X:"},
    {"Edit6", "Шаг масштабной сетки по Y:"},
    {"Edit7", "Заголовок  графика :"},
    {"Edit8", "Подрисуночная надпись:"},
    {"Edit9", "Заголовок оси X:"},
    {"Edit10", "Заголовок оси Y:"},
}};

namespace {

// The label as a name in a message: no colon, single spaces.
std::string FieldName(TSettingsEdit field)
{
    std::string name;
    for (const char* p = SettingsFields[field].Label; *p; ++p) {
        if (*p == ' ' && (name.empty() || name.back() == ' '))
            continue;
        name += *p;
    }
    while (!name.empty() && (name.back() == ':' || name.back() == ' '))
        name.pop_back();
    return name;
}

std::optional<TSettingsError> ReadNumber(const TSettingsTexts& texts, TSettingsEdit field, float& value)
{
    double parsed = 0;
    const std::string& text = texts[field];
    if (!TryStrToFloat(text, parsed))
        return TSettingsError{field, FieldNotANumberText(FieldName(field), text)};
    value = static_cast<float>(parsed);
    if (!std::isfinite(value))
        return TSettingsError{field, FieldTooLargeText(FieldName(field), text)};
    return std::nullopt;
}

// Equal ends keep the old range, so only differing ones need a usable scale.
std::optional<TSettingsError> CheckRange(float high, float low, TSettingsEdit field, const char* axis)
{
    if (high == low || RangeIsDrawable(low, high))
        return std::nullopt;
    return TSettingsError{field, RangeTooSmallText(axis, FieldName(field))};
}

} // namespace

TSettingsTexts SettingsTexts(const TGraphState& g)
{
    TSettingsTexts texts;
    const float numbers[] = {g.XMax, g.XMin, g.YMax, g.YMin, g.XGridStep, g.YGridStep};
    for (int k = 0; k < 6; ++k)
        texts[static_cast<size_t>(k)] = ShortestFloatText(numbers[k]);
    texts[seCaption] = g.Caption;
    texts[seCaptionText] = g.CaptionText;
    texts[seXTitle] = g.XTitle;
    texts[seYTitle] = g.YTitle;
    return texts;
}

std::optional<TSettingsError> ApplySettings(TGraphState& g, const TSettingsTexts& texts)
{
    float v[6] = {};
    for (int k = 0; k < 6; ++k)
        if (auto error = ReadNumber(texts, static_cast<TSettingsEdit>(k), v[k]))
            return error;
    if (auto error = CheckRange(v[seXMax], v[seXMin], seXMax, "X"))
        return error;
    if (auto error = CheckRange(v[seYMax], v[seYMin], seYMax, "Y"))
        return error;

    if (v[seXGridStep] > 0)
        g.XGridStep = v[seXGridStep];
    if (v[seYGridStep] > 0)
        g.YGridStep = v[seYGridStep];
    if (v[seYMax] != v[seYMin]) {
        g.YMax = v[seYMax];
        g.YMin = v[seYMin];
    }
    if (v[seXMax] != v[seXMin]) {
        g.XMin = v[seXMin];
        g.XMax = v[seXMax];
    }
    g.Caption = texts[seCaption];
    g.CaptionText = texts[seCaptionText];
    g.FileMessage.clear();
    g.YTitle = texts[seYTitle];
    g.XTitle = texts[seXTitle];
    return std::nullopt;
}

void RestoreDefaults(TGraphState& g)
{
    g.XMax = g.DefXMax;
    g.YMax = g.DefYMax;
    g.XMin = g.DefXMin;
    g.YMin = g.DefYMin;
    g.XGridStep = g.DefXGridStep;
    g.YGridStep = g.DefYGridStep;
}
