#include "blocks/Tangel.h"

#include <cmath>
#include <iterator>

#include "blocks/BlockTexts.h"
#include "framework/TRotateableMetafile.h"

namespace {

const TPictureData AngelPicture{
    40, 26,
    {PicPen(clBlack), PicBrush(clWhite), PicRectangle(0, 0, 40, 26), PicMoveTo(3, 13), PicLineTo(38, 13),
     PicPen(clNavy), PicPolyline({{3, 22}, {13, 4}, {13, 22}, {23, 4}, {23, 22}, {33, 4}, {33, 22}})}};

const TParamDef AngelParams[] = {
    {"Амплитуда", "AA", nullptr, 1.0, 0, 0},
    {"Частота", "wA", FrequencyUnits, 6.283185307179586, 1, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TFormPart AngelParts[] = {
    PicturePart(&AngelPicture),
    OutputPart(&TAngel::Output, "Output", 38, 6),
};

} // namespace

const TFormData AngelForm{.Parent = &ProducerForm, .ObjectName = "Angel", .Parts = AngelParts,
                    .PartCount = static_cast<int>(std::size(AngelParts))};

const TElementKind AngelKind{"TAngel", "Angel", &NewElement<TAngel>, &AngelForm};

TAngel::TAngel(TScheme& scheme) : TProducer(scheme)
{
    RefParamDefs = AngelParams;
}

void TAngel::PrepareSimulation()
{
    AA = ParamValue(*this, "AA");
    wA = ParamValue(*this, "wA");
}

TValue TAngel::GetOutputValue()
{
    return TValue(this, &TAngel::OutputValue);
}

std::string TAngel::CheckBeforeRun()
{
    return CheckFrequency(*this, AngelCaption, "wA");
}

double TAngel::OutputValue()
{
    const double f = wA / 6.283185307179586;
    const double t = ModelTimeOf(*this);
    const double k = std::fabs(std::trunc(t * f));
    return AA * (t * f - k);
}
