#include "circuit/Ttvf.h"

#include <array>
#include <cmath>
#include <iterator>
#include <numbers>

#include "circuit/CircuitTexts.h"
#include "circuit/CircuitUnits.h"
#include "framework/TConnector.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"

namespace {

// A box with the six output pairs on the right and the input on the left.
const TPictureData TvfPicture{
    87, 137,
    {PicPen(clBlack), PicBrush(clWhite), PicRectangle(10, 1, 76, 136), PicMoveTo(0, 40), PicLineTo(10, 40),
     PicMoveTo(0, 85), PicLineTo(10, 85), PicMoveTo(76, 6), PicLineTo(86, 6), PicMoveTo(76, 18), PicLineTo(86, 18),
     PicMoveTo(76, 29), PicLineTo(86, 29), PicMoveTo(76, 40), PicLineTo(86, 40), PicMoveTo(76, 52),
     PicLineTo(86, 52), PicMoveTo(76, 63), PicLineTo(86, 63), PicMoveTo(76, 74), PicLineTo(86, 74),
     PicMoveTo(76, 85), PicLineTo(86, 85), PicMoveTo(76, 96), PicLineTo(86, 96), PicMoveTo(76, 108),
     PicLineTo(86, 108), PicMoveTo(76, 119), PicLineTo(86, 119), PicMoveTo(76, 131), PicLineTo(86, 131),
     PicMoveTo(14, 78), PicLineTo(30, 56), PicPolyline({{34, 80}, {34, 66}, {42, 66}, {42, 80}, {50, 80}, {50, 66},
                                                        {58, 66}, {58, 80}, {66, 80}}),
     PicFont(-11), PicBrush(clWhite, bsClear), PicText(14, 50, "U"), PicText(24, 70, "f")}};

const TUnitGain BlankUnit[] = {{"        ", 1.0}, {nullptr, 0.0}};

const TParamDef TvfRefParams[] = {
    {"Амплитуда импульсов.", "A1", BlankUnit, 1.0, 0, 0},
    {"Коэффициет передачи", "k", HertzPerVoltUnit, 1.0, 0, 0},
    {"Выходное сопротив.", "Rg", ResistanceUnits, 0.01, 0, 0},
    {"Входное сопротив.", "Ru", ResistanceUnits, 10000.0, 1, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

// Nothing reads them; schemes carry them.
const TParamDef TvfModelParams[] = {
    {"", "", nullptr, 0.0, 0, 1},
    {"", "", nullptr, 0.0, 0, 2},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const char* const TvfModelNames[] = {"Модель c длительностью импулса Т/2", "Модель c длительностью импулса Т/3",
                                     nullptr};

const TBranchTemplate TvfBranches[] = {
    TBranchTemplate(&TTvf::Connector1_, &TTvf::Connector1, DynamicValue(&TTvf::OutputConductance),
                    DynamicValue(&TTvf::PulseEmf<0>), 0.0),
    TBranchTemplate(&TTvf::Connector2_, &TTvf::Connector2, DynamicValue(&TTvf::OutputConductance),
                    DynamicValue(&TTvf::PulseEmf<1>), 0.0),
    TBranchTemplate(&TTvf::Connector3_, &TTvf::Connector3, DynamicValue(&TTvf::OutputConductance),
                    DynamicValue(&TTvf::PulseEmf<2>), 0.0),
    TBranchTemplate(&TTvf::Connector4_, &TTvf::Connector4, DynamicValue(&TTvf::OutputConductance),
                    DynamicValue(&TTvf::PulseEmf<3>), 0.0),
    TBranchTemplate(&TTvf::Connector5_, &TTvf::Connector5, DynamicValue(&TTvf::OutputConductance),
                    DynamicValue(&TTvf::PulseEmf<4>), 0.0),
    TBranchTemplate(&TTvf::Connector6_, &TTvf::Connector6, DynamicValue(&TTvf::OutputConductance),
                    DynamicValue(&TTvf::PulseEmf<5>), 0.0),
    TBranchTemplate(&TTvf::U2, &TTvf::U1, DynamicValue(&TTvf::InputConductance), 0.0, 0.0),
    TBranchTemplate(),
};

const TFormPart TvfParts[] = {
    PicturePart(&TvfPicture, 0, 0),
    TerminalPart(&TTvf::Connector1, "Connector1", 81, 2),
    TerminalPart(&TTvf::Connector1_, "Connector1_", 81, 14),
    TerminalPart(&TTvf::Connector2, "Connector2", 81, 25),
    TerminalPart(&TTvf::Connector2_, "Connector2_", 81, 36),
    TerminalPart(&TTvf::Connector3, "Connector3", 81, 48),
    TerminalPart(&TTvf::Connector3_, "Connector3_", 81, 59),
    TerminalPart(&TTvf::Connector4, "Connector4", 81, 70),
    TerminalPart(&TTvf::Connector4_, "Connector4_", 81, 81),
    TerminalPart(&TTvf::Connector5, "Connector5", 81, 92),
    TerminalPart(&TTvf::Connector5_, "Connector5_", 81, 104),
    TerminalPart(&TTvf::Connector6, "Connector6", 81, 115),
    TerminalPart(&TTvf::Connector6_, "Connector6_", 81, 127),
    TerminalPart(&TTvf::U1, "U1", 0, 36),
    TerminalPart(&TTvf::U2, "U2", 0, 81),
};

// One window of a pair: while the phase lies strictly between From and To the pair is set on
// or off; outside all its windows, and at their edges, it keeps what it had. A From below 0
// stands for "below To".
struct TWindow {
    double From;
    double To;
    bool On;
};

struct TPairWindows {
    TWindow Windows[3];
};

constexpr double Below = -1.0;

// The windows start at the sixths of the period; the pulse lasts Width of it.
constexpr std::array<TPairWindows, 6> WindowsOf(double width, bool thirds)
{
    const double s[6] = {0.0, 1.0 / 6.0, 2.0 / 6.0, width, 1.0 / 6.0 + width, 2.0 / 6.0 + width};
    std::array<TPairWindows, 6> w{{
        {{{s[0], s[0] + width, true}, {s[3], s[3] + width, false}, {Below, Below, false}}},
        {{{Below, s[1], false}, {s[1], s[1] + width, true}, {s[4], s[4] + width, false}}},
        {{{Below, s[2], false}, {s[2], s[2] + width, true}, {s[5], s[5] + width, false}}},
        {{{s[0], s[0] + width, false}, {s[3], s[3] + width, true}, {Below, Below, false}}},
        {{{Below, s[1], true}, {s[1], s[1] + width, false}, {s[4], s[4] + width, true}}},
        {{{Below, s[2], true}, {s[2], s[2] + width, false}, {s[5], s[5] + width, true}}},
    }};
    if (thirds) {
        w[3] = {{{Below, s[4], false}, {s[4], s[4] + width, true}, {s[4] + width, s[4] + 2 * width, false}}};
        w[4] = {{{Below, s[5], false}, {s[5], s[5] + width, true}, {s[5] + width, s[5] + 2 * width, false}}};
        w[5] = {{{Below, s[1], true}, {s[1], s[4] + width, false}, {s[4] + width, s[4] + 2 * width, true}}};
    }
    return w;
}

const std::array<TPairWindows, 6> HalfPeriodWindows = WindowsOf(0.5, false);
const std::array<TPairWindows, 6> ThirdPeriodWindows = WindowsOf(1.0 / 3.0, true);

constexpr double TwoPi = 2.0 * std::numbers::pi;

} // namespace

const TFormData TvfForm{.Parent = &BaseElementForm, .ObjectName = "Tvf", .Parts = TvfParts,
                        .PartCount = static_cast<int>(std::size(TvfParts))};

const TElementKind TvfKind{"TTvf", "Tvf", &NewElement<TTvf>, &TvfForm};

TTvf::TTvf(TScheme& scheme) : TBaseElement(scheme)
{
    RefParamDefs = TvfRefParams;
    ModelParamDefs = TvfModelParams;
    ModelNames = TvfModelNames;
    DataBase = "Tvfs";
}

void TTvf::PrepareSimulation()
{
    Amplitude = ParamValue(*this, "A1");
    WholeK = TruncatedCoefficient(ParamValue(*this, "k"));
    UpdateTime = -1.0;
    Phase = 0.0;
    for (double& on : PulseOn)
        on = 0.0;
}

const TBranchTemplate* TTvf::GetBranches()
{
    return TvfBranches;
}

std::string TTvf::CheckBeforeRun()
{
    if (ModelType != 0 && ModelType != 1)
        return UnknownModelType(*this, TvfCaption);
    for (const char* name : {"Rg", "Ru"}) {
        std::string reason = CheckNonZero(*this, TvfCaption, FindParam(name));
        if (!reason.empty())
            return reason;
    }
    // k is truncated to a whole number, which a value that is not finite has none of.
    for (const char* name : {"k", "A1"}) {
        std::string reason = CheckFinite(*this, TvfCaption, FindParam(name));
        if (!reason.empty())
            return reason;
    }
    return {};
}

double TTvf::InputVoltage()
{
    return U1->GetPhi() - U2->GetPhi();
}

void TTvf::Update()
{
    const double t = ModelTimeOf(*this);
    if (!(t > UpdateTime))
        return;
    const double u = InputVoltage();
    AngularFrequency = u >= 1.0 ? u * 2.0 * std::numbers::pi * WholeK : 100.0 * std::numbers::pi;
    const double width = ModelType == 1 ? 1.0 / 3.0 : 0.5;
    // A zero frequency has no period; the pattern then holds.
    PulsePeriod = AngularFrequency != 0.0 ? TwoPi / AngularFrequency : 0.0;
    PulseWidth = PulsePeriod * width;
    for (int i = 0; i < 3; ++i) {
        WindowStart[i] = i * PulsePeriod / 6.0;
        WindowStart[i + 3] = WindowStart[i] + PulseWidth;
    }
    // Integrating the frequency keeps the phase continuous when the input changes.
    if (UpdateTime >= 0.0) {
        Phase += AngularFrequency * (t - UpdateTime) / TwoPi;
        Phase -= std::floor(Phase);
    }
    UpdateTime = t;
    const std::array<TPairWindows, 6>& windows = ModelType == 1 ? ThirdPeriodWindows : HalfPeriodWindows;
    for (int k = 0; k < 6; ++k)
        for (const TWindow& w : windows[static_cast<std::size_t>(k)].Windows)
            if (w.From < Phase && Phase < w.To)
                PulseOn[k] = w.On ? Amplitude : 0.0;
}

double TTvf::OutputConductance()
{
    return 1.0 / ParamValue(*this, "Rg");
}

double TTvf::InputConductance()
{
    return 1.0 / ParamValue(*this, "Ru");
}
