#include "machines/TIadd.h"

#include <iterator>

#include "circuit/CircuitUnits.h"
#include "framework/ElementModel.h"
#include "framework/TConnector.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"
#include "machines/MachineLoad.h"
#include "machines/MachineTexts.h"
#include "machines/MachineUnits.h"

namespace {

enum { wa, wb, wl, wv };

// Two stator coils at right angles, their leads in from the left, the rotor in the middle,
// the shaft out to the right.
const TPictureData IaddPicture{
    90, 50,
    {PicPen(clBlack), PicBrush(clWhite), PicMoveTo(12, 13), PicLineTo(30, 13), PicMoveTo(12, 20), PicLineTo(26, 20),
     PicMoveTo(12, 27), PicLineTo(26, 27), PicMoveTo(12, 34), PicLineTo(30, 34), PicEllipse(26, 4, 68, 46),
     PicEllipse(38, 16, 56, 34), PicRectangle(42, 5, 52, 12), PicRectangle(27, 20, 34, 30), PicMoveTo(68, 25),
     PicLineTo(85, 25)}};

const TParamDef IaddRefParams[] = {
    {"Выходная величина", "vv", ServoOutputChoices, 0.0, 0, 0},
    {"Момент инерции", "Jd", InertiaUnits, 5e-05, 0, 0},
    {"Сопротивление обмотки a", "Ra", ResistanceUnits, 1.0, 0, 0},
    {"Индуктивность обмотки a", "La", InductanceUnits, 0.2, 1, 0},
    {"Сопротивление обмотки b", "Rb", ResistanceUnits, 1.0, 0, 0},
    {"Индуктивность обмотки b", "Lb", InductanceUnits, 0.2, 1, 0},
    {"Сопротивление обмотки l", "Rl", ResistanceUnits, 50.0, 0, 0},
    {"Индуктивность обмотки l", "Ll", InductanceUnits, 0.06, 1, 0},
    {"Сопротивление обмотки v", "Rv", ResistanceUnits, 50.0, 0, 0},
    {"Индуктивность обмотки v", "Lv", InductanceUnits, 0.06, 1, 0},
    {"Макс. взаимная индукт.", "M", InductanceUnits, 0.1, 1, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

constexpr auto IaddModelParams = LoadParamDefs(InductionLoadTexts);
constexpr int ChoiceCount = 8;

const TBranchTemplate IaddBranches[] = {
    TBranchTemplate(&TIadd::Connector2, &TIadd::Connector1, DynamicValue(&TIadd::ConductanceA),
                    DynamicValue(&TIadd::EmfA), 0.0),
    TBranchTemplate(&TIadd::Connector4, &TIadd::Connector3, DynamicValue(&TIadd::ConductanceB),
                    DynamicValue(&TIadd::EmfB), 0.0),
    TBranchTemplate(),
};

const TFormPart IaddParts[] = {
    PicturePart(&IaddPicture, -8, 0),
    OutputPart(&TIadd::Output, "Output", 77, 18),
    TerminalPart(&TIadd::Connector1, "Connector1", 0, 9),
    WithHeight(WithWidth(TerminalPart(&TIadd::Connector2, "Connector2", 0, 16), 9), 9),
    TerminalPart(&TIadd::Connector3, "Connector3", 0, 23),
    TerminalPart(&TIadd::Connector4, "Connector4", 0, 30),
};

} // namespace

const TFormData IaddForm{.Parent = &ProducerForm, .ObjectName = "Iadd", .Parts = IaddParts,
                         .PartCount = static_cast<int>(std::size(IaddParts))};

const TElementKind IaddKind{"TIadd", "Iadd", &NewElement<TIadd>, &IaddForm};

TIadd::TIadd(TScheme& scheme) : TProducer(scheme)
{
    RefParamDefs = IaddRefParams;
    ModelParamDefs = IaddModelParams.data();
    ModelNames = RotorModelNames;
    DataBase = "Iadds";
}

bool TIadd::CalculateModel()
{
    return true;
}

void TIadd::PrepareSimulation()
{
    ResetRotor(ParamValue(*this, "Jd"), ParamValue(*this, "Mc"));
    R = {ParamValue(*this, "Ra"), ParamValue(*this, "Rb"), ParamValue(*this, "Rl"), ParamValue(*this, "Rv")};
    L = {ParamValue(*this, "La"), ParamValue(*this, "Lb"), ParamValue(*this, "Ll"), ParamValue(*this, "Lv")};
    Mutual = ParamValue(*this, "M");
    I = {};
    PsiPrev = {};
    Psi = {};
    U = {};
    FormStep(StepOf(*this));
    Choice = OutputRow(*this);
}

const TBranchTemplate* TIadd::GetBranches()
{
    return IaddBranches;
}

std::string TIadd::CheckBeforeRun()
{
    static const char* const resistances[] = {"Ra", "Rb", "Rl", "Rv", nullptr};
    static const char* const inductances[] = {"La", "Lb", "Ll", "Lv", nullptr};
    std::string reason = CheckInductionMachine(*this, IaddCaption, ChoiceCount, resistances, inductances);
    if (!reason.empty())
        return reason;
    return CheckCrossedPairs(*this, IaddCaption);
}

bool TIadd::WritesExtraParam(int i) const
{
    return WritesLoadRow(*this, i);
}

TValue TIadd::GetOutputValue()
{
    return TValue(this, &TIadd::OutputValue);
}

double TIadd::OutputValue()
{
    Due();
    return RotorOutput(Choice, &I[wl], 2);
}

TIadd& TIadd::Due()
{
    if (UpdateDue(ModelTimeOf(*this), LastTime))
        Step();
    return *this;
}

TIadd::TVector TIadd::Voltages() const
{
    return {Connector2->GetPhi() - Connector1->GetPhi(), Connector4->GetPhi() - Connector3->GetPhi()};
}

void TIadd::Step()
{
    const double t = ModelTimeOf(*this);
    const double te = FinishStep(Voltages());
    TurnRotor(*this, t, te);
    FormStep(Dt);
}

void TIadd::FormStep(double dt)
{
    FormPairs(Theta, dt);
    Windings.Form([this](const TVector& u, bool history) { return SolveStep(u, history); });
}

TIadd::TVector TIadd::SolveStep(const TVector& u, bool history) const
{
    return SolveFirstPair(u[0] * StepDt + (history ? ha : 0.0), u[1] * StepDt + (history ? hb : 0.0));
}

double TIadd::FinishStep(const TVector& u)
{
    const double M = Mutual;
    U = u;
    const auto [ia, ib] = Windings.Currents(u);
    const auto [il, iv] = SolveSecondPair(ia, ib, PsiPrev[wl], PsiPrev[wv]);
    KeepStep({ia, ib, il, iv});
    // The coenergy's derivative by θ: no torque without stator current, whatever Ll and Lv.
    return M * (ib * (c * il - s * iv) - ia * (s * il + c * iv));
}
