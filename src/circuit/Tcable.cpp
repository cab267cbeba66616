#include "circuit/Tcable.h"

#include <iterator>

#include "circuit/CircuitUnits.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"

namespace {

// A line with the plug's two halves in its middle.
const TPictureData CablePicture{
    47, 16,
    {PicPen(clBlack), PicBrush(clWhite), PicMoveTo(0, 8), PicLineTo(16, 8), PicRectangle(16, 3, 23, 14),
     PicMoveTo(30, 8), PicLineTo(46, 8), PicBrush(clBlack), PicRectangle(24, 3, 31, 14)}};

const TParamDef CableParams[] = {
    {"Разность потенциалов", "U", VoltageUnits, 0.1, 2, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TFormPart CableParts[] = {
    PicturePart(&CablePicture, 4, 0),
    TerminalPart(&TCable::Connector1, "Connector1", 0, 4),
    TerminalPart(&TCable::Connector2, "Connector2", 46, 4),
};

} // namespace

const TFormData CableForm{.Parent = &BaseElementForm, .ObjectName = "Cable", .Parts = CableParts,
                          .PartCount = static_cast<int>(std::size(CableParts))};

const TElementKind CableKind{"TCable", "Cable", &NewElement<TCable>, &CableForm};

TCable::TCable(TScheme& scheme) : TBaseElement(scheme)
{
    RefParamDefs = CableParams;
}
