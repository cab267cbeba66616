#include "machines/Tnvarmotor.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "circuit/CircuitTexts.h"
#include "circuit/CircuitUnits.h"
#include "framework/TConnector.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"
#include "machines/MachineLoad.h"
#include "machines/MachineTexts.h"
#include "machines/MachineUnits.h"
#include "platform/Messages.h"

namespace {

// The field motor's picture with the saturation curve's bend drawn in the field coil's place.
const TPictureData NVarMotorPicture{
    52, 57,
    {PicPen(clBlack), PicBrush(clWhite), PicMoveTo(26, 0), PicLineTo(26, 13), PicMoveTo(26, 43), PicLineTo(26, 56),
     PicEllipse(12, 13, 41, 44), PicMoveTo(41, 26), PicLineTo(51, 26), PicMoveTo(0, 0), PicLineTo(0, 12),
     PicRectangle(0, 12, 7, 42), PicMoveTo(0, 42), PicLineTo(0, 56), PicPolyline({{1, 40}, {3, 24}, {6, 20}}),
     PicFont(-11), PicBrush(clWhite, bsClear), PicText(20, 21, "M")}};

const TUnitGain EightBlankUnits[] = {{"        ", 1.0}, {nullptr, 0.0}};
const TUnitGain PercentUnits[] = {{"%", 1.0}, {nullptr, 0.0}};

const TParamDef NVarMotorRefParams[] = {
    {"Номинальная частота", "Nn", RpmUnits, 3800.0, 0, 0},
    {"Кнас 1,4....1,8", "Knas", EightBlankUnits, 1.5, 0, 0},
    {"Номинальное напр.якоря", "Uan", VoltageUnits, 110.0, 2, 0},
    {"Номинальный ток якоря", "Ian", CurrentUnits, 0.9, 2, 0},
    {"Активное сопротивление якоря", "Ra", ResistanceUnits, 15.2, 0, 0},
    {"Индуктивность якоря", "La", InductanceUnits, 0.09, 1, 0},
    {"Номинальное напр.возбуждения", "Ubn", VoltageUnits, 110.0, 2, 0},
    {"Активное сопр.обмотки возбужд.", "Rb", ResistanceUnits, 1160.0, 0, 0},
    {"Индуктивность цепи возбуждения", "Lb", InductanceUnits, 24.0, 2, 0},
    {"Момент инерции", "Jd", InertiaUnits, 6.8e-05, 0, 0},
    {"Относительное уменьшение потока попер.", "SF", PercentUnits, 10.0, 0, 0},
    {"Относительное уменьшение потока прод.", "SFpr", PercentUnits, 0.0, 0, 0},
    {"Выходная величина", "vv", VarMotorOutputChoices, 0.0, 4, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

constexpr int NominalRowCount = 6;
constexpr std::array<TParamDef, NominalRowCount> NominalRows{{
    {"Магнитный поток ном.", "Fmnom", EightBlankUnits, 0.0, 0, 1},
    {"Потокосцепление ном.", "Fpnom", EightBlankUnits, 0.0, 0, 1},
    {"Пси номинальное возб.", "PsBnom", EightBlankUnits, 0.0, 0, 1},
    {"Пси AD номинальное(ib)", "PsiAdnom", EightBlankUnits, 0.0, 0, 1},
    {"Номинальный ток.возбуждения", "Ibn", CurrentUnits, 0.0, 1, 1},
    {"Коэффициент Км", "Km", EightBlankUnits, 15.0, 0, 1},
}};

constexpr auto NVarMotorModelParams = LoadParamDefs(NVarMotorLoadTexts, NominalRows);

const TBranchTemplate NVarMotorBranches[] = {
    TBranchTemplate(&TNVarMotor::Connector3, &TNVarMotor::Connector4, DynamicValue(&TNVarMotor::FieldConductance),
                    DynamicValue(&TNVarMotor::FieldEmf), 0.0),
    TBranchTemplate(&TNVarMotor::Connector1, &TNVarMotor::Connector2,
                    DynamicValue(&TNVarMotor::ArmatureConductance), DynamicValue(&TNVarMotor::ArmatureEmf), 0.0),
    TBranchTemplate(),
};

const TFormPart NVarMotorParts[] = {
    PicturePart(&NVarMotorPicture, 8, 8),
    OutputPart(&TNVarMotor::Output, "Output", 59, 30),
    TerminalPart(&TNVarMotor::Connector1, "Connector1", 31, 4),
    TerminalPart(&TNVarMotor::Connector2, "Connector2", 31, 60),
    TerminalPart(&TNVarMotor::Connector3, "Connector3", 5, 4),
    TerminalPart(&TNVarMotor::Connector4, "Connector4", 5, 60),
};

bool KnasAccepted(double knas)
{
    return 1.1 <= knas && knas <= 1.8;
}

double CurveNumerator(double x)
{
    return 1.376 + 0.056 * x + 0.0049 * x * x;
}

double CurveDenominator(double x)
{
    return 1.0 - 0.05 * x + 0.016 * x * x;
}

void SetParam(TBaseElement& e, const char* name, double v)
{
    if (TParameter* p = e.FindParam(name))
        p->Value = v;
}

// The triangle of the transverse reaction's weight: 1 at the nominal field current, 0 at
// none and at twice it.
double TransverseWeightOf(double ratio)
{
    if (ratio >= 0.0 && ratio <= 1.0)
        return ratio;
    if (ratio > 1.0 && ratio <= 2.0)
        return 2.0 - ratio;
    return 0.0;
}

} // namespace

double CurveSecant(double x)
{
    return CurveNumerator(x) / CurveDenominator(x);
}

double MagnetisationCurve(double x)
{
    // A reversed field saturates as the forward one does.
    const double a = std::fabs(x);
    const double phi = a * CurveSecant(a);
    return x < 0.0 ? -phi : phi;
}

const TFormData NVarMotorForm{.Parent = &ProducerForm, .ObjectName = "NVarMotor", .Parts = NVarMotorParts,
                              .PartCount = static_cast<int>(std::size(NVarMotorParts))};

const TElementKind NVarMotorKind{"TNVarMotor", "NVarMotor", &NewElement<TNVarMotor>, &NVarMotorForm};

TNVarMotor::TNVarMotor(TScheme& scheme) : TVarMotor(scheme)
{
    RefParamDefs = NVarMotorRefParams;
    ModelParamDefs = NVarMotorModelParams.data();
    DataBase = "NVarMotors";
}

bool TNVarMotor::CalculateModel()
{
    const double knas = ParamValue(*this, "Knas");
    if (!KnasAccepted(knas)) {
        AppMessageBox(KnasRangeText, MB_ICONERROR);
        return false;
    }
    const double k = std::tan((90.0 - 32.29 * knas) * (std::numbers::pi / 180.0));
    double a = 0.0, b = 35.0, x = 0.0, f = 0.0;
    // The curve meets the line on its falling part for every accepted Knas; the count only
    // bounds the loop should it not.
    for (int halvings = 0; halvings < 200; ++halvings) {
        x = (a + b) * 0.5;
        f = MagnetisationCurve(x) - k * x;
        if (f > 0.0)
            a = x;
        else
            b = x;
        if (!(std::fabs(f) > 0.01))
            break;
    }
    SetParam(*this, "Fmnom", MagnetisationCurve(x));
    SetParam(*this, "Fpnom", x);
    const double ibn = ParamValue(*this, "Ubn") / ParamValue(*this, "Rb");
    SetParam(*this, "Ibn", ibn);
    SetParam(*this, "PsBnom", ParamValue(*this, "Lb") * ibn);
    const double ra = ParamValue(*this, "Ra");
    SetParam(*this, "PsiAdnom", (ParamValue(*this, "Uan") - ra * ParamValue(*this, "Ian")) / ParamValue(*this, "Nn"));
    SetParam(*this, "Km", (ParamValue(*this, "Lb") * ra) / (ParamValue(*this, "La") * ParamValue(*this, "Rb")));
    return true;
}

void TNVarMotor::PrepareSimulation()
{
    PrepareFieldMotor();
    NominalFieldCurrent = ParamValue(*this, "Ibn");
    NominalX = ParamValue(*this, "Fpnom");
    NominalPhi = ParamValue(*this, "Fmnom");
    NominalPsi = ParamValue(*this, "PsBnom");
    NominalPsiAd = ParamValue(*this, "PsiAdnom");
    RatedCurrent = ParamValue(*this, "Ian");
    RatedSpeed = ParamValue(*this, "Nn");
    LongitudinalShare = ParamValue(*this, "SFpr");
    TransverseReactionBase = ParamValue(*this, "SF") * NominalPsi * 0.01;
    FieldPsi = FieldPsiPrev = TransverseWeight = ReactionCurrent = 0.0;
    CurveX = CurvePhi = FieldInductance = TransverseReaction = LongitudinalReaction = 0.0;
    FluxFactor = 1.0;
    SmallCurrentRatio = 0.001;
    InitialSlope = CurveSecant(NominalFieldCurrent * SmallCurrentRatio);
}

const TBranchTemplate* TNVarMotor::GetBranches()
{
    return NVarMotorBranches;
}

std::string TNVarMotor::CheckBeforeRun()
{
    std::string reason = CheckFieldMotor(NVarMotorCaption, "Km");
    if (reason.empty())
        reason = CheckNonZeroParams(*this, NVarMotorCaption, {"Ian", "Fmnom", "PsBnom"});
    if (reason.empty() && !(ParamValue(*this, "Ibn") > 0.0))
        reason = ParameterFault(*this, NVarMotorCaption, "Ibn", PositiveText);
    if (reason.empty() && AutoCalc && !KnasAccepted(ParamValue(*this, "Knas")))
        reason = ParameterFault(*this, NVarMotorCaption, "Knas", KnasBoundsText);
    return reason;
}

bool TNVarMotor::WritesExtraParam(int i) const
{
    // The nominal rows show on the constant model's page only; entered by hand they must
    // come back whatever the model.
    const int nominal = ParamCount - NominalRowCount;
    return WritesLoadRow(*this, i) || (!AutoCalc && i >= nominal && i < ParamCount);
}

void TNVarMotor::FieldStep()
{
    const double t = ModelTimeOf(*this);
    const double d = t - FieldLastTime;
    FieldPsiPrev = FieldPsi;
    FieldVoltage = Connector3->GetPhi() - Connector4->GetPhi();
    // The longitudinal reaction takes a flux of its own from the winding, whatever its
    // current, so it cannot enter the secant of flux per ampere: the winding keeps the flux
    // linkage it has integrated, and a change of the reaction drives its current instead.
    const double reactionBefore = LongitudinalReaction;
    ReactionCurrent = Current;
    LongitudinalReaction = NominalPsi * LongitudinalShare * 0.01 * ReactionCurrent / RatedCurrent;
    FieldE = (FieldPsiPrev + LongitudinalReaction) / d;
    // The secant of flux per ampere at the previous current; only a winding without current
    // takes the curve's start, in henries like the secant. The start taken at every small
    // current would lose at each step the flux the transverse reaction holds back, and a
    // field switched on under a running armature would never leave the small currents.
    if (FieldCurrentPrev == 0.0)
        FieldInductance = (NominalPsi / NominalFieldCurrent) * (NominalX / NominalPhi) * InitialSlope;
    else
        FieldInductance = (FieldPsiPrev + reactionBefore) / FieldCurrentPrev;
    FieldG = 1.0 / (FieldInductance / d + FieldR);
    FieldLastTime = t;
    FieldPending = true;
    FieldFlux();
}

void TNVarMotor::AcceptField()
{
    FieldFlux();
    FieldCurrentPrev = FieldCurrent;
}

void TNVarMotor::FieldFlux()
{
    FieldCurrent = (FieldVoltage + FieldE) * FieldG;
    CurveX = NominalX * FieldCurrent / NominalFieldCurrent;
    CurvePhi = MagnetisationCurve(CurveX);
    const double curvePsi = NominalPsi * CurvePhi / NominalPhi;
    TransverseReaction = std::fabs(ReactionCurrent) * TransverseReactionBase / RatedCurrent;
    TransverseWeight = TransverseWeightOf(FieldCurrent / NominalFieldCurrent);
    const double psi = curvePsi - TransverseReaction * TransverseWeight;
    // The transverse reaction weakens the field but never reverses or empties it: the secant
    // inductance would turn negative and the field collapse.
    const double floor = 0.01 * curvePsi;
    const double excited = curvePsi > 0.0 ? std::max(psi, floor) : curvePsi < 0.0 ? std::min(psi, floor) : 0.0;
    FieldPsi = excited - LongitudinalReaction;
}

double TNVarMotor::ArmatureCoupling()
{
    FluxFactor = NominalPsiAd * (RatedSpeed / NominalSpeed) * CurvePhi / NominalPhi;
    return FluxFactor;
}
