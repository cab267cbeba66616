#include "blocks/Tgri.h"

#include <iterator>

#include "blocks/BlockTexts.h"
#include "framework/TRotateableMetafile.h"

namespace {

const TPictureData GRIPicture{
    40, 26,
    {PicPen(clBlack), PicBrush(clWhite), PicRectangle(0, 0, 40, 26), PicMoveTo(3, 13), PicLineTo(38, 13),
     PicPen(clNavy), PicPolyline({{3, 13}, {8, 13}, {8, 4}, {16, 4}, {16, 13}, {22, 13}, {22, 22}, {30, 22}, {30, 13}, {37, 13}})}};

const TParamDef GRIParams[] = {
    {"Амплитуда полож.имп.", "A1", nullptr, 1.0, 0, 0},
    {"Задержка полож.имп.", "t1", TimeUnits, 0.0, 0, 0},
    {"Длительность полож.имп.", "L1", TimeUnits, 1.0, 0, 0},
    {"Амплитуда отр.имп.", "A2", nullptr, 1.0, 0, 0},
    {"Задержка отр.имп.", "t2", TimeUnits, 0.0, 0, 0},
    {"Длительность отр.имп.", "L2", TimeUnits, 1.0, 0, 0},
    {"Частота", "w", FrequencyUnits, 6.283185307179586, 1, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TFormPart GRIParts[] = {
    PicturePart(&GRIPicture),
    OutputPart(&TGRI::Output, "Output", 38, 6),
};

} // namespace

const TFormData GRIForm{.Parent = &ProducerForm, .ObjectName = "GRI", .Parts = GRIParts,
                    .PartCount = static_cast<int>(std::size(GRIParts))};

const TElementKind GRIKind{"TGRI", "GRI", &NewElement<TGRI>, &GRIForm};

TGRI::TGRI(TScheme& scheme) : TProducer(scheme)
{
    RefParamDefs = GRIParams;
}

void TGRI::PrepareSimulation()
{
    A1 = ParamValue(*this, "A1");
    t1 = ParamValue(*this, "t1");
    L1 = ParamValue(*this, "L1");
    A2 = ParamValue(*this, "A2");
    t2 = ParamValue(*this, "t2");
    L2 = ParamValue(*this, "L2");
    w = ParamValue(*this, "w");
}

TValue TGRI::GetOutputValue()
{
    return TValue(this, &TGRI::OutputValue);
}

std::string TGRI::CheckBeforeRun()
{
    return CheckFrequency(*this, GriCaption, "w");
}

double TGRI::OutputValue()
{
    const TPhase p = PhaseOf(ModelTimeOf(*this), w);
    if (t1 / p.Period < p.c && p.c < (t1 + L1) / p.Period)
        return A1;
    if (t2 / p.Period < p.c && p.c < (t2 + L2) / p.Period)
        return -A2;
    return 0.0;
}
