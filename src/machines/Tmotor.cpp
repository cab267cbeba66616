/*
 * Defines the permanent-magnet DC motor as a scheme element: picture, parameter rows, one armature
 * branch from Connector1 to Connector2, the output pin and the terminals. PrepareSimulation
 * derives the EMF constant from the nominal data and resets the armature. The branch callbacks and
 * the output each step once per model time and then return the stored values. StepAccepted passes
 * the accepted armature voltage to the armature.
 */
#include "machines/Tmotor.h"

#include <iterator>

#include "circuit/CircuitUnits.h"
#include "framework/TConnector.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"
#include "machines/MachineLoad.h"
#include "machines/MachineTexts.h"
#include "machines/MachineUnits.h"

namespace {

// The armature's circle between its leads, the magnet's poles either side, the shaft's
// reading out to the right.
const TPictureData MotorPicture{
    50, 67,
    {PicPen(clBlack), PicBrush(clWhite), PicMoveTo(21, 0), PicLineTo(21, 15), PicMoveTo(21, 51),
     PicLineTo(21, 66), PicRectangle(2, 24, 8, 42), PicRectangle(34, 24, 40, 42), PicEllipse(7, 15, 36, 52),
     PicMoveTo(36, 33), PicLineTo(49, 33), PicFont(-11), PicBrush(clWhite, bsClear), PicText(15, 25, "M")}};

const TParamDef MotorRefParams[] = {
    {"Момент инерции", "Jd", InertiaUnits, 3e-05, 0, 0},
    {"Сопротивление якоря", "Ra", ResistanceUnits, 1.35, 0, 0},
    {"Индуктивность якоря", "La", InductanceUnits, 0.0064, 1, 0},
    {"Номинальная частота", "Nn", RpmUnits, 1500.0, 0, 0},
    {"Номинальное напр.якоря", "Uan", VoltageUnits, 220.0, 2, 0},
    {"Номинальный ток якоря", "Ian", CurrentUnits, 1.0, 2, 0},
    {"Выходная величина", "vv", MotorOutputChoices, 0.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

constexpr auto MotorModelParams = LoadParamDefs(DcMotorLoadTexts);

const TBranchTemplate MotorBranches[] = {
    TBranchTemplate(&TMotor::Connector1, &TMotor::Connector2, DynamicValue(&TMotor::ArmatureConductance),
                    DynamicValue(&TMotor::ArmatureEmf), 0.0),
    TBranchTemplate(),
};

const TFormPart MotorParts[] = {
    PicturePart(&MotorPicture, 0, 6),
    OutputPart(&TMotor::Output, "Output", 48, 33),
    TerminalPart(&TMotor::Connector1, "Connector1", 18, 0),
    TerminalPart(&TMotor::Connector2, "Connector2", 18, 68),
};

} // namespace

const TFormData MotorForm{.Parent = &ProducerForm, .ObjectName = "Motor", .Parts = MotorParts,
                          .PartCount = static_cast<int>(std::size(MotorParts))};

const TElementKind MotorKind{"TMotor", "Motor", &NewElement<TMotor>, &MotorForm};

TMotor::TMotor(TScheme& scheme) : TProducer(scheme)
{
    RefParamDefs = MotorRefParams;
    ModelParamDefs = MotorModelParams.data();
    ModelNames = DcMotorModelNames;
    DataBase = "Motors";
}

bool TMotor::CalculateModel()
{
    return true;
}

void TMotor::PrepareSimulation()
{
    // Nn is among the parameters checked for zero, so the division below has a non-zero divisor.
    NominalSpeed = NominalSpeedOf(ParamValue(*this, "Nn"));
    // The EMF constant is the nominal back EMF Uan − Ra·Ian over the nominal speed. The defaults
    // give 220 − 1.35·1 = 218.65 V before the division.
    EmfConstant = (ParamValue(*this, "Uan") - ParamValue(*this, "Ra") * ParamValue(*this, "Ian")) / NominalSpeed;
    ResetArmature(ParamValue(*this, "Ra"), ParamValue(*this, "La"), ParamValue(*this, "Jd"), ParamValue(*this, "Mc"));
    Choice = OutputRow(*this);
}

const TBranchTemplate* TMotor::GetBranches()
{
    return MotorBranches;
}

std::string TMotor::CheckBeforeRun()
{
    // Every check runs as the list is built, and the first non-empty reason in this order is
    // returned.
    for (std::string reason : {CheckFiniteParams(*this, MotorCaption), CheckInertia(*this, MotorCaption),
                               CheckNonZeroParams(*this, MotorCaption, {"Nn"}),
                               CheckWinding(*this, MotorCaption, "La", "Ra"),
                               CheckOutputRow(*this, MotorCaption, static_cast<int>(std::size(MotorOutputRows))),
                               CheckLoadBeforeRun(*this, MotorCaption, DcMotorLoad)})
        if (!reason.empty())
            return reason;
    return {};
}

bool TMotor::WritesExtraParam(int i) const
{
    return WritesLoadRow(*this, i);
}

TValue TMotor::GetOutputValue()
{
    return TValue(this, &TMotor::OutputValue);
}

double TMotor::ArmatureConductance()
{
    // Whichever of the three callbacks reads first at a new model time runs the step; the others
    // find it done.
    if (UpdateDue(ModelTimeOf(*this), LastTime))
        Step();
    return ArmatureG;
}

double TMotor::ArmatureEmf()
{
    if (UpdateDue(ModelTimeOf(*this), LastTime))
        Step();
    return ArmatureE;
}

double TMotor::OutputValue()
{
    if (UpdateDue(ModelTimeOf(*this), LastTime))
        Step();
    // A row outside the table gives 0 rather than indexing past MotorOutputRows.
    if (Choice < 0 || Choice >= static_cast<int>(std::size(MotorOutputRows)))
        return 0.0;
    // Electromagnetic torque is EmfConstant·Current, so 1.4 and 2 give 2.8. With a load torque of
    // 1, the fourth quantity is 1.8.
    const double torque = EmfConstant * Current;
    return QuantityOf(MotorOutputRows[Choice], {Omega, torque, LoadTorque, torque - LoadTorque});
}

void TMotor::Step()
{
    const double t = ModelTimeOf(*this);
    // Unlike the tachogenerator element, the load here advances with the motor's nominal speed.
    AdvanceLoad(*this, DcMotorLoad, t, NominalSpeed);
    StepArmature(EmfConstant, Connector1->GetPhi() - Connector2->GetPhi(), t);
}

void TMotor::StepAccepted()
{
    AcceptArmature(Connector1->GetPhi() - Connector2->GetPhi());
}
