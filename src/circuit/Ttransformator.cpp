#include "circuit/Ttransformator.h"

#include <cmath>
#include <iterator>

#include "blocks/SignalBlockSupport.h"
#include "circuit/CircuitTexts.h"
#include "circuit/CircuitUnits.h"
#include "circuit/TransformerPicture.h"
#include "framework/TFormData.h"

namespace {

const TParamDef TransformatorRefParams[] = {
    {"Ном. напряжение I-ой обмотки", "U1nom", VoltageUnits, 220.0, 2, 0},
    {"Ном. ток I-ой обмотки", "I1nom", CurrentUnits, 1.0, 2, 0},
    {"Напряжение х.х. II-ой обмотки", "U2xx", VoltageUnits, 22.0, 2, 0},
    {"Ток х.х. I-ой обмотки", "I1xx", CurrentUnits, 0.05, 2, 0},
    {"Номинальная мощность потерь х.х.", "Pxx", PowerUnits, 5.0, 1, 0},
    {"Номинальная мощность потерь к.з.", "Pkz", PowerUnits, 5.0, 1, 0},
    {"Ном. напряжение I-ой обмотки к.з.", "U1kz", VoltageUnits, 20.0, 2, 0},
    {"Номинальная частота", "fnom", FrequencyUnits, 314.1592653589793, 1, 0},
    {"Расчетная частота", "f", FrequencyUnits, 314.1592653589793, 1, 0},
    {"Степень зависимости магнитных потерь от частоты", "alfa", nullptr, 2.0, 0, 0},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const TParamDef TransformatorModelParams[] = {
    {"Коэффициент трансформации", "ktr", nullptr, 10.0, 0, -1},
    {"Акт. сопротивление контура намагничивания", "rm", ResistanceUnits, 30.0, 0, -1},
    {"Индуктивность намагничивания", "Lm", InductanceUnits, 7.0, 1, -1},
    {"Акт. сопротивление I-ой обмотки", "r1", ResistanceUnits, 30.0, 0, -1},
    {"Акт. сопротивление II-ой обмотки", "r2", ResistanceUnits, 0.3, 0, -1},
    {"Индуктивность рассеяния I-ой обмотки", "Ls1", InductanceUnits, 7.0, 1, -1},
    {"Индуктивность рассеяния II-ой обмотки", "Ls2", InductanceUnits, 7.0, 1, -1},
    {nullptr, nullptr, nullptr, 0.0, 0, 0},
};

const char* const TransformatorModelNames[] = {"Линейный с учетом потерь и рассеяния", nullptr};

const TFormPart TransformatorParts[] = {
    PicturePart(&TransformerPicture, 32, 8),
    WithSize(TerminalPart(&TTransformator::in, "in", 29, 5), 7, fdKeep),
    TerminalPart(&TTransformator::z1, "z1", 28, 44),
    WithSize(TerminalPart(&TTransformator::out, "out", 68, 4), 9, 9),
    TerminalPart(&TTransformator::z2, "z2", 69, 44),
};

} // namespace

const TFormData TransformatorForm{.Parent = &BaseElementForm, .ObjectName = "Transformator",
                                  .Parts = TransformatorParts,
                                  .PartCount = static_cast<int>(std::size(TransformatorParts))};

const TElementKind TransformatorKind{"TTransformator", "Transformator", &NewElement<TTransformator>,
                                     &TransformatorForm};

TTransformator::TTransformator(TScheme& scheme) : TTransformerBase(scheme)
{
    RefParamDefs = TransformatorRefParams;
    ModelParamDefs = TransformatorModelParams;
    ModelNames = TransformatorModelNames;
}

std::string TTransformator::Derive(TWindingParams& model)
{
    for (const char* name : {"U1nom", "I1nom", "U2xx", "I1xx", "Pkz", "U1kz", "fnom", "f", "alfa"})
        if (std::string why = RatingFault(name); !why.empty())
            return why;
    // The no-load loss may be 0; only a value that is no number gives no model.
    const double pxx = ParamValue(*this, "Pxx");
    if (!std::isfinite(pxx))
        return ParameterReasonText("Pxx", FiniteText);
    const double u1 = ParamValue(*this, "U1nom");
    const double i1 = ParamValue(*this, "I1nom");
    const double i1xx = ParamValue(*this, "I1xx");
    const double fnom = ParamValue(*this, "fnom");
    const double k = u1 / ParamValue(*this, "U2xx");
    const double rm = pxx / (i1xx * i1xx) * std::pow(ParamValue(*this, "f") / fnom, ParamValue(*this, "alfa"));
    // The no-load impedance holds rm and the magnetizing reactance fnom·Lm in series.
    const double z0 = u1 / i1xx;
    const double magnetizing = z0 * z0 - rm * rm;
    if (!(magnetizing >= 0.0))
        return NoLoadLossText;
    const double r1 = ParamValue(*this, "Pkz") / (2.0 * i1 * i1);
    // The short-circuit impedance holds both windings: 2·r1 and the two leakage reactances.
    const double zk = ParamValue(*this, "U1kz") / i1;
    const double leakage = zk * zk - 4.0 * r1 * r1;
    if (!(leakage >= 0.0))
        return ShortCircuitLossText;
    const double ls1 = std::sqrt(leakage) / (2.0 * fnom);
    model = TWindingParams{k, std::sqrt(magnetizing) / fnom, rm, r1, r1 / (k * k), ls1, ls1 / (k * k)};
    return {};
}

void TTransformator::StoreModel(const TWindingParams& model)
{
    TTransformerBase::StoreModel(model);
    SetModelParam("rm", model.rm);
    SetModelParam("Ls1", model.Ls1);
    SetModelParam("Ls2", model.Ls2);
}

TWindingParams TTransformator::ModelWindings()
{
    Ratio = ParamValue(*this, "ktr");
    MagnetizingL = ParamValue(*this, "Lm");
    LeakageL1 = ParamValue(*this, "Ls1");
    LeakageL2 = ParamValue(*this, "Ls2");
    MagnetizingR = ParamValue(*this, "rm");
    WindingR1 = ParamValue(*this, "r1");
    WindingR2 = ParamValue(*this, "r2");
    return TWindingParams{Ratio, MagnetizingL, MagnetizingR, WindingR1, WindingR2, LeakageL1, LeakageL2};
}

const char* TTransformator::Caption() const
{
    return TransformatorCaption;
}
