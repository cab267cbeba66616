#include "circuit/Tbattery.h"

#include <iterator>

#include "circuit/CircuitTexts.h"
#include "circuit/CircuitUnits.h"
#include "framework/TConnector.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"
#include "framework/TScheme.h"
#include "simulation/TSimulator.h"

namespace {

// Two cells, long thin plates for plus and short thick ones for minus.
const TPictureData BatteryPicture{
    39, 69,
    {PicPen(clBlack), PicMoveTo(19, 0), PicLineTo(19, 24), PicMoveTo(5, 24), PicLineTo(34, 24), PicMoveTo(5, 38),
     PicLineTo(34, 38), PicMoveTo(19, 44), PicLineTo(19, 68), PicPen(clBlack, 3), PicMoveTo(12, 30),
     PicLineTo(27, 30), PicMoveTo(12, 44), PicLineTo(27, 44), PicPen(clBlack), PicFont(-9),
     PicBrush(clWhite, bsClear), PicText(28, 4, "+")}};

const TParamDef BatteryParams[] = {
    {"ЭДС", "E", VoltageUnits, 12.0, 2, 0},
    {"Внутреннее сопротивление", "Rвн", ResistanceUnits, 1.0, 0, 0},
    {"Коэффициент разряда", "Kраз", nullptr, 1.0, 0, 0},
    {"Коэффициент заряда", "Kзар", nullptr, 1.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TBranchTemplate BatteryBranches[] = {
    TBranchTemplate(&TBattery::Minus, 0, 0.1, DynamicValue(&TBattery::EmfValue), 0.0),
    TBranchTemplate(0, &TBattery::Plus, FunctionValue(&TBattery::Conductance), 0.0, 0.0),
    TBranchTemplate(),
};

const TFormPart BatteryParts[] = {
    PicturePart(&BatteryPicture, 0, 4),
    TerminalPart(&TBattery::Plus, "Plus", 15, 0),
    TerminalPart(&TBattery::Minus, "Minus", 15, 68),
};

} // namespace

const TFormData BatteryForm{.Parent = &BaseElementForm, .ObjectName = "Battery", .Parts = BatteryParts,
                            .PartCount = static_cast<int>(std::size(BatteryParts))};

const TElementKind BatteryKind{"TBattery", "Battery", &NewElement<TBattery>, &BatteryForm};

TBattery::TBattery(TScheme& scheme) : TBaseElement(scheme)
{
    RefParamDefs = BatteryParams;
}

const TBranchTemplate* TBattery::GetBranches()
{
    return BatteryBranches;
}

std::string TBattery::CheckBeforeRun()
{
    return CheckParamValues(*this, BatteryCaption, {"Rвн"});
}

void TBattery::PrepareSimulation()
{
    LastTime = -1.0;
    Emf = ParamValue(*this, "E");
}

double TBattery::Conductance()
{
    return 1.0 / ParamValue(*this, "Rвн");
}

double TBattery::EmfValue()
{
    const TSimulator& simulator = Scheme.Simulator();
    if (simulator.ModelTime > LastTime) {
        LastTime = simulator.ModelTime;
        // Positive while current flows into Plus: charging.
        const double d = Plus->GetPhi() - simulator.GetNodePotential(NodeBase + 0);
        const double k = ParamValue(*this, d >= 0.0 ? "Kзар" : "Kраз");
        Emf = Emf + k * d * simulator.h;
    }
    return Emf;
}
