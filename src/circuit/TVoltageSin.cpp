#include "circuit/TVoltageSin.h"

#include <cmath>
#include <iterator>

#include "blocks/SignalBlockSupport.h"
#include "circuit/CircuitTexts.h"
#include "circuit/CircuitUnits.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"

namespace {

// A source circle on the leads with one period of a sine inside.
const TPictureData VoltageSinPicture{
    30, 49,
    {PicPen(clBlack), PicBrush(clWhite), PicMoveTo(15, 0), PicLineTo(15, 12), PicEllipse(2, 12, 29, 39),
     PicMoveTo(15, 38), PicLineTo(15, 48), PicArc(6, 20, 16, 32, 16, 26, 6, 26), PicArc(15, 20, 25, 32, 15, 26, 25, 26),
     PicFont(-9), PicBrush(clWhite, bsClear), PicText(20, 0, "+")}};

const TParamDef VoltageSinParams[] = {
    {"Амплитуда", "E", VoltageUnits, 220.0, 2, 0},
    {"Частота", "w", FrequencyUnits, 314.1592653589793, 1, 0},
    {"Начальная фаза", "phi", PhaseUnits, 0.0, 0, 0},
    {"Внутреннее сопротивление", "Rvn", ResistanceUnits, 0.01, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TBranchTemplate VoltageSinBranches[] = {
    TBranchTemplate(&TVoltageSin::Minus, &TVoltageSin::Plus, FunctionValue(&TVoltageSin::InternalConductance),
                    DynamicValue(&TVoltageSin::Emf), 0.0),
    TBranchTemplate(),
};

const TFormPart VoltageSinParts[] = {
    PicturePart(&VoltageSinPicture, 16, 8),
    TerminalPart(&TVoltageSin::Plus, "Plus", 27, 4),
    TerminalPart(&TVoltageSin::Minus, "Minus", 27, 52),
};

} // namespace

const TFormData VoltageSinForm{.Parent = &BaseElementForm, .ObjectName = "VoltageSin", .Parts = VoltageSinParts,
                               .PartCount = static_cast<int>(std::size(VoltageSinParts))};

const TElementKind VoltageSinKind{"TVoltageSin", "VoltageSin", &NewElement<TVoltageSin>, &VoltageSinForm};

TVoltageSin::TVoltageSin(TScheme& scheme) : TBaseElement(scheme)
{
    RefParamDefs = VoltageSinParams;
}

void TVoltageSin::PrepareSimulation()
{
    Amplitude = ParamValue(*this, "E");
    AngularFrequency = ParamValue(*this, "w");
    InitialPhase = ParamValue(*this, "phi");
    InternalR = ParamValue(*this, "Rvn");
    UpdateTime = -1.0;
    EmfValue = 0.0;
}

const TBranchTemplate* TVoltageSin::GetBranches()
{
    return VoltageSinBranches;
}

std::string TVoltageSin::CheckBeforeRun()
{
    return CheckNonZero(*this, VoltageSinCaption, FindParam("Rvn"));
}

double TVoltageSin::InternalConductance()
{
    return 1.0 / InternalR;
}

double TVoltageSin::Emf()
{
    const double t = ModelTimeOf(*this);
    if (t > UpdateTime) {
        UpdateTime = t;
        EmfValue = Amplitude * std::sin(AngularFrequency * t + InitialPhase);
    }
    return EmfValue;
}
