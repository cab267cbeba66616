#include "machines/TSelsinRes.h"

#include <iterator>

#include "framework/ElementModel.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"
#include "machines/MachineLoad.h"
#include "machines/MachineTexts.h"
#include "machines/MachineUnits.h"

namespace {

constexpr auto OutputChoices = MotorOutputChoicesWith(std::array<const char*, 1>{"Угол рад."});
constexpr int ChoiceCount = 7;
constexpr auto RefRows = SelsinRefParams(std::array<TParamDef, 2>{{
    {"Выходная величина", "vv", OutputChoices.data(), 0.0, 0, 0},
    {"Момент инерции", "Jd", InertiaUnits, 5e-05, 0, 0},
}});
constexpr auto ModelRows = LoadParamDefs(InductionLoadTexts);

// The excitation coil on top with its two leads, the rotor's circle, the three phase leads
// down to the lower left, the shaft out to the right.
const TPictureData SelsinResPicture{
    63, 89,
    {PicPen(clBlack), PicBrush(clWhite), PicMoveTo(30, 0), PicLineTo(30, 10), PicMoveTo(25, 7), PicLineTo(25, 10),
     PicRectangle(18, 10, 42, 18), PicEllipse(8, 22, 54, 68), PicEllipse(22, 36, 40, 54), PicMoveTo(24, 52),
     PicLineTo(19, 75), PicMoveTo(30, 54), PicLineTo(27, 81), PicMoveTo(36, 52), PicLineTo(34, 88),
     PicMoveTo(53, 40), PicLineTo(62, 40)}};

const TFormPart SelsinResParts[] = {
    PicturePart(&SelsinResPicture, 32, 16),
    OutputPart(&TSelsinRes::Output, "Output", 88, 52),
    TerminalPart(&TSelsinRes::Connector_a, "Connector_a", 47, 87),
    TerminalPart(&TSelsinRes::Connector_b, "Connector_b", 55, 93),
    TerminalPart(&TSelsinRes::Connector_c, "Connector_c", 62, 100),
    TerminalPart(&TSelsinRes::Connector_A1, "Connector_A1", 53, 19),
    TerminalPart(&TSelsinRes::Connector_A2, "Connector_A2", 58, 12),
};

} // namespace

const TFormData SelsinResForm{.Parent = &ProducerForm, .ObjectName = "SelsinRes", .Parts = SelsinResParts,
                              .PartCount = static_cast<int>(std::size(SelsinResParts))};

const TElementKind SelsinResKind{"TSelsinRes", "SelsinRes", &NewElement<TSelsinRes>, &SelsinResForm};

TSelsinRes::TSelsinRes(TScheme& scheme) : TSelsinElement(scheme, SelsinResCaption)
{
    RefParamDefs = RefRows.data();
    ModelParamDefs = ModelRows.data();
    ModelNames = RotorModelNames;
    DataBase = "SelsinRess";
}

void TSelsinRes::PrepareSimulation()
{
    ResetRotor(ParamValue(*this, "Jd"), ParamValue(*this, "Mc"));
    ResetWindings(ParamValue(*this, "Rc"), ParamValue(*this, "Lc"), ParamValue(*this, "Rp"), ParamValue(*this, "Lp"),
                  ParamValue(*this, "M"), StepOf(*this), PhaseCosines(0.0));
    StepSize = StepOf(*this);
    Choice = OutputRow(*this);
}

std::string TSelsinRes::CheckBeforeRun()
{
    static const char* const resistances[] = {"Rc", "Rp", nullptr};
    static const char* const inductances[] = {"Lc", "Lp", nullptr};
    std::string reason = CheckInductionMachine(*this, Caption, ChoiceCount, resistances, inductances);
    return reason.empty() ? CheckSelsinWindings(*this, Caption) : reason;
}

bool TSelsinRes::WritesExtraParam(int i) const
{
    return WritesLoadRow(*this, i);
}

TValue TSelsinRes::GetOutputValue()
{
    return TValue(this, &TSelsinRes::OutputValue);
}

double TSelsinRes::OutputValue()
{
    Due();
    return RotorOutput(Choice, &Theta, 1);
}

void TSelsinRes::Step()
{
    const double t = ModelTimeOf(*this);
    StepSize = StepOf(*this);
    FinishStep(Voltages());
    TurnRotor(*this, t, TorqueOf(PhaseSines(Theta)), StepSize);
    FormStep(PhaseCosines(Theta), StepSize);
}
