#include "machines/Tvarmotor.h"

#include <iterator>

#include "circuit/CircuitUnits.h"
#include "framework/TConnector.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"
#include "machines/MachineLoad.h"
#include "machines/MachineTexts.h"
#include "machines/MachineUnits.h"

namespace {

// The armature's circle on the right leads, the field's coil on the left ones.
const TPictureData VarMotorPicture{
    52, 57,
    {PicPen(clBlack), PicBrush(clWhite), PicMoveTo(26, 0), PicLineTo(26, 13), PicMoveTo(26, 43), PicLineTo(26, 56),
     PicEllipse(12, 13, 41, 44), PicMoveTo(41, 28), PicLineTo(51, 28), PicMoveTo(0, 0), PicLineTo(0, 12),
     PicPolyline({{0, 12}, {6, 17}, {0, 22}, {6, 27}, {0, 32}, {6, 37}, {0, 42}}), PicMoveTo(0, 42), PicLineTo(0, 56), PicFont(-11), PicBrush(clWhite, bsClear), PicText(20, 21, "M")}};

const TParamDef VarMotorRefParams[] = {
    {"Номинальная частота", "Nn", RpmUnits, 1500.0, 0, 0},
    {"Номинальное напр.якоря", "Uan", VoltageUnits, 220.0, 2, 0},
    {"Номинальный ток якоря", "Ian", CurrentUnits, 1.0, 2, 0},
    {"Активное сопротивление якоря", "Ra", ResistanceUnits, 1.35, 0, 0},
    {"Индуктивность якоря", "La", InductanceUnits, 0.0064, 1, 0},
    {"Номинальное напр.возбуждения", "Ubn", VoltageUnits, 220.0, 2, 0},
    {"Активное сопр.обмотки возбужд.", "Rb", ResistanceUnits, 1.35, 0, 0},
    {"Индуктивность цепи возбуждения", "Lb", InductanceUnits, 0.0064, 1, 0},
    {"Момент инерции", "Jd", InertiaUnits, 3e-05, 0, 0},
    {"Выходная величина", "vv", VarMotorOutputChoices, 0.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

constexpr auto VarMotorModelParams = LoadParamDefs(VarMotorLoadTexts);

const TBranchTemplate VarMotorBranches[] = {
    TBranchTemplate(&TVarMotor::Connector3, &TVarMotor::Connector4, DynamicValue(&TVarMotor::FieldConductance),
                    DynamicValue(&TVarMotor::FieldEmf), 0.0),
    TBranchTemplate(&TVarMotor::Connector1, &TVarMotor::Connector2, DynamicValue(&TVarMotor::ArmatureConductance),
                    DynamicValue(&TVarMotor::ArmatureEmf), 0.0),
    TBranchTemplate(),
};

const TFormPart VarMotorParts[] = {
    PicturePart(&VarMotorPicture, 3, 4),
    OutputPart(&TVarMotor::Output, "Output", 53, 26),
    TerminalPart(&TVarMotor::Connector1, "Connector1", 26, 0),
    TerminalPart(&TVarMotor::Connector2, "Connector2", 26, 56),
    TerminalPart(&TVarMotor::Connector3, "Connector3", 0, 0),
    TerminalPart(&TVarMotor::Connector4, "Connector4", 0, 56),
};

} // namespace

const TFormData VarMotorForm{.Parent = &ProducerForm, .ObjectName = "VarMotor", .Parts = VarMotorParts,
                             .PartCount = static_cast<int>(std::size(VarMotorParts))};

const TElementKind VarMotorKind{"TVarMotor", "VarMotor", &NewElement<TVarMotor>, &VarMotorForm};

TVarMotor::TVarMotor(TScheme& scheme) : TProducer(scheme)
{
    RefParamDefs = VarMotorRefParams;
    ModelParamDefs = VarMotorModelParams.data();
    ModelNames = DcMotorModelNames;
    DataBase = "VarMotors";
}

bool TVarMotor::CalculateModel()
{
    return true;
}

void TVarMotor::PrepareFieldMotor()
{
    NominalSpeed = NominalSpeedOf(ParamValue(*this, "Nn"));
    const double ra = ParamValue(*this, "Ra");
    const double rb = ParamValue(*this, "Rb");
    FieldEmfConstant =
        (ParamValue(*this, "Uan") - ra * ParamValue(*this, "Ian")) / ((ParamValue(*this, "Ubn") / rb) * NominalSpeed);
    FieldR = rb;
    FieldL = ParamValue(*this, "Lb");
    ResetArmature(ra, ParamValue(*this, "La"), ParamValue(*this, "Jd"), ParamValue(*this, "Mc"));
    FieldCurrentPrev = FieldLastTime = FieldCurrent = 0.0;
    FieldVoltage = FieldG = FieldE = 0.0;
    FieldPending = false;
    Choice = OutputRow(*this);
}

void TVarMotor::PrepareSimulation()
{
    PrepareFieldMotor();
}

const TBranchTemplate* TVarMotor::GetBranches()
{
    return VarMotorBranches;
}

std::string TVarMotor::CheckFieldMotor(const char* caption, const char* notChecked)
{
    for (std::string reason : {CheckFiniteParams(*this, caption, notChecked), CheckInertia(*this, caption),
                               CheckNonZeroParams(*this, caption, {"Nn", "Ubn", "Rb"}),
                               CheckWinding(*this, caption, "La", "Ra"),
                               CheckOutputRow(*this, caption, static_cast<int>(std::size(VarMotorOutputRows))),
                               CheckLoadBeforeRun(*this, caption, DcMotorLoad)})
        if (!reason.empty())
            return reason;
    return {};
}

std::string TVarMotor::CheckBeforeRun()
{
    return CheckFieldMotor(VarMotorCaption);
}

bool TVarMotor::WritesExtraParam(int i) const
{
    return WritesLoadRow(*this, i);
}

TValue TVarMotor::GetOutputValue()
{
    return TValue(this, &TVarMotor::OutputValue);
}

void TVarMotor::DueFieldStep()
{
    if (UpdateDue(ModelTimeOf(*this), FieldLastTime))
        FieldStep();
}

double TVarMotor::FieldConductance()
{
    DueFieldStep();
    return FieldG;
}

double TVarMotor::FieldEmf()
{
    DueFieldStep();
    return FieldE;
}

double TVarMotor::ArmatureConductance()
{
    if (UpdateDue(ModelTimeOf(*this), LastTime))
        ArmatureStep();
    return ArmatureG;
}

double TVarMotor::ArmatureEmf()
{
    if (UpdateDue(ModelTimeOf(*this), LastTime))
        ArmatureStep();
    return ArmatureE;
}

double TVarMotor::OutputValue()
{
    DueFieldStep();
    if (UpdateDue(ModelTimeOf(*this), LastTime))
        ArmatureStep();
    if (Choice < 0 || Choice >= static_cast<int>(std::size(VarMotorOutputRows)))
        return 0.0;
    const double torque = ArmatureCoupling() * Current;
    return QuantityOf(VarMotorOutputRows[Choice], {Omega, torque, LoadTorque, torque - LoadTorque});
}

void TVarMotor::FieldStep()
{
    const double t = ModelTimeOf(*this);
    const double d = t - FieldLastTime;
    FieldVoltage = Connector3->GetPhi() - Connector4->GetPhi();
    FieldE = FieldL * FieldCurrentPrev / d;
    FieldG = 1.0 / (FieldL / d + FieldR);
    FieldCurrent = (FieldVoltage + FieldE) * FieldG;
    FieldLastTime = t;
    FieldPending = true;
}

void TVarMotor::AcceptField()
{
    FieldCurrent = (FieldVoltage + FieldE) * FieldG;
    FieldCurrentPrev = FieldCurrent;
}

void TVarMotor::StepAccepted()
{
    if (FieldPending) {
        FieldPending = false;
        FieldVoltage = Connector3->GetPhi() - Connector4->GetPhi();
        AcceptField();
    }
    AcceptArmature(Connector1->GetPhi() - Connector2->GetPhi());
}

double TVarMotor::ArmatureCoupling()
{
    return FieldEmfConstant * FieldCurrent;
}

void TVarMotor::ArmatureStep()
{
    DueFieldStep();
    const double t = ModelTimeOf(*this);
    AdvanceLoad(*this, DcMotorLoad, t, NominalSpeed);
    StepArmature(ArmatureCoupling(), Connector1->GetPhi() - Connector2->GetPhi(), t);
}
