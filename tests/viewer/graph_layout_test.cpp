#include "viewer/TGraphPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "graph_test_support.h"

namespace {

using TPoints = std::vector<TGraphPoint>;

// One curve, 5 points 0.25 apart, values 0, 5, 10, 15, 20: X 0 … 1, Y −1 … 21 after padding.
TGraphState FivePoints(const std::vector<float>& values = {0, 5, 10, 15, 20}) { return OneCurve(values, 0.25f); }

std::vector<int> Columns(const std::vector<TGraphLine>& lines)
{
    std::vector<int> xs;
    for (const auto& l : lines)
        xs.push_back(l.Points.front().X);
    return xs;
}

std::vector<int> Rows(const std::vector<TGraphLine>& lines)
{
    std::vector<int> ys;
    for (const auto& l : lines)
        ys.push_back(l.Points.front().Y);
    return ys;
}

std::vector<std::string> Strings(const std::vector<TGraphText>& texts)
{
    std::vector<std::string> s;
    for (const auto& t : texts)
        s.push_back(t.Text);
    return s;
}

TEST(ScreenLayout, ScalesOriginsAndPoints)
{
    const TGraphLayout l = LayoutScreen(FivePoints(), 210, 221, CountedWidth);
    ASSERT_TRUE(l.Scaled);
    EXPECT_EQ(l.Left, 21);
    EXPECT_FLOAT_EQ(l.XScale, 189.0f);
    EXPECT_FLOAT_EQ(l.YScale, 10.0f);
    EXPECT_EQ(l.XOrigin, 0);
    EXPECT_EQ(l.YOrigin, 11);
    EXPECT_EQ(l.AX, 21);
    EXPECT_EQ(l.AY, 210);
    const auto curves = LinesOf(l, TGraphRole::Curve);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0].Points, (TPoints{{21, 210}, {68, 160}, {115, 110}, {162, 60}, {210, 10}}));
    EXPECT_EQ(curves[0].Colour, 0x000040u);
    EXPECT_EQ(curves[0].Pen, TGraphPen::Solid);
}

TEST(ScreenLayout, GridLinesAndLabels)
{
    const TGraphLayout l = LayoutScreen(FivePoints(), 210, 221, CountedWidth);
    const auto vertical = LinesOf(l, TGraphRole::VerticalGrid);
    EXPECT_EQ(Columns(vertical), (std::vector<int>{40, 59, 78, 97, 116, 135, 154, 173, 192, 211, 229}));
    for (const auto& line : vertical) {
        EXPECT_EQ(line.Points, (TPoints{{line.Points[0].X, 0}, {line.Points[0].X, 221}}));
        EXPECT_EQ(line.Colour, clRed);
        EXPECT_EQ(line.Pen, TGraphPen::Dot);
    }
    // Pairs: e·20 pixels below the axis (+1), and above it.
    const auto horizontal = LinesOf(l, TGraphRole::HorizontalGrid);
    EXPECT_EQ(Rows(horizontal), (std::vector<int>{231, 190, 251, 170, 271, 150, 291, 130, 311, 110, 331, 90,
                                                  351, 70, 371, 50, 391, 30, 411, 10}));
    EXPECT_EQ(horizontal[1].Points, (TPoints{{21, 190}, {210, 190}}));

    // Labels centred under their lines, 19 pixels apart: the 18-pixel texts would run into
    // one another, so every second stands, 0.2 … 0.8 ("1" would stick out of the picture's
    // right edge). The Y labels end 3 pixels left of the axis, centred on their lines; the
    // negative ones lie below the picture, and "20" would run into the title "Y".
    const auto labels = TextsOf(l, TGraphRole::Label);
    ASSERT_EQ(labels.size(), 4u + 9u);
    EXPECT_EQ(labels[0].At, (TGraphPoint{50, 209}));
    EXPECT_EQ(labels[0].Text, "0.2");
    EXPECT_EQ(labels[1].Text, "0.4");
    EXPECT_EQ(labels[3].Text, "0.8");
    EXPECT_EQ(labels[4].At, (TGraphPoint{12, 185}));
    EXPECT_EQ(labels[4].Text, "2");
    EXPECT_EQ(labels[5].At, (TGraphPoint{12, 165}));
    EXPECT_EQ(labels[5].Text, "4");
    EXPECT_EQ(labels.back().At, (TGraphPoint{6, 25}));
    EXPECT_EQ(labels.back().Text, "18");
}

TEST(ScreenLayout, AxesArrowsZeroAndTitles)
{
    const TGraphLayout l = LayoutScreen(FivePoints(), 210, 221, CountedWidth);
    const auto axes = LinesOf(l, TGraphRole::Axis);
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_EQ(axes[0].Points, (TPoints{{21, 0}, {21, 221}}));
    EXPECT_EQ(axes[1].Points, (TPoints{{21, 210}, {210, 210}}));
    const auto arrows = LinesOf(l, TGraphRole::Arrow);
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_EQ(arrows[0].Points, (TPoints{{18, 5}, {21, 0}, {25, 5}}));
    EXPECT_EQ(arrows[1].Points, (TPoints{{205, 207}, {210, 210}, {204, 214}}));
    const auto zero = TextsOf(l, TGraphRole::Zero);
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(zero[0].At, (TGraphPoint{12, 205}));
    const auto titles = TextsOf(l, TGraphRole::Title);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0].Text, "Y");
    EXPECT_EQ(titles[0].At, (TGraphPoint{11, 0}));
    EXPECT_EQ(titles[0].Colour, clNavy);
    EXPECT_EQ(titles[1].Text, "X");
    // Under the axis at 210 it would end at 227, past the picture's foot: it stands above.
    EXPECT_EQ(titles[1].At, (TGraphPoint{204, 193}));
}

TEST(ScreenLayout, LongYTitleStopsAtTheLeftEdge)
{
    TGraphState g = FivePoints();
    g.YTitle = "Напряжение";
    const auto titles = TextsOf(LayoutScreen(g, 210, 221, CountedWidth), TGraphRole::Title);
    EXPECT_EQ(titles[0].At, (TGraphPoint{0, 0}));
}

TEST(ScreenLayout, ReadoutUnderTheCursor)
{
    const TGraphLayout l = LayoutScreen(FivePoints(), 210, 221, CountedWidth);
    EXPECT_EQ(CursorValues(l, 115, 110), "X = 0.497354    Y = 10.000000");
    EXPECT_EQ(CursorValues(l, 21, 0), "X = 0.000000    Y = 21.000000");
}

TEST(ScreenLayout, NoScaleLabelsWhenSwitchedOff)
{
    TGraphState g = FivePoints();
    g.ShowScale = false;
    const TGraphLayout l = LayoutScreen(g, 210, 221, CountedWidth);
    EXPECT_TRUE(TextsOf(l, TGraphRole::Label).empty());
    EXPECT_EQ(LinesOf(l, TGraphRole::VerticalGrid).size(), 11u);
    EXPECT_EQ(TextsOf(l, TGraphRole::Zero).size(), 1u);
    // Printouts leave them out too, but keep the grid, the "0", the titles and the caption.
    const TGraphLayout page = LayoutPage(g, 4800, 6600, false, "Рис. 1", CountedWidth);
    EXPECT_TRUE(TextsOf(page, TGraphRole::Label).empty());
    EXPECT_EQ(LinesOf(page, TGraphRole::VerticalGrid).size(), 10u);
    EXPECT_EQ(TextsOf(page, TGraphRole::Zero).size(), 1u);
    EXPECT_EQ(TextsOf(page, TGraphRole::Title).size(), 2u);
    EXPECT_EQ(TextsOf(page, TGraphRole::Caption).size(), 1u);
}

TEST(ScreenLayout, CurveIsBrokenAtNonFiniteValuesAndTimes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto curves = LinesOf(LayoutScreen(FivePoints({0, 5, nan, 15, 20}), 210, 221, CountedWidth),
                                TGraphRole::Curve);
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[0].Points, (TPoints{{21, 210}, {68, 160}}));
    EXPECT_EQ(curves[1].Points, (TPoints{{162, 60}, {210, 10}}));

    TGraphState g = FivePoints();
    g.Data[4] = nan; // the time of the third point
    const auto broken = LinesOf(LayoutScreen(g, 210, 221, CountedWidth), TGraphRole::Curve);
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_EQ(broken[1].Points.front(), (TGraphPoint{162, 60}));
}

TEST(ScreenLayout, FarPointsAreClippedNotWrapped)
{
    TGraphState g = FivePoints({0, 5, 1e30f, 15, 20});
    g.YMin = -1;
    g.YMax = 21;
    const auto curves = LinesOf(LayoutScreen(g, 210, 221, CountedWidth), TGraphRole::Curve);
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[0].Points, (TPoints{{21, 210}, {68, 160}, {68, -65536}}));
    EXPECT_EQ(curves[1].Points, (TPoints{{162, -65536}, {162, 60}, {210, 10}}));
}

TEST(ScreenLayout, PointsBeforeTheRangeAreLeftOut)
{
    TGraphState g = FivePoints();
    g.XMin = 0.5f;
    g.XMax = 1;
    const auto curves = LinesOf(LayoutScreen(g, 210, 221, CountedWidth), TGraphRole::Curve);
    ASSERT_EQ(curves.size(), 1u);
    // XScale 378, XOrigin −189: t = 0.5, 0.75, 1 at 21, 115.5, 210.
    EXPECT_EQ(curves[0].Points, (TPoints{{21, 110}, {115, 60}, {210, 10}}));
}

TEST(ScreenLayout, GridCoversARangeThatDoesNotStartAtZero)
{
    TGraphState g = FivePoints();
    g.XMin = 0.5f;
    g.XMax = 1;
    const TGraphLayout l = LayoutScreen(g, 210, 221, CountedWidth);
    EXPECT_EQ(l.AX, -168);
    // Lines at 0.1 … 0.9 of time: 37.8 pixels apart, from AX + 1.
    EXPECT_EQ(Columns(LinesOf(l, TGraphRole::VerticalGrid)),
              (std::vector<int>{-129, -91, -53, -15, 22, 59, 97, 135, 173}));

    g.XMin = 1000;
    g.XMax = 1000.5f;
    std::vector<int> visible;
    const TGraphLayout far = LayoutScreen(g, 210, 221, CountedWidth);
    const auto lines = LinesOf(far, TGraphRole::VerticalGrid);
    for (int x : Columns(lines))
        if (x >= 0 && x < 210)
            visible.push_back(x);
    EXPECT_EQ(visible, (std::vector<int>{22, 59, 97, 135, 173}));
    EXPECT_LT(lines.size(), 200u);
}

TEST(ScreenLayout, ReversedRangesDrawMirroredAndUpsideDown)
{
    TGraphState g = FivePoints();
    g.XMin = 1;
    g.XMax = 0;
    const TGraphLayout mirrored = LayoutScreen(g, 210, 221, CountedWidth);
    EXPECT_EQ(mirrored.AX, 210);
    EXPECT_EQ(LinesOf(mirrored, TGraphRole::Curve)[0].Points,
              (TPoints{{210, 210}, {162, 160}, {115, 110}, {68, 60}, {21, 10}}));
    const auto columns = Columns(LinesOf(mirrored, TGraphRole::VerticalGrid));
    EXPECT_EQ(columns, (std::vector<int>{192, 173, 154, 135, 116, 97, 78, 59, 40, 21, 3}));

    g = FivePoints();
    g.YMax = -1;
    g.YMin = 21;
    const TGraphLayout flipped = LayoutScreen(g, 210, 221, CountedWidth);
    EXPECT_EQ(flipped.AY, 10);
    EXPECT_EQ(LinesOf(flipped, TGraphRole::Curve)[0].Points,
              (TPoints{{21, 10}, {68, 60}, {115, 110}, {162, 160}, {210, 210}}));
    std::vector<int> below;
    const auto rows = Rows(LinesOf(flipped, TGraphRole::HorizontalGrid));
    for (size_t k = 1; k < rows.size(); k += 2)
        below.push_back(rows[k]);
    EXPECT_EQ(below, (std::vector<int>{30, 50, 70, 90, 110, 130, 150, 170, 190, 210}));
}

TEST(ScreenLayout, GridLoopsAreBoundedWhateverTheStep)
{
    struct TCase {
        const char* What;
        float XMin, XMax, YMin, YMax, XStep, YStep;
    };
    const TCase cases[] = {
        {"tiny steps", 0, 1, -1, 21, 1e-7f, 1e-7f},
        {"tiny reversed steps", 1, 0, 21, -1, 1e-7f, 1e-7f},
        {"far from zero", 1e6f, 1e6f + 1, 1e6f, 1e6f + 1, 0.1f, 0.1f},
        {"far below zero", -1e6f - 1, -1e6f, -1e6f - 1, -1e6f, 0.1f, 0.1f},
        {"huge range, small step", -3e38f, 3e38f, -3e38f, 3e38f, 1e-30f, 1e-30f},
    };
    for (const auto& c : cases) {
        TGraphState g = FivePoints();
        g.XMin = c.XMin;
        g.XMax = c.XMax;
        g.YMin = c.YMin;
        g.YMax = c.YMax;
        g.XGridStep = c.XStep;
        g.YGridStep = c.YStep;
        // The line counts bound the work; a clock would only measure the machine's load.
        const TGraphLayout l = LayoutScreen(g, 210, 221, CountedWidth);
        EXPECT_LE(LinesOf(l, TGraphRole::VerticalGrid).size(), static_cast<size_t>(MaxGridLines)) << c.What;
        EXPECT_LE(LinesOf(l, TGraphRole::HorizontalGrid).size(), 2u * MaxGridLines) << c.What;
    }
}

TEST(ScreenLayout, NothingToDrawWithoutCurvesOrRoom)
{
    TGraphState none;
    LoadGraph(none, ParseGraphFile(GraphBytes(0, 3, 0.1f, {0, 0.1f, 0.2f})));
    EXPECT_TRUE(LayoutScreen(none, 210, 221, CountedWidth).Primitives.empty());
    const std::pair<int, int> sizes[] = {{0, 0}, {210, 1}, {0, 221}, {-5, 100}};
    for (const auto& [w, h] : sizes) {
        const TGraphLayout l = LayoutScreen(FivePoints(), w, h, CountedWidth);
        EXPECT_FALSE(l.Scaled) << w << "x" << h;
        EXPECT_TRUE(l.Primitives.empty()) << w << "x" << h;
    }
    // Tiny but not empty pictures still scale.
    EXPECT_TRUE(LayoutScreen(FivePoints(), 1, 2, CountedWidth).Scaled);
}

TEST(ScreenLayout, EveryCurveInItsColourUnderOneGrid)
{
    std::vector<float> data;
    for (int j = 0; j < 3; ++j) {
        data.push_back(0.5f * static_cast<float>(j));
        for (int i = 0; i < 3; ++i)
            data.push_back(static_cast<float>(i + j));
    }
    TGraphState g;
    LoadGraph(g, ParseGraphFile(GraphBytes(3, 3, 0.5f, data)));
    const TGraphLayout l = LayoutScreen(g, 300, 200, CountedWidth);
    const auto curves = LinesOf(l, TGraphRole::Curve);
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves[0].Colour, 0x000040u);
    EXPECT_EQ(curves[1].Colour, 0x000080u);
    EXPECT_EQ(curves[2].Colour, 0x000100u);
    EXPECT_EQ(LinesOf(l, TGraphRole::Axis).size(), 2u);
    // Curves first, the rest over them.
    EXPECT_TRUE(std::holds_alternative<TGraphLine>(l.Primitives[2]));
    EXPECT_EQ(std::get<TGraphLine>(l.Primitives[2]).Role, TGraphRole::Curve);
    EXPECT_EQ(std::get<TGraphLine>(l.Primitives[3]).Role, TGraphRole::VerticalGrid);
}

TEST(PageLayout, PortraitPage)
{
    const TGraphLayout l = LayoutPage(FivePoints(), 4800, 6600, false, "Подрисуночная надпись", CountedWidth);
    EXPECT_EQ(l.Right, 4650);
    EXPECT_EQ(l.Bottom, 2700);
    EXPECT_EQ(l.AX, 240);
    EXPECT_EQ(l.AY, 2583);
    const auto curves = LinesOf(l, TGraphRole::Curve);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0].Points, (TPoints{{240, 2583}, {1342, 2001}, {2445, 1419}, {3547, 837}, {4650, 255}}));
    EXPECT_EQ(curves[0].Colour, clBlack);

    const auto vertical = LinesOf(l, TGraphRole::VerticalGrid);
    ASSERT_EQ(vertical.size(), 10u);
    EXPECT_EQ(vertical[0].Points, (TPoints{{682, 140}, {682, 2700}}));
    EXPECT_EQ(vertical[9].Points.front().X, 4651);
    EXPECT_EQ(vertical[0].Colour, clBlack);
    // Only the lines inside the plot: those below the axis would run on down the page.
    const auto horizontal = LinesOf(l, TGraphRole::HorizontalGrid);
    ASSERT_EQ(horizontal.size(), 10u);
    EXPECT_EQ(horizontal[0].Points, (TPoints{{240, 2350}, {4650, 2350}}));
    EXPECT_EQ(horizontal[9].Points.front().Y, 256);
    for (const auto& line : horizontal) {
        EXPECT_EQ(line.Pen, TGraphPen::Dot);
        EXPECT_EQ(line.Width, 2); // a tenth of a millimetre at 600 dots an inch
    }
    EXPECT_EQ(vertical[0].Width, 2);
    EXPECT_EQ(curves[0].Width, 8);

    // X labels centred on their lines, their foot on the plot's; Y labels a gap left of the
    // axis, centred on theirs; the "0" beside the axes' crossing.
    const auto labels = TextsOf(l, TGraphRole::Label);
    ASSERT_EQ(labels.size(), 10u + 10u);
    EXPECT_EQ(labels[0].At, (TGraphPoint{673, 2688}));
    EXPECT_EQ(labels[9].Text, "1");
    EXPECT_EQ(labels[10].At, (TGraphPoint{231, 2345}));
    EXPECT_EQ(labels[10].Text, "2");
    EXPECT_EQ(labels[19].Text, "20");
    EXPECT_EQ(TextsOf(l, TGraphRole::Zero)[0].At, (TGraphPoint{231, 2578}));
    EXPECT_EQ(LinesOf(l, TGraphRole::Axis)[0].Points, (TPoints{{240, 140}, {240, 2700}}));
    EXPECT_EQ(LinesOf(l, TGraphRole::Arrow)[0].Points, (TPoints{{237, 145}, {240, 140}, {244, 145}}));
    EXPECT_EQ(LinesOf(l, TGraphRole::Arrow)[1].Points, (TPoints{{4645, 2580}, {4650, 2583}, {4644, 2587}}));
    const auto titles = TextsOf(l, TGraphRole::Title);
    EXPECT_EQ(titles[0].At, (TGraphPoint{230, 140}));
    EXPECT_EQ(titles[0].Colour, clBlack);
    EXPECT_EQ(titles[1].At, (TGraphPoint{4644, 2588}));
    const auto caption = TextsOf(l, TGraphRole::Caption);
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_EQ(caption[0].At, (TGraphPoint{2290, 2720}));
    EXPECT_EQ(caption[0].Font, TGraphFont::Caption);
}

TEST(PageLayout, LandscapePage)
{
    const TGraphLayout l = LayoutPage(FivePoints(), 6600, 4800, true, "", CountedWidth);
    EXPECT_EQ(l.Right, 6450);
    EXPECT_EQ(l.Bottom, 4600);
    EXPECT_EQ(l.AY, 4397);
    const auto points = LinesOf(l, TGraphRole::Curve)[0].Points;
    EXPECT_EQ(points.front(), (TGraphPoint{240, 4397}));
    EXPECT_EQ(points.back(), (TGraphPoint{6450, 342}));
}

TEST(PageLayout, LabelsWithEightDigitsReadAsTheStepsDecimal)
{
    TGraphState g;
    LoadGraph(g, ParseGraphFile(GraphBytes(1, 2, 0.5f, {0, 0, 0.5f, 0})));
    ASSERT_FLOAT_EQ(g.YGridStep, 0.2f);
    const auto labels = Strings(TextsOf(LayoutPage(g, 4800, 6600, false, "", CountedWidth), TGraphRole::Label));
    const std::vector<std::string> y(labels.begin() + 10, labels.begin() + 16);
    EXPECT_EQ(y, (std::vector<std::string>{"-0.2", "0.2", "-0.4", "0.4", "-0.6", "0.6"}));
}

TEST(PageLayout, WithoutCurvesThePageHoldsTheCaptionOnly)
{
    TGraphState none;
    LoadGraph(none, ParseGraphFile(GraphBytes(0, 3, 0.1f, {0, 0.1f, 0.2f})));
    const TGraphLayout l = LayoutPage(none, 4800, 6600, false, "Рис. 1", CountedWidth);
    ASSERT_EQ(l.Primitives.size(), 1u);
    const auto caption = TextsOf(l, TGraphRole::Caption);
    ASSERT_EQ(caption.size(), 1u);
    // Six characters of 10 pixels: ((4650 − 60 − 140) div 2 + 140, 2700 + 20).
    EXPECT_EQ(caption[0].At, (TGraphPoint{2365, 2720}));
    EXPECT_EQ(caption[0].Text, "Рис. 1");
}

TEST(PageLayout, PagesTooSmallForAPlotDrawNothing)
{
    EXPECT_TRUE(LayoutPage(FivePoints(), 300, 400, false, "x", CountedWidth).Primitives.empty());
    EXPECT_TRUE(LayoutPage(FivePoints(), 400, 300, true, "x", CountedWidth).Primitives.empty());
}

} // namespace

namespace {

// A sine over 1.5 s recorded every 10 ms: the default grid then puts 15 X labels on a small
// picture.
TGraphState SineOverOneAndAHalfSeconds()
{
    std::vector<float> values;
    for (int j = 0; j <= 150; ++j)
        values.push_back(static_cast<float>(10.0 * std::sin(2 * 3.14159265358979 * (0.01f * static_cast<float>(j)))));
    return OneCurve(values, 0.01f);
}

struct TBoxOf {
    int X0, Y0, X1, Y1;
};

TBoxOf BoxOf(const TGraphText& t) { return {t.At.X, t.At.Y, t.At.X + CountedWidth(t.Text, t.Font) - 1, t.At.Y + 11}; }

bool Touch(const TBoxOf& a, const TBoxOf& b) { return a.X0 <= b.X1 && b.X0 <= a.X1 && a.Y0 <= b.Y1 && b.Y0 <= a.Y1; }

TEST(ScreenLayout, NoTwoScaleLabelsTouchAndEachLiesOnThePicture)
{
    for (const auto& [width, height] : {std::pair{327, 223}, std::pair{210, 221}, std::pair{120, 80}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        const TGraphLayout l = LayoutScreen(SineOverOneAndAHalfSeconds(), width, height, CountedWidth);
        std::vector<TGraphText> labels = TextsOf(l, TGraphRole::Label);
        const std::vector<TGraphText> zero = TextsOf(l, TGraphRole::Zero);
        labels.insert(labels.end(), zero.begin(), zero.end());
        ASSERT_GT(labels.size(), 3u);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const TBoxOf a = BoxOf(labels[i]);
            EXPECT_TRUE(Touch(a, {0, 0, width - 1, height - 1})) << labels[i].Text;
            for (std::size_t k = i + 1; k < labels.size(); ++k)
                EXPECT_FALSE(Touch(a, BoxOf(labels[k]))) << labels[i].Text << " and " << labels[k].Text;
        }
    }
}

// A speed rising from 0 puts the top scale number beside the Y title at the arrow, and the X
// axis at the picture's foot.
TEST(ScreenLayout, TitlesLieOnThePictureAndNoScaleLabelTouchesOne)
{
    for (const auto& [width, height] : {std::pair{327, 223}, std::pair{610, 380}, std::pair{210, 221}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        TGraphState g = OneCurve(Ramp(101, 0.0f, 157.0f), 0.01f);
        g.YTitle = "Y";
        g.XTitle = "X";
        const TGraphLayout l = LayoutScreen(g, width, height, CountedWidth);
        const std::vector<TGraphText> titles = TextsOf(l, TGraphRole::Title);
        ASSERT_EQ(titles.size(), 2u);
        const std::vector<TGraphText> labels = TextsOf(l, TGraphRole::Label);
        ASSERT_GT(labels.size(), 3u);
        for (const TGraphText& title : titles) {
            const TBoxOf box = BoxOf(title);
            EXPECT_TRUE(box.X0 >= 0 && box.Y0 >= 0 && box.X1 < width && box.Y1 < height) << title.Text;
            for (const TGraphText& label : labels)
                EXPECT_FALSE(Touch(box, BoxOf(label))) << title.Text << " and " << label.Text;
        }
    }
}

// Whether X starts at 0 or above, every Y label lies on the picture and ends a gap left of
// the plot, where the axis stands or which it passed.
TEST(ScreenLayout, YLabelsStayOnThePictureWhenXStartsAboveZero)
{
    for (float xMin : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(xMin);
        TGraphState g = SineOverOneAndAHalfSeconds();
        g.XMin = xMin;
        const TGraphLayout l = LayoutScreen(g, 327, 223, CountedWidth);
        int yLabels = 0;
        for (const TGraphText& t : TextsOf(l, TGraphRole::Label))
            if (t.At.Y != l.Bottom - 12) {
                ++yLabels;
                const TBoxOf box = BoxOf(t);
                EXPECT_GE(box.X0, 0) << t.Text;
                EXPECT_EQ(box.X1, l.Left - 4) << t.Text;
            }
        EXPECT_GE(yLabels, 4);
    }
}

// Maximised or small, the Y labels stand by their axis, measured as they are drawn, and no
// two labels touch or leave the picture; labels too wide for the form's margin widen it.
TEST(ScreenLayout, LabelsStandByTheirAxesAtEverySize)
{
    const auto height = [](TGraphFont) { return 13; };
    for (const auto& [width, h] : {std::pair{1920, 1000}, std::pair{327, 223}, std::pair{150, 90}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << h);
        TGraphState g = SineOverOneAndAHalfSeconds();
        g.YGridStep = 0.00025f;  // labels such as "-0.0025"
        g.YMax = 0.004f;
        g.YMin = -0.004f;
        const TGraphLayout l = LayoutScreen(g, width, h, CountedWidth, height);
        std::vector<TGraphText> labels = TextsOf(l, TGraphRole::Label);
        ASSERT_GT(labels.size(), 2u);
        int yLabels = 0;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const TGraphText& a = labels[i];
            const int x1 = a.At.X + CountedWidth(a.Text, a.Font) - 1;
            EXPECT_TRUE(a.At.X >= 0 && a.At.Y >= 0 && x1 < width && a.At.Y + 12 < h) << a.Text;
            if (a.At.Y != l.Bottom - 13) {
                ++yLabels;
                EXPECT_EQ(x1, l.AX - 4) << a.Text;
            }
            for (std::size_t k = i + 1; k < labels.size(); ++k) {
                const TGraphText& b = labels[k];
                const bool apart = x1 < b.At.X || b.At.X + CountedWidth(b.Text, b.Font) - 1 < a.At.X ||
                                   a.At.Y + 12 < b.At.Y || b.At.Y + 12 < a.At.Y;
                EXPECT_TRUE(apart) << a.Text << " and " << b.Text;
            }
        }
        EXPECT_GE(yLabels, width > 1000 ? 6 : 1);
        EXPECT_GE(l.Left, width / 10);
    }
}

// Labels a step apart that would stand closer than half a line's height keep to every second,
// fifth or tenth line, from 0 on: here every fifth, as "0.15" and "0.2" would touch.
TEST(ScreenLayout, CrowdedXLabelsKeepToARoundStride)
{
    TGraphState g = SineOverOneAndAHalfSeconds();
    g.XGridStep = 0.05f;
    const TGraphLayout l = LayoutScreen(g, 327, 223, CountedWidth);
    std::vector<std::string> x;
    for (const TGraphText& t : TextsOf(l, TGraphRole::Label))
        if (t.At.Y == l.Bottom - 12)
            x.push_back(t.Text);
    EXPECT_EQ(x, (std::vector<std::string>{"0.25", "0.5", "0.75", "1", "1.25"}));
}

} // namespace
