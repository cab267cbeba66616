#include "circuit/Tcapacitor.h"

#include <iterator>

#include "circuit/CircuitTexts.h"
#include "circuit/CircuitUnits.h"
#include "framework/TConnector.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"

namespace {

// Two plates between leads on the terminals' axis.
const TPictureData CapacitorPicture{
    39, 31,
    {PicPen(clBlack), PicMoveTo(0, 16), PicLineTo(16, 16), PicPen(clBlack, 2), PicMoveTo(16, 3), PicLineTo(16, 29),
     PicMoveTo(22, 3), PicLineTo(22, 29), PicPen(clBlack), PicMoveTo(22, 16), PicLineTo(38, 16)}};

const TParamDef CapacitorParams[] = {
    {"Ёмкость", "C", CapacitanceUnits, 1e-6, 2, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TBranchTemplate CapacitorBranches[] = {
    TBranchTemplate(&TCapacitor::Connector1, &TCapacitor::Connector2, FunctionValue(&TCapacitor::Conductance),
                    DynamicValue(&TCapacitor::Emf), 0.0),
    TBranchTemplate(),
};

const TFormPart CapacitorParts[] = {
    PicturePart(&CapacitorPicture, 4, 0),
    TerminalPart(&TCapacitor::Connector1, "Connector1", 0, 12),
    TerminalPart(&TCapacitor::Connector2, "Connector2", 38, 12),
};

} // namespace

const TFormData CapacitorForm{.Parent = &BaseElementForm, .ObjectName = "Capacitor", .Parts = CapacitorParts,
                              .PartCount = static_cast<int>(std::size(CapacitorParts))};

const TElementKind CapacitorKind{"TCapacitor", "Capacitor", &NewElement<TCapacitor>, &CapacitorForm};

TCapacitor::TCapacitor(TScheme& scheme) : TBaseElement(scheme)
{
    RefParamDefs = CapacitorParams;
}

const TBranchTemplate* TCapacitor::GetBranches()
{
    return CapacitorBranches;
}

std::string TCapacitor::CheckBeforeRun()
{
    // C divides nothing: 0 leaves an open branch and a negative C a negative conductance,
    // both of which the equations take.
    return CheckParamValues(*this, CapacitorCaption, {});
}

void TCapacitor::PrepareSimulation()
{
    LastTime = -1.0;
    LastEmf = 0.0;
}

double TCapacitor::Conductance()
{
    return ParamValue(*this, "C") / StepOf(*this);
}

double TCapacitor::Emf()
{
    if (!Connector1->IsConnected() || !Connector2->IsConnected())
        return 0.0;
    const double t = ModelTimeOf(*this);
    // The potentials still hold the previous step's solution at the first read of a step.
    if (t > LastTime) {
        LastTime = t;
        LastEmf = -(Connector1->GetPhi() - Connector2->GetPhi());
    }
    return LastEmf;
}
