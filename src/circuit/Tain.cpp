#include "circuit/Tain.h"

#include <cmath>
#include <iterator>
#include <numbers>

#include "circuit/CircuitTexts.h"
#include "circuit/CircuitUnits.h"
#include "framework/TConnector.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"

namespace {

// A box with the input on the left, the three phases on the right and a sine inside.
const TPictureData AinPicture{
    111, 89,
    {PicPen(clBlack), PicBrush(clWhite), PicRectangle(10, 1, 100, 88), PicMoveTo(0, 21), PicLineTo(10, 21),
     PicMoveTo(0, 68), PicLineTo(10, 68), PicMoveTo(100, 12), PicLineTo(110, 12), PicMoveTo(100, 44),
     PicLineTo(110, 44), PicMoveTo(100, 77), PicLineTo(110, 77), PicMoveTo(14, 72), PicLineTo(96, 16),
     PicArc(22, 52, 42, 72, 42, 62, 22, 62), PicArc(41, 52, 61, 72, 41, 62, 61, 62), PicFont(-11),
     PicBrush(clWhite, bsClear), PicText(20, 10, "="), PicText(90, 4, "A"), PicText(90, 36, "B"),
     PicText(90, 69, "C")}};

const TParamDef AinParams[] = {
    {"Коэффициет передачи", "k", HertzPerVoltUnit, 1.0, 0, 0},
    {"Выходное сопротив.", "Rg", ResistanceUnits, 0.01, 0, 0},
    {"Входное сопротив.", "Ru", ResistanceUnits, 10000.0, 1, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TBranchTemplate AinBranches[] = {
    TBranchTemplate(0, &TAin::Connector_A, DynamicValue(&TAin::OutputConductance), DynamicValue(&TAin::PhaseEmfA),
                    0.0),
    TBranchTemplate(0, &TAin::Connector_B, DynamicValue(&TAin::OutputConductance), DynamicValue(&TAin::PhaseEmfB),
                    0.0),
    TBranchTemplate(0, &TAin::Connector_C, DynamicValue(&TAin::OutputConductance), DynamicValue(&TAin::PhaseEmfC),
                    0.0),
    TBranchTemplate(&TAin::U2, &TAin::U1, DynamicValue(&TAin::InputConductance), 0.0, 0.0),
    TBranchTemplate(),
};

const TFormPart AinParts[] = {
    PicturePart(&AinPicture, 0, 0),
    TerminalPart(&TAin::U1, "U1", 0, 17),
    TerminalPart(&TAin::U2, "U2", 0, 64),
    TerminalPart(&TAin::Connector_A, "Connector_A", 104, 8),
    TerminalPart(&TAin::Connector_B, "Connector_B", 104, 40),
    TerminalPart(&TAin::Connector_C, "Connector_C", 104, 73),
};

constexpr double ThirdOfTurn = 2.0943951023931953;

} // namespace

const TFormData AinForm{.Parent = &BaseElementForm, .ObjectName = "Ain", .Parts = AinParts,
                        .PartCount = static_cast<int>(std::size(AinParts))};

const TElementKind AinKind{"TAin", "Ain", &NewElement<TAin>, &AinForm};

TAin::TAin(TScheme& scheme) : TBaseElement(scheme)
{
    RefParamDefs = AinParams;
    DataBase = "Ains";
}

void TAin::PrepareSimulation()
{
    WholeK = TruncatedCoefficient(ParamValue(*this, "k"));
    PhaseA = 0.0;
    PhaseB = -ThirdOfTurn;
    PhaseC = ThirdOfTurn;
    UpdateTime = -1.0;
    // The equation dump reads the EMFs before the first update.
    UpdateAt = 0.0;
    Amplitude = 0.0;
    AngularFrequency = 0.0;
    Angle = 0.0;
}

const TBranchTemplate* TAin::GetBranches()
{
    return AinBranches;
}

std::string TAin::CheckBeforeRun()
{
    for (const char* name : {"Rg", "Ru"}) {
        std::string reason = CheckNonZero(*this, AinCaption, FindParam(name));
        if (!reason.empty())
            return reason;
    }
    // k is truncated to a whole number, which a value that is not finite has none of.
    return CheckFinite(*this, AinCaption, FindParam("k"));
}

double TAin::InputVoltage()
{
    return U1->GetPhi() - U2->GetPhi();
}

void TAin::Update()
{
    const double t = ModelTimeOf(*this);
    const double u = InputVoltage();
    if (u < 1.0) {
        AngularFrequency = (100.0 * WholeK) * std::numbers::pi;
        Amplitude = 220.0;
    } else {
        AngularFrequency = u * WholeK * 2.0 * std::numbers::pi;
        Amplitude = 4.4 * u;
    }
    // Integrating the frequency keeps the sine continuous when the input changes.
    if (UpdateTime >= 0.0)
        Angle += AngularFrequency * (t - UpdateTime);
    UpdateAt = t;
    UpdateTime = t;
}

double TAin::PhaseEmf(double phase)
{
    if (ModelTimeOf(*this) > UpdateTime)
        Update();
    return Amplitude * std::sin(Angle + phase);
}

double TAin::PhaseEmfA()
{
    return PhaseEmf(PhaseA);
}

double TAin::PhaseEmfB()
{
    return PhaseEmf(PhaseB);
}

double TAin::PhaseEmfC()
{
    return PhaseEmf(PhaseC);
}

double TAin::OutputConductance()
{
    return 1.0 / ParamValue(*this, "Rg");
}

double TAin::InputConductance()
{
    return 1.0 / ParamValue(*this, "Ru");
}
