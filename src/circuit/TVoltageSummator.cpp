#include "circuit/TVoltageSummator.h"

#include <iterator>

#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"
#include "framework/TScheme.h"

namespace {

// A voltmeter's circle between the two leads, its reading going out to the right.
const TPictureData VoltageSummatorPicture{
    23, 41,
    {PicPen(clBlack), PicBrush(clWhite), PicMoveTo(11, 0), PicLineTo(11, 9), PicEllipse(1, 9, 22, 31),
     PicMoveTo(11, 30), PicLineTo(11, 40), PicMoveTo(6, 14), PicLineTo(11, 26), PicLineTo(16, 14)}};

TFormPart Sized(TFormPart part, int width, int height)
{
    part.Width = width;
    part.Height = height;
    return part;
}

const TFormPart VoltageSummatorParts[] = {
    PicturePart(&VoltageSummatorPicture, 0, 4),
    Sized(TerminalPart(&TVoltageSummator::Plus, "Plus", 8, 2), 7, 7),
    Sized(TerminalPart(&TVoltageSummator::Minus, "Minus", 8, 42), 7, 3),
    Sized(OutputPart(&TVoltageSummator::InfoOutput1, "InfoOutput1", 19, 17), 11, fdKeep),
};

} // namespace

const TFormData VoltageSummatorForm{.Parent = &BaseElementForm, .ObjectName = "VoltageSummator",
                                    .Parts = VoltageSummatorParts,
                                    .PartCount = static_cast<int>(std::size(VoltageSummatorParts))};

const TElementKind VoltageSummatorKind{"TVoltageSummator", "VoltageSummator", &NewElement<TVoltageSummator>,
                                       &VoltageSummatorForm};

TVoltageSummator::TVoltageSummator(TScheme& scheme) : TBaseElement(scheme)
{
    Scheme.VoltageSummators.Add(this);
}

TVoltageSummator::~TVoltageSummator()
{
    Scheme.VoltageSummators.Remove(this);
}
