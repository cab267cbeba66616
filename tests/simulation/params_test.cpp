#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/TScheme.h"
#include "platform/TStringList.h"
#include "simulation/TSimulator.h"

#include "TTempFolder.h"

namespace {

TStringList Lines(std::initializer_list<const char*> texts)
{
    TStringList lines;
    for (const char* t : texts)
        lines.Add(t);
    return lines;
}

TEST(SimulationParams, DefaultsSaveInTheirOrderAndForm)
{
    TScheme scheme;
    TStringList lines;
    lines.Add("before");
    scheme.Simulator().SaveParams(lines);
    const std::vector<std::string> expected = {"before", "T=1", "h=1E-5", "pr=1E-7", "TNC=1E-6", "GS=0.01"};
    EXPECT_EQ(lines.Lines, expected);
}

TEST(SimulationParams, SavedValuesReadBackExactly)
{
    TScheme scheme;
    TSimulator& s = scheme.Simulator();
    s.T = 123456.789012345;
    s.h = 1.23456789012345e-7;
    s.pr = -2.5e-9;
    s.TNC = 3e-12;
    s.GS = 0.1;
    TStringList lines;
    s.SaveParams(lines);
    lines.Add("Lines:");
    TScheme other;
    TSimulator& t = other.Simulator();
    EXPECT_EQ(t.LoadParams(lines, 0), 5);
    EXPECT_EQ(t.T, s.T);
    EXPECT_EQ(t.h, s.h);
    EXPECT_EQ(t.pr, s.pr);
    EXPECT_EQ(t.TNC, s.TNC);
    EXPECT_EQ(t.GS, s.GS);
}

struct TLoadCase {
    const char* Name;
    TStringList Lines;
    int Start;
    int ExpectedIndex;
    double T, h, pr, TNC, GS;
};
// Test names show the case, not its bytes.
void PrintTo(const TLoadCase& c, std::ostream* os) { *os << c.Name; }

const double dT = 1.0, dh = 1e-5, dpr = 1e-7, dTNC = 1e-6, dGS = 0.01;

const TLoadCase LoadCases[] = {
    {"UnknownKeySkipped", Lines({"h=0.001", "XY=5", "T=2", "Lines:"}), 0, 3, 2.0, 0.001, dpr, dTNC, dGS},
    {"EmptyLineEnds", Lines({"T=3", "", "h=1"}), 0, 1, 3.0, dh, dpr, dTNC, dGS},
    {"StartsWhereTold", Lines({"x", "GS=0.5", "TNC=1e-3", "EOL"}), 1, 3, dT, dh, dpr, 1e-3, 0.5},
    {"KeysAreCaseSensitive", Lines({"t=7", "H=7", "Gs=7", "end"}), 0, 3, dT, dh, dpr, dTNC, dGS},
    {"KeyIsTextBeforeFirstEquals", Lines({"T =7", "GS=0.2=9", "end"}), 0, 2, dT, dh, dpr, dTNC, 0.2},
    {"LeadingNumberOrZero", Lines({"T=2.5xyz", "h=abc", "pr= 4e-8", "end"}), 0, 3, 2.5, 0.0, 4e-8, dTNC, dGS},
    // A list that ends inside the block ends it; nothing is read past the end.
    {"EndOfListEndsBlock", Lines({"T=4", "h=0.5"}), 0, 2, 4.0, 0.5, dpr, dTNC, dGS},
    {"StartPastEnd", Lines({"T=4"}), 5, 5, dT, dh, dpr, dTNC, dGS},
};

class LoadParamsTest : public ::testing::TestWithParam<TLoadCase> {};

TEST_P(LoadParamsTest, ReadsKeyValueLines)
{
    const TLoadCase& c = GetParam();
    TScheme scheme;
    TSimulator& s = scheme.Simulator();
    EXPECT_EQ(s.LoadParams(c.Lines, c.Start), c.ExpectedIndex);
    EXPECT_EQ(s.T, c.T);
    EXPECT_EQ(s.h, c.h);
    EXPECT_EQ(s.pr, c.pr);
    EXPECT_EQ(s.TNC, c.TNC);
    EXPECT_EQ(s.GS, c.GS);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadParamsTest, ::testing::ValuesIn(LoadCases),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TValidateCase {
    const char* Name;
    double TSimulator::*Field;
    double Value;
    const char* NamedInMessage; // empty: accepted
};
// Test names show the case, not its bytes.
void PrintTo(const TValidateCase& c, std::ostream* os) { *os << c.Name; }

const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

const TValidateCase ValidateCases[] = {
    {"DefaultsAccepted", &TSimulator::T, 1.0, ""},
    {"ZeroDurationAccepted", &TSimulator::T, 0.0, ""},
    {"NegativeIncrementAccepted", &TSimulator::pr, -1e-7, ""},
    {"NegativeDuration", &TSimulator::T, -1.0, "(T)"},
    {"InfiniteDuration", &TSimulator::T, Inf, "(T)"},
    {"ZeroStep", &TSimulator::h, 0.0, "(h)"},
    {"NegativeStep", &TSimulator::h, -1e-5, "(h)"},
    {"NaNStep", &TSimulator::h, NaN, "(h)"},
    {"ZeroIncrement", &TSimulator::pr, 0.0, "(pr)"},
    {"InfiniteIncrement", &TSimulator::pr, -Inf, "(pr)"},
    {"ZeroAccuracy", &TSimulator::TNC, 0.0, "(TNC)"},
    {"NaNAccuracy", &TSimulator::TNC, NaN, "(TNC)"},
    {"ZeroGraphStep", &TSimulator::GS, 0.0, "(GS)"},
    {"NegativeGraphStep", &TSimulator::GS, -0.01, "(GS)"},
    // T 1 with this graph step would need more than 1e8 points.
    {"TooManyPoints", &TSimulator::GS, 9.9e-9, "точек графика"},
    {"JustEnoughPoints", &TSimulator::GS, 1e-8, ""},
    // T 1: a step below the rounding of the model time never advances it (1 + 1e-17 = 1),
    // one just above it would need 1e17 steps; 1e12 steps is the most a run may take.
    {"StepBelowTheTimesRounding", &TSimulator::h, 1e-17, "шагов"},
    {"SubnormalStep", &TSimulator::h, 1e-320, "шагов"},
    {"TooManySteps", &TSimulator::h, 9.9e-13, "шагов"},
    {"JustEnoughSteps", &TSimulator::h, 1e-12, ""},
};

class ValidateParamsTest : public ::testing::TestWithParam<TValidateCase> {};

TEST_P(ValidateParamsTest, RefusesWhatMakesARunImpossible)
{
    const TValidateCase& c = GetParam();
    TScheme scheme;
    TSimulator& s = scheme.Simulator();
    s.*c.Field = c.Value;
    const std::string message = s.ValidateParams();
    if (*c.NamedInMessage == '\0')
        EXPECT_EQ(message, "");
    else
        EXPECT_NE(message.find(c.NamedInMessage), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Cases, ValidateParamsTest, ::testing::ValuesIn(ValidateCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SimulationParams, RefusedRunWritesNothingAndSaysWhy)
{
    TTempFolder dir{TTempFolder::Current};
    TScheme scheme;
    TSimulator& s = scheme.Simulator();
    s.h = 0.0;
    EXPECT_FALSE(s.Simulate());
    EXPECT_NE(s.LastFailure.find("(h)"), std::string::npos);
    EXPECT_EQ(ReadWhole("graf.grp"), "<missing>");
    EXPECT_EQ(ReadWhole("graf.dat"), "<missing>");
}

} // namespace
