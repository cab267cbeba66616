#include "blocks/Ttrap.h"

#include <iterator>

#include "blocks/BlockTexts.h"
#include "framework/TRotateableMetafile.h"

namespace {

const TPictureData TrapPicture{
    40, 26,
    {PicPen(clBlack), PicBrush(clWhite), PicRectangle(0, 0, 40, 26), PicMoveTo(3, 13), PicLineTo(38, 13),
     PicPen(clNavy), PicPolyline({{3, 13}, {5, 13}, {9, 4}, {14, 4}, {18, 13}, {21, 13}, {25, 22}, {30, 22}, {34, 13}, {37, 13}})}};

const TParamDef TrapParams[] = {
    {"Амплитуда полож.имп.", "A1", nullptr, 1.0, 0, 0},
    {"Задержка полож.имп.", "tp1", TimeUnits, 0.0, 0, 0},
    {"Длительность передн. фронта", "tp2", TimeUnits, 1.0, 0, 0},
    {"Длительность вершины", "L1", TimeUnits, 1.0, 0, 0},
    {"Длительность задн. фронта", "tp3", TimeUnits, 1.0, 0, 0},
    {"Амплитуда отр.имп.", "A2", nullptr, 1.0, 0, 0},
    {"Задержка отр.имп.", "to1", TimeUnits, 4.0, 0, 0},
    {"Длительность передн. фронта", "to2", TimeUnits, 1.0, 0, 0},
    {"Длительность вершины", "L2", TimeUnits, 1.0, 0, 0},
    {"Длительность задн. фронта", "to3", TimeUnits, 1.0, 0, 0},
    {"Частота", "w", FrequencyUnits, 6.283185307179586, 1, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TFormPart TrapParts[] = {
    PicturePart(&TrapPicture),
    OutputPart(&TTrap::Output, "Output", 38, 6),
};

} // namespace

const TFormData TrapForm{.Parent = &ProducerForm, .ObjectName = "Trap", .Parts = TrapParts,
                    .PartCount = static_cast<int>(std::size(TrapParts))};

const TElementKind TrapKind{"TTrap", "Trap", &NewElement<TTrap>, &TrapForm};

TTrap::TTrap(TScheme& scheme) : TProducer(scheme)
{
    RefParamDefs = TrapParams;
}

void TTrap::PrepareSimulation()
{
    A1 = ParamValue(*this, "A1");
    tp1 = ParamValue(*this, "tp1");
    tp2 = ParamValue(*this, "tp2");
    L1 = ParamValue(*this, "L1");
    tp3 = ParamValue(*this, "tp3");
    A2 = ParamValue(*this, "A2");
    to1 = ParamValue(*this, "to1");
    to2 = ParamValue(*this, "to2");
    L2 = ParamValue(*this, "L2");
    to3 = ParamValue(*this, "to3");
    w = ParamValue(*this, "w");
}

TValue TTrap::GetOutputValue()
{
    return TValue(this, &TTrap::OutputValue);
}

std::string TTrap::CheckBeforeRun()
{
    return CheckFrequency(*this, TrapCaption, "w");
}

double TTrap::OutputValue()
{
    const TPhase p = PhaseOf(ModelTimeOf(*this), w);
    const double s = p.c * p.Period;
    const auto in = [&p](double from, double to) { return from / p.Period <= p.c && p.c < to / p.Period; };
    const double topStart = tp1 + tp2;
    const double topEnd = topStart + L1;
    const double positiveEnd = topEnd + tp3;
    const double bottomStart = to1 + to2;
    const double bottomEnd = bottomStart + L2;
    const double negativeEnd = bottomEnd + to3;
    if (in(0.0, tp1))
        return 0.0;
    if (in(tp1, topStart))
        return A1 * (s - tp1) / tp2;
    if (in(topStart, topEnd))
        return A1;
    if (in(topEnd, positiveEnd))
        return A1 * (positiveEnd - s) / tp3;
    if (in(positiveEnd, to1))
        return 0.0;
    if (in(to1, bottomStart))
        return -A2 * (s - to1) / to2;
    if (in(bottomStart, bottomEnd))
        return -A2;
    if (in(bottomEnd, negativeEnd))
        return -A2 * (negativeEnd - s) / to3;
    return 0.0;
}
