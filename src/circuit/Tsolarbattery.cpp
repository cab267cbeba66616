#include "circuit/Tsolarbattery.h"

#include <iterator>

#include "circuit/CircuitTexts.h"
#include "circuit/CircuitUnits.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"

namespace {

// A cell in a frame, with light falling on it from the left.
const TPictureData SolarBatteryPicture{
    65, 106,
    {PicPen(clBlack), PicBrush(clWhite), PicMoveTo(41, 0), PicLineTo(41, 22), PicRectangle(24, 22, 59, 85),
     PicMoveTo(41, 84), PicLineTo(41, 105), PicMoveTo(30, 46), PicLineTo(52, 46), PicMoveTo(41, 46),
     PicLineTo(41, 62), PicBrush(clBlack), PicPolygon({{30, 62}, {52, 62}, {41, 48}}), PicMoveTo(2, 30),
     PicLineTo(20, 44), PicPolygon({{21, 45}, {13, 43}, {17, 38}}), PicMoveTo(2, 48), PicLineTo(20, 62),
     PicPolygon({{21, 63}, {13, 61}, {17, 56}})}};

const TParamDef SolarBatteryParams[] = {
    {"Величина тока", "I", CurrentUnits, 1.0, 2, 0},
    {"Внутреннее сопротивление", "Rвн", ResistanceUnits, 1.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TBranchTemplate SolarBatteryBranches[] = {
    TBranchTemplate(&TSolarBattery::Plus, &TSolarBattery::Minus, FunctionValue(&TSolarBattery::Conductance), 0.0, "I"),
    TBranchTemplate(),
};

const TFormPart SolarBatteryParts[] = {
    PicturePart(&SolarBatteryPicture, 0, 4),
    WithHeight(TerminalPart(&TSolarBattery::Plus, "Plus", 37, 0), 9),
    TerminalPart(&TSolarBattery::Minus, "Minus", 37, 106),
};

} // namespace

const TFormData SolarBatteryForm{.Parent = &BaseElementForm, .ObjectName = "SolarBattery", .Parts = SolarBatteryParts,
                                 .PartCount = static_cast<int>(std::size(SolarBatteryParts))};

const TElementKind SolarBatteryKind{"TSolarBattery", "SolarBattery", &NewElement<TSolarBattery>, &SolarBatteryForm};

TSolarBattery::TSolarBattery(TScheme& scheme) : TBaseElement(scheme)
{
    RefParamDefs = SolarBatteryParams;
}

const TBranchTemplate* TSolarBattery::GetBranches()
{
    return SolarBatteryBranches;
}

std::string TSolarBattery::CheckBeforeRun()
{
    return CheckParamValues(*this, SolarBatteryCaption, {"Rвн"});
}

double TSolarBattery::Conductance()
{
    return 1.0 / ParamValue(*this, "Rвн");
}
