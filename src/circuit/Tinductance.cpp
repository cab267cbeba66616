#include "circuit/Tinductance.h"

#include <iterator>

#include "circuit/CircuitTexts.h"
#include "circuit/CircuitUnits.h"
#include "framework/TConnector.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"

namespace {

// Four turns between leads on the terminals' axis.
const TPictureData InductancePicture{
    77, 9,
    {PicPen(clBlack), PicMoveTo(0, 8), PicLineTo(10, 8), PicArc(10, 1, 25, 16, 24, 8, 10, 8),
     PicArc(24, 1, 39, 16, 38, 8, 24, 8), PicArc(38, 1, 53, 16, 52, 8, 38, 8), PicArc(52, 1, 67, 16, 66, 8, 52, 8),
     PicMoveTo(66, 8), PicLineTo(76, 8)}};

const TParamDef InductanceParams[] = {
    {"Индуктивность", "L", InductanceUnits, 0.001, 1, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TBranchTemplate InductanceBranches[] = {
    TBranchTemplate(&TInductance::Connector1, &TInductance::Connector2, FunctionValue(&TInductance::Conductance), 0.0,
                    DynamicValue(&TInductance::Current)),
    TBranchTemplate(),
};

const TFormPart InductanceParts[] = {
    PicturePart(&InductancePicture, 4, 0),
    TerminalPart(&TInductance::Connector1, "Connector1", 0, 4),
    TerminalPart(&TInductance::Connector2, "Connector2", 76, 4),
};

} // namespace

const TFormData InductanceForm{.Parent = &BaseElementForm, .ObjectName = "Inductance", .Parts = InductanceParts,
                               .PartCount = static_cast<int>(std::size(InductanceParts))};

const TElementKind InductanceKind{"TInductance", "Inductance", &NewElement<TInductance>, &InductanceForm};

TInductance::TInductance(TScheme& scheme) : TBaseElement(scheme)
{
    RefParamDefs = InductanceParams;
}

const TBranchTemplate* TInductance::GetBranches()
{
    return InductanceBranches;
}

std::string TInductance::CheckBeforeRun()
{
    return CheckParamValues(*this, InductanceCaption, {"L"});
}

void TInductance::PrepareSimulation()
{
    LastTime = -1.0;
    LastCurrent = 0.0;
}

double TInductance::Conductance()
{
    return StepOf(*this) / ParamValue(*this, "L");
}

double TInductance::Current()
{
    const double t = ModelTimeOf(*this);
    if (t > LastTime) {
        // L is read again here, not frozen at the build like the conductance; a free
        // terminal has potential 0.
        const double g = StepOf(*this) / ParamValue(*this, "L");
        LastTime = t;
        LastCurrent = LastCurrent - g * (Connector1->GetPhi() - Connector2->GetPhi());
    }
    return LastCurrent;
}
