#include "machines/TSelsinResTrans.h"

#include <cmath>
#include <iterator>

#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"
#include "machines/MachineTexts.h"

namespace {

// The stator coil on top, the rotor's circle turned a quarter (its bar across), the three
// phase leads out to the lower left.
const TPictureData SelsinResTransPicture{
    65, 90,
    {PicPen(clBlack), PicBrush(clWhite), PicMoveTo(40, 3), PicLineTo(40, 10), PicMoveTo(50, 0), PicLineTo(50, 10),
     PicRectangle(30, 10, 58, 18), PicEllipse(14, 22, 62, 70), PicRectangle(24, 42, 52, 50), PicMoveTo(28, 62),
     PicLineTo(28, 74), PicMoveTo(38, 66), PicLineTo(38, 80), PicMoveTo(48, 62), PicLineTo(48, 84), PicMoveTo(0, 46),
     PicLineTo(14, 46)}};

const TFormPart SelsinResTransParts[] = {
    PicturePart(&SelsinResTransPicture, fdKeep, 8),
    WithWidth(InputPart(&TSelsinResTrans::Input, "Input", 9, 45), 11),
    TerminalPart(&TSelsinResTrans::Connector_A1, "Connector_A1", 37, 11),
    TerminalPart(&TSelsinResTrans::Connector_A2, "Connector_A2", 47, 5),
    WithWidth(TerminalPart(&TSelsinResTrans::Connector_a, "Connector_a", 33, 79), 7),
    TerminalPart(&TSelsinResTrans::Connector_b, "Connector_b", 42, 86),
    TerminalPart(&TSelsinResTrans::Connector_c, "Connector_c", 51, 91),
};

} // namespace

std::array<double, 3> QuarterTurnedCosines(double theta)
{
    return {std::cos(theta + 1.5707963267948966), std::cos(theta + 3.665191429188092),
            std::cos(theta - 0.5235987755982988)};
}

const TFormData SelsinResTransForm{.Parent = &ConsumerForm, .ObjectName = "SelsinResTrans",
                                   .Parts = SelsinResTransParts,
                                   .PartCount = static_cast<int>(std::size(SelsinResTransParts))};

const TElementKind SelsinResTransKind{"TSelsinResTrans", "SelsinResTrans", &NewElement<TSelsinResTrans>,
                                      &SelsinResTransForm};

TSelsinResTrans::TSelsinResTrans(TScheme& scheme)
    : TSelsinConsumer(scheme, SelsinResTransCaption, "SelsinResTranss", &QuarterTurnedCosines)
{
}
