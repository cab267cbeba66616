// Circuits with a solution at every step that the first method cannot finish: the second
// try solves them, and its numbers are those of outside references.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "circuit/Tresistor.h"
#include "editor/TPalette.h"
#include "editor/TSchemeFile.h"
#include "framework/TConnector.h"
#include "framework/TElementKinds.h"
#include "framework/TScheme.h"
#include "platform/TStringList.h"
#include "simulation/TSimulator.h"
#include "simulation/TSparseLU.h"
#include "RunFakes.h"
#include "TTempFolder.h"

namespace {

// Columns of a dense row-major matrix, leaving out its zeros.
void Compress(const std::vector<double>& a, int n, std::vector<int>& start, std::vector<int>& row,
              std::vector<double>& value)
{
    start.assign(1, 0);
    row.clear();
    value.clear();
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i)
            if (a[static_cast<std::size_t>(i * n + j)] != 0.0) {
                row.push_back(i);
                value.push_back(a[static_cast<std::size_t>(i * n + j)]);
            }
        start.push_back(static_cast<int>(row.size()));
    }
}

// A zero where the first pivot would be, an entry of 1e-300 beside ones, and a matrix whose
// last pivot is what the rounding of exact cancellations leaves: solved, solved, refused.
TEST(SparseLUTest, PivotsPastZerosAndRefusesWhatRoundingAloneMakesRegular)
{
    std::vector<int> start, row;
    std::vector<double> value;
    TSparseLU lu;
    Compress({0, 2, 1, 1, 0, 1, 1, 1, 0}, 3, start, row, value);
    ASSERT_TRUE(lu.Factor(3, start, row, value));
    double b[3] = {3, 2, 2}; // x = 1, 1, 1
    lu.Solve(b);
    for (double x : b)
        EXPECT_NEAR(x, 1.0, 1e-15);

    Compress({1e-300, 1, 1, 1}, 2, start, row, value);
    ASSERT_TRUE(lu.Factor(2, start, row, value));
    double c[2] = {1, 2}; // x1 = 1 (to 1e-300), x0 = 1
    lu.Solve(c);
    EXPECT_NEAR(c[0], 1.0, 1e-15);
    EXPECT_NEAR(c[1], 1.0, 1e-15);
    EXPECT_EQ(lu.Analyses(), 2);

    Compress({1, -1, 0, -1, 2, -1, 0, -1, 1}, 3, start, row, value);
    EXPECT_FALSE(lu.Factor(3, start, row, value));
    // Conductances whose row sums are zero only up to rounding: an island fed by a current
    // source, seen as regular by a test for exact zeros.
    const double g = 0.1, k = 100.0 + 1.0 / 3.0;
    Compress({g + k, -g, -k, -g, g + 0.7, -0.7, -k, -0.7, k + 0.7}, 3, start, row, value);
    EXPECT_FALSE(lu.Factor(3, start, row, value));
}

class SecondTryTest : public ::testing::Test {
public:
    SecondTryTest()
    {
        RegisterPaletteKinds(Kinds);
        Scheme = std::make_unique<TScheme>(Kinds);
        Scheme->DataBaseFolder = ZEM_DATA;
    }
    ~SecondTryTest() override { Sim().Viewer = nullptr; }
    void TestBody() override {}

    TSimulator& Sim() { return Scheme->Simulator(); }

    void Load(const std::string& name)
    {
        TStringList lines;
        ASSERT_TRUE(lines.LoadFromFile(std::string(ZEM_FIXTURES) + "/solve/" + name));
        LoadSchemeFromStrings(*Scheme, lines, Kinds);
    }

    // Runs to T in the temporary folder; false with the failure in the test's output.
    bool Run()
    {
        TSimulator& s = Sim();
        s.KeepPoints = true;
        s.Viewer = &Viewer;
        s.PrepareSimulation();
        s.BuildEquations();
        const bool done = s.Simulate();
        EXPECT_EQ(s.LastFailure, "");
        return done;
    }

    double Potential(int point, const TConnector* terminal)
    {
        const TEquationCounts& n = Sim().Counts();
        const int node = terminal->GetNodeID();
        return node < n.nn ? Sim().Points().Values(point)[n.nd + n.ns + node] : 0.0;
    }
    double Consumer(int point, int consumer)
    {
        const TEquationCounts& n = Sim().Counts();
        return Sim().Points().Values(point)[n.nd + n.ns + n.nn + consumer];
    }
    // The point recorded at model time t (to within a step).
    int PointAt(double t)
    {
        const TPointStore& points = Sim().Points();
        for (int i = 0; i < points.Count(); ++i)
            if (std::fabs(points.Time(i) - t) < 0.5 * Sim().h)
                return i;
        ADD_FAILURE() << "no point at " << t;
        return 0;
    }

    TTempFolder Folder{TTempFolder::Current};
    TElementKinds Kinds;
    std::unique_ptr<TScheme> Scheme;
    TAbsentViewer Viewer;
};

// An RC ladder of 80 sections with 10 kΩ from its far end back to its start: the first
// method's elimination overflows without pivoting at t = 0. The references are a backward
// Euler of the same ladder solved with partial pivoting in double precision, step by step
// (step n + 1 is the point at n·h; the recorded times drift by a step).
TEST_F(SecondTryTest, ARingOfEightySectionsIsSolvedAsBackwardEulerWithPivotingSolvesIt)
{
    Load("ring_80_sections.tmv");
    ASSERT_TRUE(Run());
    TResistor* back = nullptr;
    for (TBaseElement* e : Scheme->Elements)
        if (auto* r = dynamic_cast<TResistor*>(e); r && r->FindParam("R")->Value == 10000.0)
            back = r;
    ASSERT_NE(back, nullptr);
    // The back resistor joins the far end (low) to the start (near 12 V).
    const int p0 = PointAt(0.0);
    const TConnector* far = Potential(p0, back->Connector1) < Potential(p0, back->Connector2) ? back->Connector1
                                                                                              : back->Connector2;
    struct TCase {
        double Time, FarEnd;
    };
    for (const TCase c : {TCase{0.0, 0.00024241117867513127}, TCase{18e-6, 0.004604035135624418},
                          TCase{99e-6, 0.024189746646447755}}) {
        SCOPED_TRACE(c.Time);
        EXPECT_NEAR(Potential(PointAt(c.Time), far), c.FarEnd, 1e-9 * c.FarEnd + 1e-12);
    }
    EXPECT_EQ(Sim().Statistics().SecondTryStarts, 1);
    EXPECT_EQ(Sim().Statistics().SecondTrySteps, Sim().Statistics().Steps);
}

// A sine of amplitude 2 through a saturation of ±1 into asin: where the saturation clamps,
// the first method's update overshoots 1 by its rounding and asin has no value there.
TEST_F(SecondTryTest, AsinOfALimitedSineReachesItsBoundsWhereTheLimitClamps)
{
    Load("asin_of_limited_sine.tmv");
    ASSERT_TRUE(Run());
    const TPointStore& points = Sim().Points();
    ASSERT_EQ(points.Count(), 100);
    for (int i = 0; i < points.Count(); ++i) {
        const double t = points.Time(i);
        SCOPED_TRACE(t);
        const double u = std::clamp(2.0 * std::sin(2.0 * std::numbers::pi * t), -1.0, 1.0);
        EXPECT_NEAR(Consumer(i, 0), std::asin(u), 1e-5);
    }
    EXPECT_NEAR(Consumer(PointAt(0.25), 0), std::numbers::pi / 2, 1e-5);
    EXPECT_NEAR(Consumer(PointAt(0.75), 0), -std::numbers::pi / 2, 1e-5);
    EXPECT_EQ(Sim().Statistics().SecondTryStarts, 1);
}

// Four diodes feeding 100 Ω and 100 µF from 10 V at 50 Hz, TNC 1e-9: when all four block,
// their 5e-8 S reverse conductances drown in the first method's difference quotient beside
// the capacitor's 10 S. Reference: ngspice, order-1 Gear at the same 10 µs, the diodes as
// behavioural sources of the same exponential, reverse and low-voltage branches, the
// source delayed by a step to match this engine's sampling, read at the recorded times.
TEST_F(SecondTryTest, ADiodeBridgeAtATightAccuracyRunsAndRipplesAsTheReferenceDoes)
{
    Load("diode_bridge_tnc1e-9.tmv");
    ASSERT_TRUE(Run());
    TResistor* load = nullptr;
    for (TBaseElement* e : Scheme->Elements)
        if (auto* r = dynamic_cast<TResistor*>(e))
            load = r;
    ASSERT_NE(load, nullptr);
    double high = -1e9, low = 1e9;
    const TPointStore& points = Sim().Points();
    for (int i = 0; i < points.Count(); ++i)
        if (points.Time(i) >= 0.04) {
            const double u = std::fabs(Potential(i, load->Connector1) - Potential(i, load->Connector2));
            high = std::max(high, u);
            low = std::min(low, u);
        }
    EXPECT_NEAR(high, 8.380139, 5e-4);
    EXPECT_NEAR(low, 4.454266, 5e-4);
    EXPECT_EQ(Sim().Statistics().SecondTryStarts, 1);
}

// A single-phase thyristor bridge feeding a DC motor at the default pr: while the four
// thyristors block, the supply's loop hangs on their 1.6 MΩ, which the first method's
// difference quotient loses beside the 100 S branches. Reference: the same equations
// solved by the first method alone where it can difference them, at pr = 1e-5.
TEST_F(SecondTryTest, AThyristorBridgeAtTheDefaultIncrementFollowsTheFirstMethodAtALargerOne)
{
    SecondTryTest reference;
    reference.Load("thyristor_bridge_default_pr.tmv");
    reference.Sim().pr = 1e-5;
    ASSERT_TRUE(reference.Run());
    ASSERT_EQ(reference.Sim().Statistics().SecondTryStarts, 0);

    Load("thyristor_bridge_default_pr.tmv");
    ASSERT_EQ(Sim().pr, 1e-7);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Sim().Statistics().SecondTryStarts, 1);
    const TPointStore& points = Sim().Points();
    ASSERT_EQ(points.Count(), reference.Sim().Points().Count());
    ASSERT_EQ(points.ConsumerCount(), 2);
    double worstSpeed = 0.0, worstCurrent = 0.0;
    for (int i = 0; i < points.Count(); ++i) {
        worstSpeed = std::max(worstSpeed, std::fabs(Consumer(i, 0) - reference.Consumer(i, 0)));
        worstCurrent = std::max(worstCurrent, std::fabs(Consumer(i, 1) - reference.Consumer(i, 1)));
    }
    EXPECT_LT(worstSpeed, 1e-3);
    EXPECT_LT(worstCurrent, 1e-3);
}

} // namespace
