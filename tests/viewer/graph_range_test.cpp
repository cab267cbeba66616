#include "viewer/TGraphState.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "graph_test_support.h"

namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

struct TRangeCase {
    const char* What;
    TGraphState Graph;
    float XMax, XGridStep, YMin, YMax, YGridStep;
};

// The ranges the graph opens with, which are also those it goes back to.
void ExpectRanges(const TRangeCase& c)
{
    const TGraphState& g = c.Graph;
    EXPECT_EQ(g.XMin, 0.0f) << c.What;
    EXPECT_EQ(g.XMax, c.XMax) << c.What;
    EXPECT_FLOAT_EQ(g.XGridStep, c.XGridStep) << c.What;
    EXPECT_FLOAT_EQ(g.YMin, c.YMin) << c.What;
    EXPECT_FLOAT_EQ(g.YMax, c.YMax) << c.What;
    EXPECT_FLOAT_EQ(g.YGridStep, c.YGridStep) << c.What;
    EXPECT_EQ(g.DefXMax, g.XMax) << c.What;
    EXPECT_EQ(g.DefYMin, g.YMin) << c.What;
    EXPECT_EQ(g.DefYMax, g.YMax) << c.What;
    EXPECT_EQ(g.DefXGridStep, g.XGridStep) << c.What;
    EXPECT_EQ(g.DefYGridStep, g.YGridStep) << c.What;
}

TEST(GraphRange, AutomaticRangesWorkedByHand)
{
    const TRangeCase cases[] = {
        // 99 steps of 0.01f: the product rounds to the float just below 0.99.
        {"values 0 to 10", OneCurve(Ramp(100, 0, 10)), 0.98999995f, 0.1f, -0.5f, 10.5f, 1.0f},
        {"all zero", OneCurve(std::vector<float>(100, 0.0f)), 0.98999995f, 0.1f, -1.1f, 1.1f, 0.2f},
        {"values 2 to 3 keep 0 in range", OneCurve(Ramp(100, 2, 3)), 0.98999995f, 0.1f, -0.15f, 3.15f, 0.2f},
        {"range 7.5", OneCurve(Ramp(4, 0, 7.5f), 0.25f), 0.75f, 0.05f, -0.375f, 7.875f, 0.5f},
        {"range 0.75", OneCurve(Ramp(4, -0.75f, 0), 0.25f), 0.75f, 0.05f, -0.7875f, 0.0375f, 0.05f},
        {"negative values", OneCurve({0, -4, -2}, 0.5f), 1.0f, 0.1f, -4.2f, 0.2f, 0.5f},
    };
    for (const auto& c : cases)
        ExpectRanges(c);
}

TEST(GraphRange, RangesWithoutExtentFallBackToOne)
{
    const TRangeCase cases[] = {
        {"no points", OneCurve({}), 1.0f, 0.1f, -1.1f, 1.1f, 0.2f},
        {"one point", OneCurve({5}), 1.0f, 0.1f, -0.25f, 5.25f, 0.5f},
        {"negative step", OneCurve({0, 1, 2}, -0.5f), 1.0f, 0.1f, -0.1f, 2.1f, 0.2f},
        {"infinite step", OneCurve({0, 1, 2}, Inf), 1.0f, 0.1f, -0.1f, 2.1f, 0.2f},
        {"step too small to scale", OneCurve({0, 1, 2}, 1e-44f), 1.0f, 0.1f, -0.1f, 2.1f, 0.2f},
        {"values too close to scale", OneCurve({0, 1e-44f}), 0.01f, 0.001f, -0.05f, 1.05f, 0.1f},
    };
    for (const auto& c : cases)
        ExpectRanges(c);
}

TEST(GraphRange, NonFiniteValuesAreLeftOutOfTheRange)
{
    const TGraphState g = OneCurve({0, Inf, 4, NaN, -Inf, 2});
    EXPECT_FLOAT_EQ(g.YMin, -0.2f);
    EXPECT_FLOAT_EQ(g.YMax, 4.2f);
    EXPECT_FLOAT_EQ(g.YGridStep, 0.5f);
}

TEST(GraphRange, AllZeroAroundAHugeFirstTimeStillHasARange)
{
    // The ±1 around the first time vanishes in float32 at 1e30.
    TGraphState g;
    LoadGraph(g, ParseGraphFile(GraphBytes(1, 2, 1.0f, {1e30f, 0, 1e30f, 0})));
    EXPECT_FLOAT_EQ(g.YMin, -0.05f);
    EXPECT_FLOAT_EQ(g.YMax, 1.05f);
}

TEST(GraphRange, ExtremeValuesKeepFiniteEnds)
{
    const TGraphState wide = OneCurve({3e38f, -3e38f});
    EXPECT_FLOAT_EQ(wide.YMax, 3.3e38f);
    EXPECT_FLOAT_EQ(wide.YMin, -3.3e38f);
    EXPECT_FLOAT_EQ(wide.YGridStep, 5e37f);
    // Padding FLT_MAX would overflow: that end stays unpadded.
    const TGraphState top = OneCurve({FLT_MAX, 0});
    EXPECT_EQ(top.YMax, FLT_MAX);
    EXPECT_TRUE(std::isfinite(top.YMin));
}

TEST(GraphRange, TheDrawnCountDecidesTheTimeRange)
{
    const TGraphState g = OneCurve(Ramp(10, 0, 1), 0.01f, 100);
    EXPECT_EQ(g.Points, 10);
    EXPECT_FLOAT_EQ(g.XMax, 0.09f);
}

TEST(GraphRange, RefusedFileLeavesEmptyGraphWithMessage)
{
    TGraphState g;
    LoadGraph(g, ParseGraphFile(GraphBytes(-1, 100, 0.01f, {0, 1})));
    EXPECT_EQ(g.Curves, 0);
    EXPECT_EQ(g.Points, 0);
    EXPECT_EQ(g.PanelText(), "Файл graf.grp повреждён: графиков -1, точек 100");
    EXPECT_FLOAT_EQ(g.XMax, 1.0f);
    EXPECT_FLOAT_EQ(g.YMin, -1.1f);
    EXPECT_FLOAT_EQ(g.YMax, 1.1f);

    TGraphState ok = OneCurve({1, 2});
    EXPECT_EQ(ok.PanelText(), "Подрисуночная надпись");
}

TEST(GraphRange, CurveColoursFromTheShiftedNumber)
{
    const struct {
        std::int32_t Curve;
        std::uint32_t Colour;
    } cases[] = {
        {0, 0x000040},  {1, 0x000080},  {2, 0x000100}, {9, 0x008000}, {10, 0x010000},
        {17, 0x800000}, {18, 0x000000}, {25, 0x000000}, {26, 0x000000}, {31, 0x000000},
        {32, 0x000040}, {33, 0x000080},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurveColour(c.Curve), c.Colour) << c.Curve;
}

TEST(GraphRange, DrawableRanges)
{
    EXPECT_TRUE(RangeIsDrawable(0, 1));
    EXPECT_TRUE(RangeIsDrawable(1, 0));
    EXPECT_TRUE(RangeIsDrawable(-FLT_MAX, FLT_MAX));
    EXPECT_FALSE(RangeIsDrawable(1, 1));
    EXPECT_FALSE(RangeIsDrawable(0, Inf));
    EXPECT_FALSE(RangeIsDrawable(NaN, 1));
    EXPECT_FALSE(RangeIsDrawable(0, 1e-37f));
    EXPECT_TRUE(RangeIsDrawable(0, 1e-29f));
}

} // namespace
