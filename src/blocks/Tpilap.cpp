/*
 * Registers the rising sawtooth producer: a picture of a box with an axis and a navy sawtooth, one
 * output port, and a kind built on PilaPForm. Shape turns c into a level that climbs from 0.
 */
#include "blocks/Tpilap.h"

#include <iterator>

#include "blocks/BlockTexts.h"
#include "framework/TRotateableMetafile.h"

namespace {

const TPictureData PilaPPicture{
    40, 26,
    {PicPen(clBlack), PicBrush(clWhite), PicRectangle(0, 0, 40, 26), PicMoveTo(3, 13), PicLineTo(38, 13),
     PicPen(clNavy), PicPolyline({{3, 22}, {19, 4}, {19, 22}, {35, 4}, {35, 22}})}};

const TFormPart PilaPParts[] = {
    PicturePart(&PilaPPicture),
    OutputPart(&TPilaP::Output, "Output", 38, 6),
};

} // namespace

const TFormData PilaPForm{.Parent = &ProducerForm, .ObjectName = "PilaP", .Parts = PilaPParts,
                    .PartCount = static_cast<int>(std::size(PilaPParts))};

const TElementKind PilaPKind{"TPilaP", "PilaP", &NewElement<TPilaP>, &PilaPForm};

TPilaP::TPilaP(TScheme& scheme) : TAmplitudeGenerator(scheme, PilaPCaption) {}

double TPilaP::Shape(double c) const
{
    // Proportional to c: with A1 = 4, c = 0 gives 0 and c = 0.25 gives 1.
    return A1 * c;
}
