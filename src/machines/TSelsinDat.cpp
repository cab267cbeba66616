#include "machines/TSelsinDat.h"

#include <iterator>

#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"
#include "machines/MachineTexts.h"

namespace {

// The excitation coil on top with its two leads, the rotor's circle, the three phase leads
// out to the lower left.
const TPictureData SelsinDatPicture{
    62, 87,
    {PicPen(clBlack), PicBrush(clWhite), PicMoveTo(31, 0), PicLineTo(31, 8), PicMoveTo(38, 5), PicLineTo(38, 12),
     PicRectangle(22, 8, 46, 16), PicEllipse(12, 22, 58, 68), PicEllipse(26, 36, 44, 54), PicMoveTo(28, 52),
     PicLineTo(27, 82), PicMoveTo(35, 54), PicLineTo(35, 76), PicMoveTo(40, 52), PicLineTo(44, 68), PicMoveTo(0, 40),
     PicLineTo(12, 40), PicFont(-9), PicBrush(clWhite, bsClear), PicText(2, 28, "θ")}};

const TFormPart SelsinDatParts[] = {
    PicturePart(&SelsinDatPicture, 16, 8),
    InputPart(&TSelsinDat::Input, "Input", 17, 44),
    TerminalPart(&TSelsinDat::Connector_A1, "Connector_A1", 44, 6),
    TerminalPart(&TSelsinDat::Connector_A2, "Connector_A2", 51, 11),
    TerminalPart(&TSelsinDat::Connector_a, "Connector_a", 40, 91),
    TerminalPart(&TSelsinDat::Connector_b, "Connector_b", 48, 83),
    TerminalPart(&TSelsinDat::Connector_c, "Connector_c", 57, 75),
};

} // namespace

const TFormData SelsinDatForm{.Parent = &ConsumerForm, .ObjectName = "SelsinDat", .Parts = SelsinDatParts,
                              .PartCount = static_cast<int>(std::size(SelsinDatParts))};

const TElementKind SelsinDatKind{"TSelsinDat", "SelsinDat", &NewElement<TSelsinDat>, &SelsinDatForm};

TSelsinDat::TSelsinDat(TScheme& scheme) : TSelsinConsumer(scheme, SelsinDatCaption, "SelsinDats", &PhaseCosines)
{
}
