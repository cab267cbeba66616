#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "viewer/TGraphPicture.h"
#include "viewer/TGraphState.h"
#include "viewer/qt/GraphPainter.h"

namespace {

// A graph of one curve from a value function over points at step 1, ranged as at start but
// for a wider time range, so that the curve's last column lies inside the picture.
TGraphState Curve(int points, const std::function<float(int)>& value)
{
    TGraphFile file;
    file.Status = TGraphFileStatus::Loaded;
    file.Curves = 1;
    file.AnnouncedPoints = file.Points = points;
    file.TimeStep = 1;
    for (int j = 0; j < points; ++j) {
        file.Data.push_back(static_cast<float>(j));
        file.Data.push_back(value(j));
    }
    TGraphState graph;
    LoadGraph(graph, std::move(file));
    graph.XMax *= 1.1f;
    return graph;
}

QImage Paint(const std::vector<TGraphLine>& lines, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    TGraphLayout layout;
    for (const TGraphLine& line : lines)
        layout.Primitives.emplace_back(line);
    PaintPicture(image, layout, TGraphFonts{});
    return image;
}

// Every point of the curve joined in file order, at the pixels the drawing formula gives
// (trunc(t·XScale + XOrigin + W div 10), trunc(H − (v·YScale + YOrigin))); a value that is
// not finite breaks the line.
std::vector<TGraphLine> EveryPoint(const TGraphState& graph, const TGraphLayout& layout)
{
    std::vector<TGraphLine> lines(1);
    for (int j = 0; j < graph.Points; ++j) {
        const float t = graph.Time(j);
        const float v = graph.Value(j, 0);
        if (!std::isfinite(v)) {
            lines.emplace_back();
            continue;
        }
        lines.back().Points.push_back(
            {static_cast<int>(t * static_cast<double>(layout.XScale) + layout.XOrigin + layout.Left),
             static_cast<int>(layout.Bottom - (v * static_cast<double>(layout.YScale) + layout.YOrigin))});
        lines.back().Colour = CurveColour(0);
    }
    return lines;
}

struct TReductionCase {
    const char* Name;
    int Points;
    std::function<float(int)> Value;
};
void PrintTo(const TReductionCase& c, std::ostream* os) { *os << c.Name; }

float Noise(int j)
{
    std::mt19937 random(static_cast<unsigned>(j) * 2654435761u);
    return static_cast<float>(random() % 2001) / 1000.0f - 1.0f;
}

const TReductionCase ReductionCases[] = {
    {"NoisySine", 30000, [](int j) { return std::sin(j * 0.0007f) * 5 + Noise(j); }},
    {"RandomWalk", 20000,
     [](int j) {
         static std::vector<float> walk;
         if (walk.empty()) {
             std::mt19937 random(7);
             float v = 0;
             for (int k = 0; k < 20000; ++k)
                 walk.push_back(v += static_cast<float>(static_cast<int>(random() % 7) - 3));
         }
         return walk[static_cast<std::size_t>(j)];
     }},
    {"FewerPointsThanColumns", 40, [](int j) { return static_cast<float>((j * 37) % 11); }},
    {"Plateaus", 9000, [](int j) { return static_cast<float>((j / 700) % 4) + (j % 700 == 0 ? 3.0f : 0.0f); }},
    // Up and down in every column, ending on the top after having left it.
    {"EndsOnAnExtremeItLeft", 6001, [](int j) { return j % 3 == 1 ? 0.0f : 10.0f; }},
    {"EndsOnTheBottomItLeft", 6002, [](int j) { return j % 4 == 0 ? 10.0f : (j % 4 == 2 ? -10.0f : 1.0f); }},
    {"BrokenByNaN", 12000,
     [](int j) { return j % 2500 < 5 ? std::numeric_limits<float>::quiet_NaN() : std::cos(j * 0.003f) + Noise(j) / 4; }},
};

class ViewerReduction : public ::testing::TestWithParam<TReductionCase> {};

// The picture of the reduced curve is the picture of every point, pixel for pixel, while
// each column keeps at most five points.
TEST_P(ViewerReduction, DrawsTheSamePixelsAsEveryPoint)
{
    const TReductionCase& c = GetParam();
    const TGraphState graph = Curve(c.Points, c.Value);
    for (const QSize size : {QSize(200, 150), QSize(333, 97), QSize(1000, 700)}) {
        const TGraphLayout layout = LayoutScreen(graph, size.width(), size.height(), nullptr);
        ASSERT_TRUE(layout.Scaled);
        std::vector<TGraphLine> curves;
        std::size_t kept = 0;
        for (const auto& p : layout.Primitives)
            if (const auto* line = std::get_if<TGraphLine>(&p); line && line->Role == TGraphRole::Curve) {
                curves.push_back(*line);
                kept += line->Points.size();
            }
        const QImage reduced = Paint(curves, size.width(), size.height());
        const QImage full = Paint(EveryPoint(graph, layout), size.width(), size.height());
        EXPECT_TRUE(reduced == full) << c.Name << " at " << size.width() << "×" << size.height();
        EXPECT_LE(kept, static_cast<std::size_t>(5 * size.width() + 2 * curves.size())) << c.Name;
    }
}

INSTANTIATE_TEST_SUITE_P(Curves, ViewerReduction, ::testing::ValuesIn(ReductionCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
