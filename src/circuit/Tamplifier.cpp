#include "circuit/Tamplifier.h"

#include <cstring>
#include <iterator>

#include "circuit/CircuitTexts.h"
#include "circuit/CircuitUnits.h"
#include "framework/TConnector.h"
#include "framework/TFormData.h"
#include "framework/TRotateableMetafile.h"
#include "framework/TScheme.h"

namespace {

// The triangle of an amplifier with the two ports' leads and grounds on either side.
const TPictureData AmplifierPicture{
    83, 46,
    {PicPen(clBlack), PicBrush(clWhite), PicMoveTo(0, 11), PicLineTo(22, 11), PicMoveTo(0, 35), PicLineTo(22, 35),
     PicMoveTo(60, 11), PicLineTo(82, 11), PicMoveTo(60, 35), PicLineTo(82, 35),
     PicPolygon({{22, 1}, {22, 45}, {60, 23}}), PicPen(clBlack), PicFont(-9), PicBrush(clWhite, bsClear),
     PicText(26, 6, "-"), PicText(26, 28, "+"), PicText(40, 16, "K")}};

const TParamDef AmplifierRefParams[] = {
    {"Входное сопротивление", "Rin", ResistanceUnits, 10000.0, 1, 0},
    {"Выходное сопротивление", "Rout", ResistanceUnits, 100.0, 0, 0},
    {"Коэффициент усиления", "K", nullptr, 1.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TParamDef AmplifierModelParams[] = {
    {"Входное сопротивление", "Rin", ResistanceUnits, 10000.0, 1, -1},
    {"Выходное сопротивление", "Rout", ResistanceUnits, 100.0, 0, -1},
    {"Коэффициент усиления", "K", nullptr, 1.0, 0, -1},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const char* const AmplifierModelNames[] = {"Идеализированный", nullptr};

const TBranchTemplate AmplifierBranches[] = {
    TBranchTemplate(&TAmplifier::Uin, &TAmplifier::GndIn, DynamicValue(&TAmplifier::InputConductance), 0.0, 0.0),
    TBranchTemplate(&TAmplifier::Uout, &TAmplifier::GndOut, DynamicValue(&TAmplifier::OutputConductance),
                    DynamicValue(&TAmplifier::OutputEmf), 0.0),
    TBranchTemplate(),
};

const TFormPart AmplifierParts[] = {
    PicturePart(&AmplifierPicture, 8, 16),
    TerminalPart(&TAmplifier::Uin, "Uin", 4, 23),
    TerminalPart(&TAmplifier::GndIn, "GndIn", 4, 47),
    TerminalPart(&TAmplifier::GndOut, "GndOut", 86, 47),
    TerminalPart(&TAmplifier::Uout, "Uout", 86, 23),
};

} // namespace

const TFormData AmplifierForm{.Parent = &BaseElementForm, .ObjectName = "Amplifier", .Parts = AmplifierParts,
                              .PartCount = static_cast<int>(std::size(AmplifierParts))};

const TElementKind AmplifierKind{"TAmplifier", "Amplifier", &NewElement<TAmplifier>, &AmplifierForm};

TAmplifier::TAmplifier(TScheme& scheme) : TBaseElement(scheme)
{
    RefParamDefs = AmplifierRefParams;
    ModelParamDefs = AmplifierModelParams;
    ModelNames = AmplifierModelNames;
}

TParameter* TAmplifier::ModelParam(const char* name)
{
    for (int i = CountParamDefs(RefParamDefs); i < ParamCount; ++i)
        if (std::strcmp(Params[i].Def->Name, name) == 0)
            return &Params[i];
    return nullptr;
}

bool TAmplifier::CalculateModel()
{
    if (ModelType != 0)
        return true;
    const int refCount = CountParamDefs(RefParamDefs);
    for (int i = refCount; i < ParamCount; ++i)
        if (const TParameter* reference = FindParam(Params[i].Def->Name)) {
            Params[i].Value = reference->Value;
            Params[i].Gain = reference->Gain;
        }
    return true;
}

void TAmplifier::PrepareSimulation()
{
    if (ModelType != 0)
        return;
    auto value = [this](const char* name) {
        const TParameter* parameter = ModelParam(name);
        return parameter ? parameter->Value : 0.0;
    };
    InResistance = value("Rin");
    OutResistance = value("Rout");
    Amplification = value("K");
    Emf = 0.0;
    InConductance = 1.0 / InResistance;
    OutConductance = 1.0 / OutResistance;
}

const TBranchTemplate* TAmplifier::GetBranches()
{
    return AmplifierBranches;
}

std::string TAmplifier::CheckBeforeRun()
{
    // Another model type would prepare nothing and run with both ports open.
    for (std::string reason : {CheckModelType(*this, AmplifierCaption),
                               CheckNonZero(*this, AmplifierCaption, ModelParam("Rin")),
                               CheckNonZero(*this, AmplifierCaption, ModelParam("Rout")),
                               CheckFinite(*this, AmplifierCaption, ModelParam("K"))})
        if (!reason.empty())
            return reason;
    return {};
}

double TAmplifier::InputConductance()
{
    return InConductance;
}

double TAmplifier::OutputConductance()
{
    return OutConductance;
}

double TAmplifier::OutputEmf()
{
    Emf = Amplification * (Uin->GetPhi() - GndIn->GetPhi());
    return Emf;
}
