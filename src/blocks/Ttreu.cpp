#include "blocks/Ttreu.h"

#include <iterator>

#include "blocks/BlockTexts.h"
#include "framework/TRotateableMetafile.h"

namespace {

const TPictureData TreuPicture{
    40, 26,
    {PicPen(clBlack), PicBrush(clWhite), PicRectangle(0, 0, 40, 26), PicMoveTo(3, 13), PicLineTo(38, 13),
     PicPen(clNavy), PicPolyline({{3, 13}, {11, 4}, {27, 22}, {36, 13}})}};

const TFormPart TreuParts[] = {
    PicturePart(&TreuPicture),
    OutputPart(&TTreu::Output, "Output", 38, 6),
};

} // namespace

const TFormData TreuForm{.Parent = &ProducerForm, .ObjectName = "Treu", .Parts = TreuParts,
                    .PartCount = static_cast<int>(std::size(TreuParts))};

const TElementKind TreuKind{"TTreu", "Treu", &NewElement<TTreu>, &TreuForm};

TTreu::TTreu(TScheme& scheme) : TAmplitudeGenerator(scheme, TreuCaption) {}

double TTreu::Shape(double c) const
{
    if (c <= 0.25)
        return 4 * A1 * c;
    if (c < 0.75)
        return 2 * A1 - 4 * A1 * c;
    return 4 * A1 * c - 4 * A1;
}
