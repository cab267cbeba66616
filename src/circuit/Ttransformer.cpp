#include "circuit/Ttransformer.h"

#include <iterator>

#include "blocks/SignalBlockSupport.h"
#include "circuit/CircuitTexts.h"
#include "circuit/CircuitUnits.h"
#include "circuit/TransformerPicture.h"
#include "framework/TFormData.h"

namespace {

const TParamDef TransformerRefParams[] = {
    {"Ном. напряжение I-ой обмотки", "U1nom", VoltageUnits, 220.0, 2, 0},
    {"Ном. ток I-ой обмотки", "I1nom", CurrentUnits, 1.0, 1, 0},
    {"Ном. напряжение II-ой обмотки", "U2nom", VoltageUnits, 20.0, 2, 0},
    {"Ном. ток II-ой обмотки", "I2nom", CurrentUnits, 8.0, 1, 0},
    {"Ток хол. хода I-ой обмотки", "I1hh", CurrentUnits, 0.1, 1, 0},
    {"Напряжение хол. хода II-ой обмотки", "U2hh", VoltageUnits, 22.0, 2, 0},
    {"Номинальная частота", "f", FrequencyUnits, 314.0, 1, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TParamDef TransformerModelParams[] = {
    {"Коэффициент трансформации", "ktr", nullptr, 10.0, 0, -1},
    {"Индуктивность намагничивания", "Lm", InductanceUnits, 7.0, 1, -1},
    {"Акт. сопротивление I-ой обмотки", "r1", ResistanceUnits, 30.0, 0, -1},
    {"Акт. сопротивление II-ой обмотки", "r2", ResistanceUnits, 0.3, 0, -1},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const char* const TransformerModelNames[] = {"Без насыщения и гистерезиса", nullptr};

// The places of the form moved to the element's corner, as sizing the element from its
// children leaves them.
const TFormPart TransformerParts[] = {
    PicturePart(&TransformerPicture, 3, 4),
    WithSize(TerminalPart(&TTransformer::in, "in", 0, 0), 7, fdKeep),
    TerminalPart(&TTransformer::z1, "z1", 0, 41),
    WithSize(TerminalPart(&TTransformer::out, "out", 41, 0), 9, 9),
    TerminalPart(&TTransformer::z2, "z2", 41, 40),
};

} // namespace

const TFormData TransformerForm{.Parent = &BaseElementForm, .ObjectName = "Transformer", .Parts = TransformerParts,
                                .PartCount = static_cast<int>(std::size(TransformerParts))};

const TElementKind TransformerKind{"TTransformer", "Transformer", &NewElement<TTransformer>, &TransformerForm};

TTransformer::TTransformer(TScheme& scheme) : TTransformerBase(scheme)
{
    RefParamDefs = TransformerRefParams;
    ModelParamDefs = TransformerModelParams;
    ModelNames = TransformerModelNames;
}

std::string TTransformer::Derive(TWindingParams& model)
{
    for (const char* name : {"U1nom", "U2nom", "U2hh", "I1nom", "I2nom", "I1hh", "f"})
        if (std::string why = RatingFault(name); !why.empty())
            return why;
    const double u1 = ParamValue(*this, "U1nom");
    const double i1 = ParamValue(*this, "I1nom");
    const double u2hh = ParamValue(*this, "U2hh");
    // Half the difference of the apparent powers is taken as the loss of winding I.
    const double r1 = (u1 * i1 - ParamValue(*this, "U2nom") * ParamValue(*this, "I2nom")) / (2.0 * i1 * i1);
    if (!(r1 > 0.0))
        return SecondPowerText;
    const double k = u1 / u2hh;
    model.k = k;
    model.Lm = u1 / (ParamValue(*this, "f") * ParamValue(*this, "I1hh"));
    model.r1 = r1;
    model.r2 = r1 / (k * k);
    return {};
}

TWindingParams TTransformer::ModelWindings()
{
    Ratio = ParamValue(*this, "ktr");
    MagnetizingL = ParamValue(*this, "Lm");
    WindingR1 = ParamValue(*this, "r1");
    WindingR2 = ParamValue(*this, "r2");
    TWindingParams p;
    p.k = Ratio;
    p.Lm = MagnetizingL;
    p.r1 = WindingR1;
    p.r2 = WindingR2;
    return p;
}

const char* TTransformer::Caption() const
{
    return TransformerCaption;
}
