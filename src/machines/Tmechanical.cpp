/*
 * Defines the DC motor with a tachogenerator on its shaft as a scheme element: picture, parameter
 * rows, two branches and four terminals. The armature branch runs from Connector1 to Connector2,
 * and its conductance and EMF come from the armature step. The tacho branch runs from Connector4
 * to Connector3 with the fixed conductance 1/Rvn and an EMF of Koef times the quantity vv selects.
 * The armature and tacho EMF callbacks call DueStep, which advances the load and armature once per
 * model time, and StepAccepted hands the accepted armature voltage back.
 */
#include "machines/Tmechanical.h"

#include <iterator>

#include "circuit/CircuitUnits.h"
#include "framework/TConnector.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"
#include "machines/MachineLoad.h"
#include "machines/MachineTexts.h"
#include "machines/MachineUnits.h"

namespace {

// The motor on the left and the tachogenerator on the right, one shaft between them.
const TPictureData MechanicalPicture{
    100, 67,
    {PicPen(clBlack), PicBrush(clWhite), PicMoveTo(0, 0), PicLineTo(0, 14), PicMoveTo(0, 52), PicLineTo(0, 66),
     PicMoveTo(0, 14), PicLineTo(14, 14), PicMoveTo(0, 52), PicLineTo(14, 52), PicEllipse(8, 17, 40, 49),
     PicMoveTo(40, 33), PicLineTo(60, 33), PicEllipse(60, 17, 92, 49), PicMoveTo(86, 14), PicLineTo(98, 14),
     PicMoveTo(98, 0), PicLineTo(98, 14), PicMoveTo(86, 52), PicLineTo(98, 52), PicMoveTo(98, 52), PicLineTo(98, 66),
     PicFont(-11), PicBrush(clWhite, bsClear), PicText(18, 26, "M"), PicText(69, 26, "TГ")}};

// Units for Kem and Koef, both with gain 1.
const TUnitGain EmfConstantUnits[] = {{"B c/рад", 1.0}, {nullptr, 0.0}};

const TParamDef MechanicalRefParams[] = {
    {"Момент инерции", "Jd", InertiaUnits, 3e-05, 0, 0},
    {"Электромагнитный коэф", "Kem", EmfConstantUnits, 0.037, 0, 0},
    {"Сопротивление якоря", "Ra", ResistanceUnits, 1.35, 0, 0},
    {"Индуктивность якоря", "La", InductanceUnits, 0.0064, 1, 0},
    {"Коэф. передачи тахоген.", "Koef", EmfConstantUnits, 1.0, 0, 0},
    {"Внутреннее сопр. тахоген.", "Rvn", ResistanceUnits, 2000.0, 1, 0},
    {"Выходная величина", "vv", MechanicalOutputChoices, 0.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

constexpr auto MechanicalModelParams = LoadParamDefs(MechanicalLoadTexts);

// The tacho branch is listed from Connector4 to Connector3, which makes Connector3 its positive
// end; the empty template ends the list.
const TBranchTemplate MechanicalBranches[] = {
    TBranchTemplate(&TMechanical::Connector1, &TMechanical::Connector2,
                    DynamicValue(&TMechanical::ArmatureConductance), DynamicValue(&TMechanical::ArmatureEmf), 0.0),
    TBranchTemplate(&TMechanical::Connector4, &TMechanical::Connector3, DynamicValue(&TMechanical::TachoConductance),
                    DynamicValue(&TMechanical::TachoEmf), 0.0),
    TBranchTemplate(),
};

const TFormPart MechanicalParts[] = {
    PicturePart(&MechanicalPicture, 3, 4),
    TerminalPart(&TMechanical::Connector1, "Connector1", 0, 1),
    TerminalPart(&TMechanical::Connector2, "Connector2", 0, 66),
    TerminalPart(&TMechanical::Connector3, "Connector3", 98, 1),
    TerminalPart(&TMechanical::Connector4, "Connector4", 98, 66),
};

// There are three output rows, matching cases 0 to 2 in TachoEmf.
constexpr int TachoChoiceCount = 3;

} // namespace

const TFormData MechanicalForm{.Parent = &BaseElementForm, .ObjectName = "Mechanical", .Parts = MechanicalParts,
                               .PartCount = static_cast<int>(std::size(MechanicalParts))};

const TElementKind MechanicalKind{"TMechanical", "Mechanical", &NewElement<TMechanical>, &MechanicalForm};

TMechanical::TMechanical(TScheme& scheme) : TBaseElement(scheme)
{
    RefParamDefs = MechanicalRefParams;
    ModelParamDefs = MechanicalModelParams.data();
    ModelNames = MachineModelNames;
    DataBase = "Mechanicals";
}

bool TMechanical::CalculateModel()
{
    return true;
}

void TMechanical::PrepareSimulation()
{
    // Kem is taken as given, whereas TMotor derives its constant from nominal data.
    EmfConstant = ParamValue(*this, "Kem");
    ResetArmature(ParamValue(*this, "Ra"), ParamValue(*this, "La"), ParamValue(*this, "Jd"), ParamValue(*this, "Mc"));
    TachoGain = ParamValue(*this, "Koef");
    // Rvn = 2000 Ω gives 0.0005 S; Rvn is among the parameters the check for zero values receives.
    TachoG = 1.0 / ParamValue(*this, "Rvn");
    Choice = OutputRow(*this);
}

const TBranchTemplate* TMechanical::GetBranches()
{
    return MechanicalBranches;
}

std::string TMechanical::CheckBeforeRun()
{
    // All six checks run while the list is built, before the loop starts, and the first non-empty
    // reason in this order is returned.
    for (std::string reason : {CheckFiniteParams(*this, MechanicalCaption),
                               CheckInertia(*this, MechanicalCaption),
                               CheckNonZeroParams(*this, MechanicalCaption, {"Rvn"}),
                               CheckWinding(*this, MechanicalCaption, "La", "Ra"),
                               CheckOutputRow(*this, MechanicalCaption, TachoChoiceCount),
                               CheckLoadBeforeRun(*this, MechanicalCaption, MechanicalLoad)})
        if (!reason.empty())
            return reason;
    return {};
}

bool TMechanical::WritesExtraParam(int i) const
{
    return WritesLoadRow(*this, i);
}

void TMechanical::DueStep()
{
    // Steps only at the first read after the model time has moved, so later reads at the same time
    // get the stored values.
    if (UpdateDue(ModelTimeOf(*this), LastTime))
        Step();
}

double TMechanical::ArmatureConductance()
{
    DueStep();
    return ArmatureG;
}

double TMechanical::ArmatureEmf()
{
    DueStep();
    return ArmatureE;
}

double TMechanical::TachoConductance()
{
    // No step is needed because the conductance stays fixed for the whole run.
    return TachoG;
}

double TMechanical::TachoEmf()
{
    DueStep();
    // Row 0 gives speed, row 1 revolutions per minute and row 2 load torque; any other row gives
    // 0. Koef = 1 with Omega = 100 gives 100 at row 0.
    switch (Choice) {
    case 0:
        return TachoGain * Omega;
    case 1:
        return TachoGain * RevolutionsPerMinute(Omega);
    case 2:
        return TachoGain * LoadTorque;
    default:
        return 0.0;
    }
}

void TMechanical::Step()
{
    const double t = ModelTimeOf(*this);
    // The load advances with a nominal speed of 0 here, whereas TMotor passes its own.
    AdvanceLoad(*this, MechanicalLoad, t, 0.0);
    StepArmature(EmfConstant, Connector1->GetPhi() - Connector2->GetPhi(), t);
}

void TMechanical::StepAccepted()
{
    // The same Connector1 minus Connector2 voltage, now at the accepted potentials.
    AcceptArmature(Connector1->GetPhi() - Connector2->GetPhi());
}
