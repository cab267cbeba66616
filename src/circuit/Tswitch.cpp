#include "circuit/Tswitch.h"

#include <iterator>

#include "circuit/CircuitTexts.h"
#include "circuit/CircuitUnits.h"
#include "framework/TConnector.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"

namespace {

// A make contact between the main leads, worked through a dashed line from the control lead.
const TPictureData SwitchPicture{
    28, 28,
    {PicPen(clBlack), PicMoveTo(15, 0), PicLineTo(15, 7), PicMoveTo(11, 7), PicLineTo(20, 7), PicMoveTo(15, 20),
     PicLineTo(15, 27), PicLineTo(15, 20), PicLineTo(23, 9), PicPen(clBlack, 1, psDot), PicMoveTo(0, 14),
     PicLineTo(19, 14)}};

const TParamDef SwitchRefParams[] = {
    {"Напряжение открывания ключа", "Uopen", VoltageUnits, 2.0, 2, 0},
    {"Ток открывания ключа", "Iopen", CurrentUnits, 0.01, 2, 0},
    {"Сопротивление в откр. состоянии", "Ron", ResistanceUnits, 1.0, 0, 0},
    {"Сопротивление в закр. состоянии", "Roff", ResistanceUnits, 1e9, 2, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TParamDef SwitchModelParams[] = {
    {"Сопротивление цепи управления ключа", "Rcontrol", ResistanceUnits, 1.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const char* const SwitchModelNames[] = {"Идеальный ключ", nullptr};

const TBranchTemplate SwitchBranches[] = {
    TBranchTemplate(&TSwitch::Anode, &TSwitch::Cathode, DynamicValue(&TSwitch::SwitchConductance), 0.0, 0.0),
    TBranchTemplate(&TSwitch::Control, &TSwitch::Cathode, DynamicValue(&TSwitch::ControlConductance), 0.0, 0.0),
    TBranchTemplate(),
};

const TFormPart SwitchParts[] = {
    PicturePart(&SwitchPicture, 10, 10),
    TerminalPart(&TSwitch::Anode, "Anode", 21, 6),
    TerminalPart(&TSwitch::Cathode, "Cathode", 21, 34),
    TerminalPart(&TSwitch::Control, "Control", 6, 20),
};

} // namespace

const TFormData SwitchForm{.Parent = &BaseElementForm, .ObjectName = "Switch", .Parts = SwitchParts,
                           .PartCount = static_cast<int>(std::size(SwitchParts))};

const TElementKind SwitchKind{"TSwitch", "Switch", &NewElement<TSwitch>, &SwitchForm};

TSwitch::TSwitch(TScheme& scheme) : TBaseElement(scheme)
{
    RefParamDefs = SwitchRefParams;
    ModelParamDefs = SwitchModelParams;
    ModelNames = SwitchModelNames;
    DataBase = "Switchs";
}

bool TSwitch::CalculateModel()
{
    if (ModelType == 0)
        if (TParameter* rcontrol = FindParam("Rcontrol"))
            rcontrol->Value = ParamValue(*this, "Uopen") / ParamValue(*this, "Iopen");
    return true;
}

void TSwitch::PrepareSimulation()
{
    if (ModelType != 0)
        return;
    OnR = ParamValue(*this, "Ron");
    OffR = ParamValue(*this, "Roff");
    // Rcontrol is never shown nor, with AutoCalc off, kept in a file: it always follows from
    // the reference values, so a run after reading is the run before saving.
    ControlR = ParamValue(*this, "Uopen") / ParamValue(*this, "Iopen");
    OpenU = ParamValue(*this, "Uopen");
    Opened = false;
}

const TBranchTemplate* TSwitch::GetBranches()
{
    return ModelType == 0 ? SwitchBranches : nullptr;
}

std::string TSwitch::CheckBeforeRun()
{
    if (ModelType != 0)
        return UnknownModelType(*this, SwitchCaption);
    for (const char* name : {"Ron", "Roff", "Iopen"}) {
        std::string fault = CheckPositive(*this, SwitchCaption, name, ParamValue(*this, name));
        if (!fault.empty())
            return fault;
    }
    // The control resistance Uopen/Iopen must be one too.
    return CheckPositive(*this, SwitchCaption, "Uopen", ParamValue(*this, "Uopen"));
}

bool TSwitch::AcceptsModelType(int) const
{
    return true;
}

double TSwitch::ControlVoltage()
{
    return Control->GetPhi() - Cathode->GetPhi();
}

double TSwitch::ControlConductance()
{
    return 1.0 / ControlR;
}

// The state follows the control voltage of the very potentials this conductance is read at,
// so no step is accepted with the state another read left behind.
double TSwitch::SwitchConductance()
{
    Opened = ControlVoltage() >= OpenU;
    return Opened ? 1.0 / OnR : 1.0 / OffR;
}
