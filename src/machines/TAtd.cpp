#include "machines/TAtd.h"

#include <iterator>

#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"
#include "machines/MachineTexts.h"

namespace {

// The stator ring with the three leads coming in from the left, the rotor's cage inside,
// the shaft out to the right.
const TPictureData AtdPicture{
    79, 47,
    {PicPen(clBlack), PicBrush(clWhite), PicMoveTo(0, 16), PicLineTo(20, 16), PicMoveTo(0, 24), PicLineTo(16, 24),
     PicMoveTo(0, 32), PicLineTo(20, 32), PicEllipse(16, 1, 61, 46), PicEllipse(27, 12, 50, 35),
     PicMoveTo(30, 23), PicLineTo(47, 23), PicMoveTo(30, 18), PicLineTo(47, 18), PicMoveTo(30, 28),
     PicLineTo(47, 28), PicMoveTo(61, 24), PicLineTo(78, 24)}};

const TBranchTemplate AtdBranches[] = {
    TBranchTemplate(0, &TAtd::Connector_A, DynamicValue(&TAtd::ConductanceA), DynamicValue(&TAtd::EmfA),
                    DynamicValue(&TAtd::CurrentA)),
    TBranchTemplate(0, &TAtd::Connector_B, DynamicValue(&TAtd::ConductanceB), DynamicValue(&TAtd::EmfB),
                    DynamicValue(&TAtd::CurrentB)),
    TBranchTemplate(0, &TAtd::Connector_C, DynamicValue(&TAtd::ConductanceC), DynamicValue(&TAtd::EmfC),
                    DynamicValue(&TAtd::CurrentC)),
    TBranchTemplate(),
};

const TFormPart AtdParts[] = {
    PicturePart(&AtdPicture, 8, 0),
    WithHeight(OutputPart(&TAtd::Output, "Output", 80, 17), 14),
    TerminalPart(&TAtd::Connector_A, "Connector_A", 4, 12),
    TerminalPart(&TAtd::Connector_B, "Connector_B", 4, 20),
    TerminalPart(&TAtd::Connector_C, "Connector_C", 4, 28),
};

} // namespace

const TFormData AtdForm{.Parent = &ProducerForm, .ObjectName = "Atd", .Parts = AtdParts,
                        .PartCount = static_cast<int>(std::size(AtdParts))};

const TElementKind AtdKind{"TAtd", "Atd", &NewElement<TAtd>, &AtdForm};

TAtd::TAtd(TScheme& scheme) : TThreePhaseMotor(scheme, "Atds", AtdCaption)
{
}

const TBranchTemplate* TAtd::GetBranches()
{
    return AtdBranches;
}
