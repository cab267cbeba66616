#include "circuit/TControlledVoltage.h"

#include "circuit/CircuitTexts.h"
#include "circuit/CircuitUnits.h"
#include "circuit/ControlledSourceForm.h"
#include "framework/TRotateableMetafile.h"
#include "framework/TScheme.h"

namespace {

// A source circle with a diamond inside: its value comes from outside.
const TPictureData ControlledVoltagePicture{
    31, 47,
    {PicPen(clBlack), PicBrush(clWhite), PicMoveTo(15, 0), PicLineTo(15, 11), PicEllipse(3, 11, 28, 36),
     PicMoveTo(15, 35), PicLineTo(15, 46), PicPolygon({{15, 15}, {23, 23}, {15, 31}, {7, 23}}),
     PicMoveTo(15, 28), PicLineTo(15, 19), PicBrush(clBlack), PicPolygon({{15, 17}, {13, 21}, {17, 21}}),
     PicMoveTo(0, 22), PicLineTo(4, 22)}};

const TParamDef ControlledVoltageParams[] = {
    {"Внутреннее сопротивление", "Rвн", ResistanceUnits, 0.01, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TBranchTemplate ControlledVoltageBranches[] = {
    TBranchTemplate(&TControlledVoltage::Minus, &TControlledVoltage::Plus,
                    FunctionValue(&TControlledVoltage::Conductance), 0.0, 0.0),
    TBranchTemplate(),
};

const auto ControlledVoltageParts = ControlledSourceParts<TControlledVoltage>(&ControlledVoltagePicture);

} // namespace

const TFormData ControlledVoltageForm{.Parent = &BaseElementForm, .ObjectName = "ControlledVoltage",
                                      .Parts = ControlledVoltageParts.data(),
                                      .PartCount = static_cast<int>(ControlledVoltageParts.size())};

const TElementKind ControlledVoltageKind{"TControlledVoltage", "ControlledVoltage",
                                         &NewElement<TControlledVoltage>, &ControlledVoltageForm};

TControlledVoltage::TControlledVoltage(TScheme& scheme) : TBaseElement(scheme)
{
    RefParamDefs = ControlledVoltageParams;
    Scheme.ControlledVoltages.Add(this);
}

TControlledVoltage::~TControlledVoltage()
{
    Scheme.ControlledVoltages.Remove(this);
}

const TBranchTemplate* TControlledVoltage::GetBranches()
{
    return ControlledVoltageBranches;
}

std::string TControlledVoltage::CheckBeforeRun()
{
    return CheckNonZero(*this, ControlledVoltageCaption, FindParam("Rвн"));
}

double TControlledVoltage::Conductance()
{
    return 1.0 / ParamValue(*this, "Rвн");
}
