#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <optional>
#include <string>
#include <vector>

#include "BlockTestKit.h"
#include "blocks/ExplicitStepBound.h"
#include "blocks/Tintegrator.h"
#include "blocks/Ttransferfunction.h"
#include "platform/TStringList.h"
#include "simulation/TSimulator.h"

namespace {

using TRows = std::vector<std::vector<double>>;

TRows Values(const matrix& m)
{
    TRows rows;
    for (int i = 0; i < static_cast<int>(m.ysize); ++i) {
        rows.emplace_back();
        for (int j = 0; j < static_cast<int>(m.xsize); ++j) {
            EXPECT_FALSE(m[i][j].IsDynamic());
            rows.back().push_back(m[i][j].GetValue());
        }
    }
    return rows;
}

// Compares within a few units in the last place: the entries come out of one or two
// divisions each.
void ExpectMatrix(const matrix& m, int rows, int columns, const TRows& expected)
{
    ASSERT_EQ(m.ysize, rows);
    ASSERT_EQ(m.xsize, columns);
    const TRows got = Values(m);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            EXPECT_NEAR(got[i][j], expected[i][j], 1e-15) << "(" << i << ", " << j << ")";
}

TMatrix<double> Column(const std::vector<double>& values)
{
    TMatrix<double> v(static_cast<int>(values.size()), 1);
    for (std::size_t i = 0; i < values.size(); ++i)
        v(static_cast<int>(i)) = values[i];
    return v;
}

std::vector<double> Entries(const TMatrix<double>& v)
{
    std::vector<double> out;
    for (int i = 0; i < v.Count(); ++i)
        out.push_back(v(i));
    return out;
}

TEST(IntegratorTest, IsTheFirstOrderSystemWithItsInitialCondition)
{
    TScheme scheme;
    auto* block = Make<TIntegrator>(scheme, "TIntegrator");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetOrder(), 1);
    ExpectMatrix(block->GetA(), 1, 1, {{0.0}});
    ExpectMatrix(block->GetB(), 1, 1, {{1.0}});
    ExpectMatrix(block->GetC(), 1, 1, {{1.0}});
    ExpectMatrix(block->GetD(), 1, 1, {{0.0}});
    EXPECT_EQ(block->GetInitialState(0), 0.0);
    // The parameter is read when the equations are built, without a preparation.
    SetParam(*block, "IC", 0.5);
    EXPECT_EQ(block->GetInitialState(0), 0.5);
    const TParameter* ic = block->FindParam("IC");
    EXPECT_STREQ(ic->Def->Description, "Начальное условие");
    EXPECT_EQ(ic->Def->Units, nullptr);
}

struct TRealisationCase {
    double K;
    std::vector<double> Num, Den;
    int Order;
    TRows A, B, C;
    double D;
};

// The observer canonical form worked by hand from W(s) = K·N(s)/D(s).
const TRealisationCase RealisationCases[] = {
    {1, {1}, {1, 1}, 1, {{-1}}, {{1}}, {{1}}, 0},
    {1, {1, 0}, {1, 1}, 1, {{-1}}, {{-1}}, {{1}}, 1},
    {3, {4, 5}, {2, 1}, 1, {{-0.5}}, {{3}}, {{1.5}}, 6},
    {1, {1}, {1, 2, 1}, 2, {{0, -1}, {1, -2}}, {{1}, {0}}, {{0, 1}}, 0},
    {2, {1, 3, 5}, {2, 4, 6, 8}, 3, {{0, 0, -4}, {1, 0, -3}, {0, 1, -2}}, {{5}, {3}, {1}}, {{0, 0, 1}}, 0},
    {1, {2}, {5}, 0, {}, {}, {}, 0.4},
    // Leading zeros of a denominator read from a file do not count.
    {1, {1}, {0, 0, 1, 1}, 1, {{-1}}, {{1}}, {{1}}, 0},
    // A numerator longer than the denominator: only its low-power end counts.
    {1, {7, 1, 0}, {1, 1}, 1, {{-1}}, {{-1}}, {{1}}, 1},
};

TEST(TransferFunctionTest, RealisesTheFractionInObserverForm)
{
    for (const TRealisationCase& c : RealisationCases) {
        SCOPED_TRACE(TTransferFunction::FormatCoefficients(Column(c.Num)) + " / " +
                     TTransferFunction::FormatCoefficients(Column(c.Den)));
        TScheme scheme;
        auto* tf = Make<TTransferFunction>(scheme, "TTransferFunction");
        ASSERT_NE(tf, nullptr);
        tf->K = c.K;
        tf->Num = Column(c.Num);
        tf->Den = Column(c.Den);
        ASSERT_EQ(tf->GetOrder(), c.Order);
        const int n = c.Order;
        ExpectMatrix(tf->GetA(), n, n, c.A);
        ExpectMatrix(tf->GetB(), n, 1, c.B);
        ExpectMatrix(tf->GetC(), 1, n, c.C);
        ExpectMatrix(tf->GetD(), 1, 1, {{c.D}});
        EXPECT_TRUE(tf->CheckBeforeRun().empty());
    }
}

TEST(TransferFunctionTest, DefaultsAreOneOverSPlusOne)
{
    TScheme scheme;
    auto* tf = Make<TTransferFunction>(scheme, "TTransferFunction");
    EXPECT_EQ(tf->K, 1.0);
    EXPECT_EQ(Entries(tf->Num), std::vector<double>{1});
    EXPECT_EQ(Entries(tf->Den), (std::vector<double>{1, 1}));
    EXPECT_EQ(tf->IC.Count(), 0);
    EXPECT_EQ(tf->GetInitialState(0), 0.0);
    EXPECT_EQ(tf->RefParamDefs, nullptr);
}

TEST(TransferFunctionTest, InitialStatesBeyondTheGivenOnesAreZero)
{
    TScheme scheme;
    auto* tf = Make<TTransferFunction>(scheme, "TTransferFunction");
    tf->Den = Column({1, 2, 3, 4});
    tf->IC = Column({0.5, -2});
    EXPECT_EQ(tf->GetInitialState(0), 0.5);
    EXPECT_EQ(tf->GetInitialState(1), -2.0);
    EXPECT_EQ(tf->GetInitialState(2), 0.0);
    EXPECT_EQ(tf->GetInitialState(-1), 0.0);
}

TEST(TransferFunctionTest, ABlockWithoutDenominatorIsRefusedBeforeTheRun)
{
    struct Case {
        std::vector<double> Den;
        double K;
        const char* Reason;  // null: runs
    };
    const Case cases[] = {
        {{}, 1, "знаменатель"},
        {{0, 0}, 1, "знаменатель"},
        {{0, 2}, 1, nullptr},
        {{1, NAN}, 1, "конечными"},
        {{1, 1}, INFINITY, "конечными"},
    };
    for (const Case& c : cases) {
        TScheme scheme;
        Make<TIntegrator>(scheme, "TIntegrator");
        auto* tf = Make<TTransferFunction>(scheme, "TTransferFunction");
        tf->Den = Column(c.Den);
        tf->K = c.K;
        const std::string reason = tf->CheckBeforeRun();
        if (!c.Reason) {
            EXPECT_TRUE(reason.empty()) << reason;
            continue;
        }
        EXPECT_NE(reason.find(c.Reason), std::string::npos) << reason;
        // The block is named by its place in the scheme.
        EXPECT_NE(reason.find("элемент 1"), std::string::npos) << reason;
        // The matrices stay well formed all the same.
        EXPECT_EQ(tf->GetA().ysize, tf->GetOrder());
        EXPECT_EQ(tf->GetD().ysize, 1);
    }
}

// The refusals read in full: the block's title, then the reason.
TEST(TransferFunctionTest, StartRefusalsNameTheBlockAndTheReason)
{
    struct Case {
        std::vector<double> Den;
        double K;
        const char* Expected;
    };
    const Case cases[] = {
        {{0, 0}, 1, "Передаточная функция (элемент 0): знаменатель пуст или равен нулю."},
        {{1, 1}, INFINITY, "Передаточная функция (элемент 0): коэффициенты должны быть конечными числами."},
        {std::vector<double>(1002, 1.0), 1, "Передаточная функция (элемент 0): порядок 1001 больше допустимого 1000."},
    };
    for (const Case& c : cases) {
        TScheme scheme;
        auto* tf = Make<TTransferFunction>(scheme, "TTransferFunction");
        tf->Den = Column(c.Den);
        tf->K = c.K;
        EXPECT_EQ(tf->CheckBeforeRun(), c.Expected);
    }
}

// Polynomials whose roots are known: each computed root lies next to one of them.
TEST(ExplicitStepBoundTest, PolynomialRootsAreFoundWithTheirMultiplicity)
{
    using C = std::complex<double>;
    struct Case {
        std::vector<double> Coefficients;
        std::vector<C> Roots;
        double Tolerance;
    };
    const Case cases[] = {
        {{2, 1}, {-0.5}, 1e-15},
        {{1, 3, 2}, {-1, -2}, 1e-14},
        {{1, 2, 101}, {C(-1, 10), C(-1, -10)}, 1e-13},
        {{1, 6, 11, 6}, {-1, -2, -3}, 1e-12},
        {{1, 0, 0, -1}, {1, C(-0.5, std::sqrt(0.75)), C(-0.5, -std::sqrt(0.75))}, 1e-12},
        // s²(s + 4): the roots at zero are the trailing zeros.
        {{1, 4, 0, 0}, {0, 0, -4}, 1e-15},
        // (s + 1)(s² + 1)(s + 1000)(s² + 2s + 5), spread over three decades.
        {{1, 1003, 3008, 8008, 8007, 7005, 5000}, {-1, C(0, 1), C(0, -1), -1000, C(-1, 2), C(-1, -2)}, 1e-9},
        // A double root, found to the square root of the rounding.
        {{1, 4, 4}, {-2, -2}, 1e-7},
        {{1e-3, 1e3, 1e8}, {-5e5 + std::sqrt(1.5e11), -5e5 - std::sqrt(1.5e11)}, 1e-12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TTransferFunction::FormatCoefficients(Column(c.Coefficients)));
        std::vector<C> found = PolynomialRoots(c.Coefficients);
        ASSERT_EQ(found.size(), c.Roots.size());
        for (const C& root : c.Roots) {
            const auto nearest = std::min_element(found.begin(), found.end(), [&](const C& a, const C& b) {
                return std::abs(a - root) < std::abs(b - root);
            });
            EXPECT_NEAR(std::abs(*nearest - root), 0.0, c.Tolerance * std::max(1.0, std::abs(root))) << root;
            found.erase(nearest);
        }
    }
}

// The largest h with |1 + hλ| ≤ 1 over the poles that decay, worked by hand: 2τ for a lag,
// -2·Re λ/|λ|² for a pair. Poles at zero, on the imaginary axis or in the right half plane
// bound nothing: their true response does not decay either.
TEST(ExplicitStepBoundTest, TheBoundIsThatOfTheFastestDecayingPole)
{
    const double none = INFINITY;
    struct Case {
        const char* Name;
        std::vector<double> Den;
        double Bound;
    };
    const Case cases[] = {
        {"Lag", {0.001, 1}, 0.002},
        {"TwoLags", {1, 3, 2}, 1.0},
        {"DampedPair", {1, 2, 101}, 2.0 / 101.0},
        {"IntegratorAndLag", {1, 10, 0}, 0.2},
        {"Integrator", {1, 0}, none},
        {"DoubleIntegrator", {1, 0, 0}, none},
        {"Unstable", {1, -1000}, none},
        {"Oscillator", {1, 0, 1}, none},
        {"OscillatorAndLag", {1, 1000, 1, 1000}, 0.002},
        {"ThreeDecades", {1, 1003, 3008, 8008, 8007, 7005, 5000}, 0.002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const double bound = LargestExplicitStep(c.Den);
        if (std::isinf(c.Bound))
            EXPECT_TRUE(std::isinf(bound)) << bound;
        else
            EXPECT_NEAR(bound, c.Bound, c.Bound * 1e-9);
    }
}

struct TStepRefusalCase {
    const char* Name;
    std::vector<double> Den;
    double H;
    const char* Expected; // empty: runs
};

const TStepRefusalCase StepRefusalCases[] = {
    {"LagAtTwiceItsTimeConstant", {0.001, 1}, 0.002, ""},
    {"LagJustAbove", {0.001, 1}, 0.0021,
     "Передаточная функция (элемент 0): шаг интегрирования h = 0.0021 с больше предела устойчивости явного шага "
     "этого звена, и его решение расходится; наибольший допустимый шаг 0.002 с."},
    {"LagFarAbove", {0.001, 1}, 0.0025,
     "Передаточная функция (элемент 0): шаг интегрирования h = 0.0025 с больше предела устойчивости явного шага "
     "этого звена, и его решение расходится; наибольший допустимый шаг 0.002 с."},
    // -1 ± 10i: 2/101 = 0.019801…, named to four digits below it.
    {"DampedPair", {1, 2, 101}, 0.05,
     "Передаточная функция (элемент 0): шаг интегрирования h = 0.05 с больше предела устойчивости явного шага "
     "этого звена, и его решение расходится; наибольший допустимый шаг 0.0198 с."},
    {"IntegratorAtAnyStep", {1, 0}, 10.0, ""},
    {"UnstableIsNoStepFault", {1, -1000}, 0.01, ""},
    {"OscillatorIsNoStepFault", {1, 0, 1}, 0.5, ""},
    // A step the run parameters refuse is theirs to name.
    {"StepRefusedElsewhere", {0.001, 1}, 0.0, ""},
    {"StepNotFinite", {0.001, 1}, INFINITY, ""},
};

class StepRefusalTest : public ::testing::TestWithParam<TStepRefusalCase> {};

TEST_P(StepRefusalTest, StartRefusesAStepBeyondTheBlocksBound)
{
    const TStepRefusalCase& c = GetParam();
    TScheme scheme;
    auto* tf = Make<TTransferFunction>(scheme, "TTransferFunction");
    tf->Den = Column(c.Den);
    scheme.Simulator().h = c.H;
    EXPECT_EQ(tf->CheckBeforeRun(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StepRefusalTest, ::testing::ValuesIn(StepRefusalCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CoefficientTextTest, FormatsAndParsesBlankSeparatedNumbers)
{
    struct Case {
        const char* Text;
        std::vector<double> Entries;
        const char* Formatted;
    };
    const Case cases[] = {
        {"1 1", {1, 1}, "1 1"},
        {"", {}, ""},
        {"   ", {}, ""},
        {"  2.5   -3e-7 ", {2.5, -3e-7}, "2.5 -3E-7"},
        {"1e20 0.1", {1e20, 0.1}, "1E20 0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const std::optional<TMatrix<double>> v = TTransferFunction::ParseCoefficients(c.Text);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->xsize == 1 || v->Count() == 0, true);
        EXPECT_EQ(Entries(*v), c.Entries);
        EXPECT_EQ(TTransferFunction::FormatCoefficients(*v), c.Formatted);
    }
    // The file is decimal with one number per blank-separated token: a token that is not
    // wholly one refuses the list, rather than shifting the numbers after it.
    const struct {
        const char* Text;
        const char* Bad;
    } refused[] = {
        {"1,5 2", "1,5"}, {"1 x 3", "x"}, {"abc", "abc"}, {"1x", "1x"}, {"0x10", "0x10"},
        {"2 inf", "inf"}, {"nan", "nan"}, {"1e", "1e"}, {"3 .", "."}, {"- 1", "-"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Text);
        std::string bad;
        EXPECT_FALSE(TTransferFunction::ParseCoefficients(c.Text, &bad).has_value());
        EXPECT_EQ(bad, c.Bad);
    }
}

TEST(TransferFunctionFileTest, WritesItsFourLinesAfterTheBase)
{
    TScheme scheme;
    auto* tf = Make<TTransferFunction>(scheme, "TTransferFunction");
    tf->K = 2.5;
    tf->Num = Column({1, 0.5});
    tf->Den = Column({0, 1, 2, 1});
    tf->IC = Column({});
    TStringList lines;
    tf->SaveToStrings(lines);
    ASSERT_GE(lines.Count(), 4);
    const std::vector<std::string> tail(lines.Lines.end() - 4, lines.Lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"K=2.5", "Num=1 0.5", "Den=0 1 2 1", "IC="}));
}

TEST(TransferFunctionFileTest, ReadsItsKeysAndStopsAtTheNextElement)
{
    struct Case {
        std::vector<std::string> Lines;  // after the header
        int Next;                        // index of the line that ends the block
        double K;
        std::vector<double> Num, Den, IC;
    };
    const Case cases[] = {
        {{"K=3", "Num=4 5", "Den=2 1", "IC=0.5", "Step:1,2,0,0,0"}, 5, 3, {4, 5}, {2, 1}, {0.5}},
        // A denominator read with a leading zero is kept as read.
        {{"K=1", "Num=1", "Den=0 1 1", "IC=", "EOE"}, 5, 1, {1}, {0, 1, 1}, {}},
        // A header holding "=" (a database type text) is not swallowed.
        {{"K=2", "Diode:1,2,0,0,0(0,a=b)", " Uobr=5"}, 2, 2, {1}, {1, 1}, {}},
        {{"Num=2", "", "K=7"}, 2, 1, {2}, {1, 1}, {}},
        {{"K=x"}, 2, 0, {1}, {1, 1}, {}},
        // Keys it does not know, "k" among them, are passed over and the lines after them read.
        {{"k=4", "K=5", "Zeta=1", "Num=2", "Den=1 4", "Foo=3", "Plotter:1,2,0,0,0"}, 7, 5, {2}, {1, 4}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Lines.front());
        TScheme scheme;
        auto* tf = Make<TTransferFunction>(scheme, "TTransferFunction");
        TStringList lines;
        lines.Add("TransferFunction:40,60,0,0,0");
        for (const std::string& line : c.Lines)
            lines.Add(line);
        const std::string& header = lines[0];
        EXPECT_EQ(tf->LoadFromStrings(header.c_str() + header.find(':'), lines, 0), c.Next);
        EXPECT_EQ(tf->K, c.K);
        EXPECT_EQ(Entries(tf->Num), c.Num);
        EXPECT_EQ(Entries(tf->Den), c.Den);
        EXPECT_EQ(Entries(tf->IC), c.IC);
    }
}

} // namespace

namespace {

TEST(TransferFunctionFileTest, ReadsBackWhatItWrote)
{
    TScheme scheme;
    auto* tf = Make<TTransferFunction>(scheme, "TTransferFunction");
    tf->SetBounds(40, 60, tf->Width(), tf->Height());
    tf->K = -1.5e-7;
    tf->Num = *TTransferFunction::ParseCoefficients("0 3 0.125");
    tf->Den = *TTransferFunction::ParseCoefficients("0 1 2 1");
    tf->IC = *TTransferFunction::ParseCoefficients("0.5 -4");
    TStringList lines;
    tf->SaveToStrings(lines);
    lines.Add("EOE");

    auto* copy = Make<TTransferFunction>(scheme, "TTransferFunction");
    const std::string& header = lines[0];
    EXPECT_EQ(copy->LoadFromStrings(header.c_str() + header.find(':'), lines, 0), lines.Count() - 1);
    EXPECT_EQ(copy->Left(), 40);
    EXPECT_EQ(copy->Top(), 60);
    EXPECT_EQ(copy->K, tf->K);
    EXPECT_EQ(Entries(copy->Num), Entries(tf->Num));
    EXPECT_EQ(Entries(copy->Den), Entries(tf->Den));
    EXPECT_EQ(Entries(copy->IC), Entries(tf->IC));
}

} // namespace
