#include "machines/TAtdpet.h"

#include <iterator>

#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"
#include "machines/MachineTexts.h"

namespace {

// The stator ring fed from above, the rotor's three slip rings led out below, the shaft to
// the right.
const TPictureData AtdpetPicture{
    53, 64,
    {PicPen(clBlack), PicBrush(clWhite), PicMoveTo(14, 0), PicLineTo(14, 12), PicMoveTo(24, 0), PicLineTo(24, 9),
     PicMoveTo(32, 0), PicLineTo(32, 12), PicEllipse(4, 8, 41, 45), PicEllipse(13, 17, 32, 36), PicMoveTo(41, 26),
     PicLineTo(52, 26), PicMoveTo(16, 35), PicLineTo(16, 63), PicMoveTo(24, 36), PicLineTo(24, 63), PicMoveTo(32, 35),
     PicLineTo(32, 63), PicRectangle(12, 48, 37, 51), PicRectangle(12, 54, 37, 57)}};

const TBranchTemplate AtdpetBranches[] = {
    TBranchTemplate(0, &TAtdpet::Connector_A, DynamicValue(&TAtdpet::ConductanceA), DynamicValue(&TAtdpet::EmfA),
                    DynamicValue(&TAtdpet::CurrentA)),
    TBranchTemplate(0, &TAtdpet::Connector_B, DynamicValue(&TAtdpet::ConductanceB), DynamicValue(&TAtdpet::EmfB),
                    DynamicValue(&TAtdpet::CurrentB)),
    TBranchTemplate(0, &TAtdpet::Connector_C, DynamicValue(&TAtdpet::ConductanceC), DynamicValue(&TAtdpet::EmfC),
                    DynamicValue(&TAtdpet::CurrentC)),
    TBranchTemplate(0, &TAtdpet::Connector_rA, DynamicValue(&TAtdpet::RotorConductanceA),
                    DynamicValue(&TAtdpet::RotorEmfA), DynamicValue(&TAtdpet::RotorCurrentA)),
    TBranchTemplate(0, &TAtdpet::Connector_rB, DynamicValue(&TAtdpet::RotorConductanceB),
                    DynamicValue(&TAtdpet::RotorEmfB), DynamicValue(&TAtdpet::RotorCurrentB)),
    TBranchTemplate(0, &TAtdpet::Connector_rC, DynamicValue(&TAtdpet::RotorConductanceC),
                    DynamicValue(&TAtdpet::RotorEmfC), DynamicValue(&TAtdpet::RotorCurrentC)),
    TBranchTemplate(),
};

const TFormPart AtdpetParts[] = {
    PicturePart(&AtdpetPicture, 4, 4),
    OutputPart(&TAtdpet::Output, "Output", 56, 28),
    WithHeight(WithWidth(TerminalPart(&TAtdpet::Connector_A, "Connector_A", 16, 0), 4), 9),
    TerminalPart(&TAtdpet::Connector_B, "Connector_B", 24, 0),
    TerminalPart(&TAtdpet::Connector_C, "Connector_C", 32, 0),
    TerminalPart(&TAtdpet::Connector_rA, "Connector_rA", 16, 64),
    TerminalPart(&TAtdpet::Connector_rB, "Connector_rB", 24, 64),
    TerminalPart(&TAtdpet::Connector_rC, "Connector_rC", 32, 64),
};

} // namespace

const TFormData AtdpetForm{.Parent = &ProducerForm, .ObjectName = "Atdpet", .Parts = AtdpetParts,
                           .PartCount = static_cast<int>(std::size(AtdpetParts))};

const TElementKind AtdpetKind{"TAtdpet", "Atdpet", &NewElement<TAtdpet>, &AtdpetForm};

TAtdpet::TAtdpet(TScheme& scheme) : TThreePhaseMotor(scheme, "Atdpet", AtdpetCaption)
{
}

const TBranchTemplate* TAtdpet::GetBranches()
{
    return AtdpetBranches;
}

TThreePhaseInduction::TVector TAtdpet::Voltages() const
{
    return {Phase(Connector_A), Phase(Connector_B),  Phase(Connector_C),
            Phase(Connector_rA), Phase(Connector_rB), Phase(Connector_rC)};
}
