#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ElementBlock.h"
#include "CircuitRun.h"
#include "SchemeBuilder.h"
#include "circuit/TVoltageSin.h"
#include "circuit/TWindingCore.h"
#include "circuit/Tresistor.h"
#include "circuit/Ttransformator.h"
#include "circuit/Ttransformer.h"
#include "platform/TStringList.h"

namespace {

// The windings' step in the closed forms of the linear transformer's derivation, from the
// previous currents i1p, i2p and the windings' voltages: the oracle of the 2×2 solve.
struct TClosedForm {
    double G1, G2, E1, E2;
};

// Winding resistances only, r2 = r1/k².
TClosedForm LossyClosedForm(double k, double lm, double r1, double h, double i1p, double i2p, double u1, double u2)
{
    const double c1 = h * r1 + lm, c2 = h * r1 * r1 + 2 * r1 * lm, c3 = c1 * k, c4 = -lm * k, c5 = lm * r1,
                 c6 = r1 * lm / k;
    const double g1 = c1 / c2;
    return {g1, g1 * k * k, (c6 * i2p + c5 * i1p + c4 * u2) / c1, (c6 * i2p + c5 * i1p - lm * u1) / c3};
}

// With leakage and the iron-loss resistance.
TClosedForm LeakyClosedForm(const TWindingParams& p, double h, double i1p, double i2p, double u1, double u2)
{
    const double k = p.k, lm = p.Lm, ls1 = p.Ls1, ls2 = p.Ls2;
    const double c1 = ls1 / h + p.r1, c2 = -k * (ls2 / h + p.r2), c3 = (h * p.r1 + h * p.rm + lm + ls1) / lm,
                 c4 = (1 + h * p.rm / lm) / k;
    const double d = c1 * c4 - c3 * c2, pp = c1 / c3, q = c2 / c4, n = (c4 * lm - c2 * h) / lm;
    return {n / d, k * c3 / d,
            (c4 / n) * (-k * u2 + (ls1 / h - (ls1 / lm + 1) * q) * i1p - (q / k + ls2 * k / h) * i2p),
            ((pp / k + ls2 * k / h) * i2p + (pp * h / lm - 1) * u1 - (ls1 / h - (ls1 / lm + 1) * pp) * i1p) / k};
}

// The core's branches after one step that left the currents i1p, i2p.
TClosedForm CoreStep(const TWindingParams& p, double h, double i1p, double i2p, double u1, double u2)
{
    TWindingCore core;
    core.Prepare(p, h, false, false);
    // Voltages that give those currents from rest: u = M·i.
    const double x = p.rm + p.Lm / h;
    const double a = p.r1 + p.Ls1 / h + x, b = x / p.k, d = p.r2 + p.Ls2 / h + x / (p.k * p.k);
    core.Advance(a * i1p + b * i2p, b * i1p + d * i2p);
    EXPECT_NEAR(core.I1, i1p, 1e-7 * (1 + std::fabs(i1p)));
    EXPECT_NEAR(core.I2, i2p, 1e-7 * (1 + std::fabs(i2p)));
    return {core.G1, core.G2, core.Emf1(u2), core.Emf2(u1)};
}

// Conductances and currents to 1e-9 of the terms they are made of: the closed forms cancel
// large terms when the leakage dominates the step.
void ExpectSameCurrents(const TClosedForm& a, const TClosedForm& b, double u1, double u2)
{
    EXPECT_NEAR(a.G1, b.G1, 1e-9 * std::fabs(b.G1));
    EXPECT_NEAR(a.G2, b.G2, 1e-9 * std::fabs(b.G2));
    EXPECT_NEAR(a.G1 * (u1 + a.E1), b.G1 * (u1 + b.E1), 1e-9 * (1 + std::fabs(b.G1 * u1) + std::fabs(b.G1 * b.E1)));
    EXPECT_NEAR(a.G2 * (u2 + a.E2), b.G2 * (u2 + b.E2), 1e-9 * (1 + std::fabs(b.G2 * u2) + std::fabs(b.G2 * b.E2)));
}

TEST(WindingCoreTest, StepEqualsTheClosedFormsOfBothTransformers)
{
    std::mt19937 random(17);
    auto in = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE(trial);
        const double h = in(1e-6, 1e-4);
        const double i1p = in(-5, 5), i2p = in(-50, 50), u1 = in(-400, 400), u2 = in(-40, 40);
        TWindingParams lossy;
        lossy.k = in(0.2, 30);
        lossy.Lm = in(0.05, 20);
        lossy.r1 = in(0.1, 60);
        lossy.r2 = lossy.r1 / (lossy.k * lossy.k);
        ExpectSameCurrents(CoreStep(lossy, h, i1p, i2p, u1, u2),
                           LossyClosedForm(lossy.k, lossy.Lm, lossy.r1, h, i1p, i2p, u1, u2), u1, u2);
        TWindingParams leaky = lossy;
        leaky.r2 = in(0.0, 2.0);
        leaky.rm = in(0.0, 3000);
        leaky.Ls1 = in(0.0, 0.1);
        leaky.Ls2 = in(0.0, 0.01);
        ExpectSameCurrents(CoreStep(leaky, h, i1p, i2p, u1, u2), LeakyClosedForm(leaky, h, i1p, i2p, u1, u2), u1,
                           u2);
    }
}

// 50 Hz from a sine source behind 0.01 Ω into winding I; on winding II a load, a wire, or
// nothing at all; z1 and z2 on the source's common. Read at every step of 10 µs.
constexpr double NoWire = -1.0;

class TransformerTest : public CircuitTest {
public:
    template <class T>
    T* Build(const TElementKind& kind, double amplitude, double load, double degrees = 0.0,
             TConnector* alsoCommon = nullptr)
    {
        Source = Make<TVoltageSin>(VoltageSinKind, amplitude, "E");
        Source->FindParam("phi")->Value = degrees * M_PI / 180.0;
        auto* t = Make<T>(kind);
        Transformer = t;
        ConnectTerminals(Source->Plus, t->in);
        std::vector<TConnector*> common{Source->Minus, t->z1};
        if (alsoCommon)
            common.push_back(alsoCommon);
        if (load > 0.0) {
            Load = Make<TResistor>(ResistorKind, load, "R");
            ConnectTerminals(t->out, Load->Connector1);
            common.push_back(Load->Connector2);
        }
        if (load == 0.0)
            common.push_back(t->out);
        if (load != NoWire)
            common.push_back(t->z2);
        JoinNet(common);
        S.GS = S.h;
        S.T = 0.1 + S.h / 2;
        return t;
    }
    double E(int n) const
    {
        return Source->FindParam("E")->Value * std::sin(100.0 * M_PI * S.Points().Time(n) + Source->FindParam("phi")->Value);
    }
    double U1(int n) const { return At(n, Transformer->in) - At(n, Transformer->z1); }
    double U2(int n) const { return At(n, Transformer->out) - At(n, Transformer->z2); }
    // Into the like-polarity end of winding I: the source's current.
    double I1(int n) const { return (E(n) - U1(n)) / 0.01; }
    double LateRms(double (TransformerTest::*v)(int) const) const
    {
        double sum = 0.0;
        int count = 0;
        for (int i = 0; i < S.Points().Count(); ++i)
            if (S.Points().Time(i) >= 0.08 - 1e-12 && S.Points().Time(i) < 0.1 - 1e-12) {
                sum += (this->*v)(i) * (this->*v)(i);
                ++count;
            }
        return std::sqrt(sum / count);
    }

    TVoltageSin* Source = nullptr;
    TTransformerBase* Transformer = nullptr;
    TResistor* Load = nullptr;
};

// RMS values over 80–100 ms. The circuit simulator's figures come from the same circuits with
// coupled inductors (K = 1) or, for leakage and iron loss, the T-equivalent, trapezoidal steps
// of 1 µs; the difference is that of the first-order steps.
struct TWindingCase {
    const char* Name;
    bool Leaky;
    double Amplitude, Load, Degrees;
    // Model rows entered with AutoCalc off; NaN keeps the calculated one.
    double R1, R2;
    double I1, I2, V2;            // ours; NaN: not checked
    double SpiceI1, SpiceI2, SpiceV2;
};

const TWindingCase WindingCases[] = {
    {"Loaded", false, 311.127, 2.5, 0, NAN, NAN, 0.721461, 7.094887, 17.737218, 0.721335, 7.09502, 17.7376},
    {"LowResistance", false, 311.127, 2.5, 0, 1.0, 0.01, 0.889716, 8.729803, NAN, 0.889563, 8.72981, NAN},
    {"SecondaryResistanceUsed", false, 311.127, 2.5, 0, NAN, 0.6, NAN, 6.468860, NAN, NAN, 6.46899, NAN},
    {"NoLoadFreeWinding", false, 311.127, NoWire, 90, NAN, NAN, 0.099922, NAN, NAN, 0.0999233, NAN, NAN},
    {"NoLoadMegohm", false, 311.127, 1e6, 90, NAN, NAN, NAN, NAN, 21.9975, NAN, NAN, 21.9979},
    {"LeakyLoaded", true, 311.127, 2.2, 0, NAN, NAN, 0.997058, 9.718581, 21.380879, 0.997154, 9.71988, 21.3837},
    {"LeakyNoLoad", true, 311.127, 1e6, 90, NAN, NAN, 0.049859, NAN, NAN, 0.0498902, NAN, NAN},
    {"LeakyShorted", true, 20.0 * M_SQRT2, 0.0, 0, NAN, NAN, 1.000602, NAN, NAN, 1.00098, NAN, NAN},
};

class WindingRunTest : public TransformerTest, public ::testing::WithParamInterface<TWindingCase> {};

void ExpectFigure(double value, double ours, double spice, double tolerance)
{
    if (!std::isnan(ours)) {
        EXPECT_NEAR(value, ours, 1e-5 * ours);
    }
    if (!std::isnan(spice)) {
        EXPECT_NEAR(value, spice, tolerance * spice);
    }
}

TEST_P(WindingRunTest, CurrentsMatchTheCoupledStep)
{
    const TWindingCase& c = GetParam();
    TTransformerBase* t = c.Leaky ? static_cast<TTransformerBase*>(Build<TTransformator>(TransformatorKind, c.Amplitude,
                                                                                          c.Load, c.Degrees))
                                  : Build<TTransformer>(TransformerKind, c.Amplitude, c.Load, c.Degrees);
    if (!std::isnan(c.R1) || !std::isnan(c.R2))
        t->AutoCalc = false;
    if (!std::isnan(c.R1))
        t->FindParam("r1")->Value = c.R1;
    if (!std::isnan(c.R2))
        t->FindParam("r2")->Value = c.R2;
    ASSERT_TRUE(Run());
    // The no-load current of the full model stands 0.06 % off the circuit simulator's.
    ExpectFigure(LateRms(&TransformerTest::I1), c.I1, c.SpiceI1, 1e-3);
    if (!std::isnan(c.I2))
        ExpectFigure(LateRms(&TransformerTest::U2) / c.Load, c.I2, c.SpiceI2, 5e-4);
    ExpectFigure(LateRms(&TransformerTest::U2), c.V2, c.SpiceV2, 5e-4);
    EXPECT_EQ(Messages.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Windings, WindingRunTest, ::testing::ValuesIn(WindingCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The instant value, a second run that repeats the first, and the no-load ratio.
TEST_F(TransformerTest, RunsRepeatAndFollowTheInstantCurrent)
{
    Build<TTransformer>(TransformerKind, 311.127, 2.5);
    ASSERT_TRUE(Run());
    const int at = static_cast<int>(std::lround(12.3e-3 / S.h));
    EXPECT_NEAR(I1(at), -0.468347, 5e-6);
    EXPECT_NEAR(I1(at), -0.468220, 5e-4);
    std::vector<double> first;
    for (int i = 0; i < S.Points().Count(); ++i)
        first.push_back(I1(i));
    Prepare();
    EXPECT_EQ(Transformer->WindingE[0], 0.0);
    EXPECT_EQ(Transformer->WindingE[1], 0.0);
    ASSERT_TRUE(Run());
    ASSERT_EQ(S.Points().Count(), static_cast<int>(first.size()));
    for (int i = 0; i < S.Points().Count(); ++i)
        ASSERT_EQ(I1(i), first[static_cast<std::size_t>(i)]) << i;
}

// A secondary with its load on nets of their own, as real transformers are wired: the part
// takes its own reference and carries the currents of the case "Loaded", which ties both
// windings to one common.
TEST_F(TransformerTest, ASecondaryThatSharesNoNetWithThePrimaryRunsAsATiedOne)
{
    Source = Make<TVoltageSin>(VoltageSinKind, 311.127, "E");
    auto* t = Make<TTransformer>(TransformerKind);
    Transformer = t;
    Load = Make<TResistor>(ResistorKind, 2.5, "R");
    ConnectTerminals(Source->Plus, t->in);
    ConnectTerminals(Source->Minus, t->z1);
    ConnectTerminals(t->out, Load->Connector1);
    ConnectTerminals(Load->Connector2, t->z2);
    S.GS = S.h;
    S.T = 0.1 + S.h / 2;
    ASSERT_TRUE(Run()) << S.LastFailure;
    EXPECT_EQ(S.HeldNodes.size(), 1u);
    ExpectFigure(LateRms(&TransformerTest::I1), 0.721461, NAN, 0.0);
    ExpectFigure(LateRms(&TransformerTest::U2) / 2.5, 7.094887, NAN, 0.0);
}

TEST_F(TransformerTest, NoLoadRatioIsTheTurnsRatio)
{
    Build<TTransformer>(TransformerKind, 311.127, 1e6, 90);
    ASSERT_TRUE(Run());
    EXPECT_NEAR(LateRms(&TransformerTest::U1) / LateRms(&TransformerTest::U2), 10.001, 5e-4);
}

// Without leakage and iron loss, with r2 = r1/k², both kinds take the same steps (to what the
// residual tolerance leaves).
TEST_F(TransformerTest, FullModelWithoutLeakageEqualsTheLossyOne)
{
    // A resistor that carries nothing ties the two circuits' commons to one reference.
    auto* tie = Make<TResistor>(ResistorKind);
    Build<TTransformer>(TransformerKind, 311.127, 2.5, 0.0, tie->Connector1);
    TTransformerBase* lossy = Transformer;
    auto* full = Build<TTransformator>(TransformatorKind, 311.127, 2.5, 0.0, tie->Connector2);
    full->AutoCalc = false;
    for (const char* name : {"ktr", "Lm", "r1", "r2"})
        full->FindParam(name)->Value = lossy->FindParam(name)->Value;
    for (const char* name : {"rm", "Ls1", "Ls2"})
        full->FindParam(name)->Value = 0.0;
    ASSERT_TRUE(Run());
    for (int i = 0; i < S.Points().Count(); i += 97) {
        const double u1 = At(i, lossy->in) - At(i, lossy->z1);
        // Each circuit stops its Newton steps within the residual tolerance on its own.
        EXPECT_NEAR(U1(i), u1, 1e-6) << i;
        EXPECT_NEAR(U2(i), At(i, lossy->out) - At(i, lossy->z2), 1e-6) << i;
    }
}

struct TCalculationCase {
    const char* Name;
    bool Leaky;
    std::vector<std::pair<const char*, double>> Entered;
    // The model rows in table order, or empty: refused.
    std::vector<double> Model;
    double Tolerance;
};

const TCalculationCase CalculationCases[] = {
    {"LossyDefaults", false, {}, {10.0, 7.00636942675, 30.0, 0.3}, 1e-9},
    {"LossyEqualPowers", false, {{"I2nom", 11.0}}, {}, 0},
    {"LossyU1nom0", false, {{"U1nom", 0.0}}, {}, 0},
    {"LossyI1nom0", false, {{"I1nom", 0.0}}, {}, 0},
    {"LossyU2nom0", false, {{"U2nom", 0.0}}, {}, 0},
    {"LossyI2nom0", false, {{"I2nom", 0.0}}, {}, 0},
    {"LossyI1hh0", false, {{"I1hh", 0.0}}, {}, 0},
    {"LossyU2hh0", false, {{"U2hh", 0.0}}, {}, 0},
    {"LossyF0", false, {{"f", 0.0}}, {}, 0},
    // rm = 5/0.05², Lm = sqrt(4400² - 2000²)/fnom, r1 = 5/2, Ls1 = sqrt(20² - 5²)/(2·fnom).
    {"LeakyDefaults", true, {}, {10.0, 2000.0, 12.47515, 2.5, 0.025, 30.82022e-3, 308.2022e-6}, 1e-6},
    {"LeakyAboveNominalFrequency", true, {{"f", 1.1 * 314.1592653589793}},
     {10.0, 2420.0, 11.697011, 2.5, 0.025, 30.82022e-3, 308.2022e-6}, 1e-4},
    {"LeakyWithoutIronLoss", true, {{"Pxx", 0.0}}, {10.0, 0.0, 14.00563, 2.5, 0.025, 30.82022e-3, 308.2022e-6}, 1e-6},
    {"LeakyIronLossAboveNoLoadPower", true, {{"I1xx", 0.04}, {"Pxx", 100.0}}, {}, 0},
    {"LeakyShortCircuitLossAbovePower", true, {{"Pkz", 30.0}}, {}, 0},
    {"LeakyAlfa0", true, {{"alfa", 0.0}}, {}, 0},
    {"LeakyFnom0", true, {{"fnom", 0.0}}, {}, 0},
    {"LeakyU1kz0", true, {{"U1kz", 0.0}}, {}, 0},
};

class CalculationTest : public CircuitTest, public ::testing::WithParamInterface<TCalculationCase> {};

TEST_P(CalculationTest, ModelFollowsTheNameplateOrNothingIsWritten)
{
    const TCalculationCase& c = GetParam();
    TBaseElement* t = CreateElement(Scheme, c.Leaky ? TransformatorKind : TransformerKind);
    const int first = CountParamDefs(t->RefParamDefs);
    for (int i = first; i < t->ParamCount; ++i)
        t->Params[i].Value = 100.0 + i;
    for (const auto& [name, value] : c.Entered)
        t->FindParam(name)->Value = value;
    const bool calculated = t->CalculateModel();
    EXPECT_EQ(calculated, !c.Model.empty());
    for (int i = first; i < t->ParamCount; ++i) {
        SCOPED_TRACE(t->Params[i].Def->Name);
        if (c.Model.empty())
            EXPECT_EQ(t->Params[i].Value, 100.0 + i);
        else
            EXPECT_NEAR(t->Params[i].Value, c.Model[static_cast<std::size_t>(i - first)],
                        c.Tolerance * c.Model[static_cast<std::size_t>(i - first)] + 1e-12);
    }
    EXPECT_EQ(Messages.Count(), c.Model.empty() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Nameplates, CalculationTest, ::testing::ValuesIn(CalculationCases),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TStartCase {
    const char* Name;
    bool Leaky;
    std::vector<std::pair<const char*, double>> Model;
    int ModelType;
    const char* Refusal; // after "<caption> (элемент 0): "; empty: it runs
};

const TStartCase StartCases[] = {
    {"LossyDefaults", false, {}, 0, ""},
    {"RatioZero", false, {{"ktr", 0.0}}, 0, "параметр ktr должен быть больше нуля."},
    {"NoMagnetizing", false, {{"Lm", 0.0}}, 0, "параметр Lm должен быть больше нуля."},
    {"NegativeR1", false, {{"r1", -1.0}}, 0, "параметр r1 не может быть отрицательным."},
    {"LosslessWindings", false, {{"r1", 0.0}, {"r2", 0.0}}, 0,
     "обмотки без активного сопротивления и рассеяния не дают решения (r1 и r2 равны нулю)."},
    {"OnlyPrimaryLoss", false, {{"r2", 0.0}}, 0, ""},
    {"UnknownModel", false, {}, 1, "для типа модели 1 нет уравнений."},
    {"LeakyDefaults", true, {}, 0, ""},
    {"NegativeIronLoss", true, {{"rm", -1.0}}, 0, "параметр rm не может быть отрицательным."},
    {"NegativeLeakage", true, {{"Ls2", -1e-3}}, 0, "параметр Ls2 не может быть отрицательным."},
    {"LeakageOnly", true, {{"r1", 0.0}, {"r2", 0.0}}, 0, ""},
    {"NothingButMagnetizing", true, {{"r1", 0.0}, {"r2", 0.0}, {"Ls1", 0.0}, {"Ls2", 0.0}}, 0,
     "обмотки без активного сопротивления и рассеяния не дают решения (r1 и r2 равны нулю)."},
};

class StartTest : public CircuitTest, public ::testing::WithParamInterface<TStartCase> {};

TEST_P(StartTest, StartRefusesWindingsThatCannotRun)
{
    const TStartCase& c = GetParam();
    TBaseElement* t = CreateElement(Scheme, c.Leaky ? TransformatorKind : TransformerKind);
    t->AutoCalc = false;
    for (const auto& [name, value] : c.Model)
        t->FindParam(name)->Value = value;
    t->ModelType = c.ModelType;
    const std::string caption = c.Leaky ? "Лин. с уч. полных потерь и рассеяния" : "Лин. с уч. эл. потерь";
    EXPECT_EQ(Scheme.CheckBeforeRun(), *c.Refusal ? caption + " (элемент 0): " + c.Refusal : "");
}

INSTANTIATE_TEST_SUITE_P(Parameters, StartTest, ::testing::ValuesIn(StartCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The form, the tables, and the model rows entered with AutoCalc off back from the file.
TEST_F(CircuitTest, TransformersKeepTheirFormsAndEnteredModelRows)
{
    struct Case {
        const TElementKind* Kind;
        int Width, Height, RefCount, ModelCount;
        const char* ModelName;
        int InLeft, InTop, OutLeft, OutTop;
    };
    const Case cases[] = {
        {&TransformerKind, 50, 49, 7, 4, "Без насыщения и гистерезиса", 0, 0, 41, 0},
        {&TransformatorKind, 77, 52, 10, 7, "Линейный с учетом потерь и рассеяния", 29, 5, 68, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind->ComponentName);
        auto* t = dynamic_cast<TTransformerBase*>(CreateElement(Scheme, *c.Kind));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Width(), c.Width);
        EXPECT_EQ(t->Height(), c.Height);
        EXPECT_EQ(t->in->Width(), 7);
        EXPECT_EQ(t->out->Width(), 9);
        EXPECT_EQ(t->out->Height(), 9);
        EXPECT_EQ(t->in->Left(), c.InLeft);
        EXPECT_EQ(t->in->Top(), c.InTop);
        EXPECT_EQ(t->out->Left(), c.OutLeft);
        EXPECT_EQ(t->out->Top(), c.OutTop);
        EXPECT_EQ(CountParamDefs(t->RefParamDefs), c.RefCount);
        EXPECT_EQ(CountParamDefs(t->ModelParamDefs), c.ModelCount);
        EXPECT_STREQ(t->ModelNames[0], c.ModelName);
        EXPECT_EQ(t->ModelNames[1], nullptr);
        EXPECT_EQ(t->DataBase, nullptr);
        t->AutoCalc = false;
        t->FindParam("r2")->Value = 0.75;
        t->FindParam("Lm")->Value = 3.5;
        auto* copy = Reloaded(*t, *c.Kind);
        EXPECT_FALSE(copy->AutoCalc);
        for (int i = 0; i < t->ParamCount; ++i)
            // Files hold 15 significant digits.
            EXPECT_NEAR(copy->Params[i].Value, t->Params[i].Value, 1e-14 * std::fabs(t->Params[i].Value))
                << t->Params[i].Def->Name;
    }
    EXPECT_EQ(Messages.Count(), 0);
}

} // namespace
