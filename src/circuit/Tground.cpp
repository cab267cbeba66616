#include "circuit/Tground.h"

#include <iterator>

#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"

namespace {

// A lead down to three bars that shorten towards the bottom.
const TPictureData GroundPicture{
    42, 29,
    {PicPen(clBlack), PicMoveTo(20, 0), PicLineTo(20, 12), PicPen(clBlack, 2), PicMoveTo(4, 12), PicLineTo(37, 12),
     PicMoveTo(10, 19), PicLineTo(31, 19), PicMoveTo(16, 26), PicLineTo(25, 26)}};

TFormPart GroundTerminal()
{
    TFormPart part = TerminalPart(&TGround::Connector, "Connector", 16, 0);
    part.Net = "GND";
    return part;
}

const TFormPart GroundParts[] = {
    PicturePart(&GroundPicture, 0, 4),
    GroundTerminal(),
};

} // namespace

const TFormData GroundForm{.Parent = &BaseElementForm, .ObjectName = "Ground", .Parts = GroundParts,
                           .PartCount = static_cast<int>(std::size(GroundParts))};

const TElementKind GroundKind{"TGround", "Ground", &NewElement<TGround>, &GroundForm};
