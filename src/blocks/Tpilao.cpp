/*
 * Registers the falling sawtooth producer: a picture of a box with an axis and a navy sawtooth,
 * one output port, and a kind built on PilaOForm. Shape turns c into a level that drops from A1.
 */
#include "blocks/Tpilao.h"

#include <iterator>

#include "blocks/BlockTexts.h"
#include "framework/TRotateableMetafile.h"

namespace {

const TPictureData PilaOPicture{
    40, 26,
    {PicPen(clBlack), PicBrush(clWhite), PicRectangle(0, 0, 40, 26), PicMoveTo(3, 13), PicLineTo(38, 13),
     PicPen(clNavy), PicPolyline({{3, 4}, {3, 22}, {19, 4}, {19, 22}, {35, 4}})}};

const TFormPart PilaOParts[] = {
    PicturePart(&PilaOPicture),
    OutputPart(&TPilaO::Output, "Output", 38, 6),
};

} // namespace

const TFormData PilaOForm{.Parent = &ProducerForm, .ObjectName = "PilaO", .Parts = PilaOParts,
                    .PartCount = static_cast<int>(std::size(PilaOParts))};

const TElementKind PilaOKind{"TPilaO", "PilaO", &NewElement<TPilaO>, &PilaOForm};

TPilaO::TPilaO(TScheme& scheme) : TAmplitudeGenerator(scheme, PilaOCaption) {}

double TPilaO::Shape(double c) const
{
    // Linear in c: with A1 = 4, c = 0 gives 4 and c = 0.25 gives 3.
    return A1 - A1 * c;
}
