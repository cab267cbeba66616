#include <gtest/gtest.h>

#include <vector>

#include "FixtureKinds.h"
#include "PaintedPixels.h"
#include "SchemeBuilder.h"
#include "framework/TConnector.h"
#include "framework/TElectricLine.h"
#include "framework/TInfoConnection.h"
#include "framework/TInfoLine.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "framework/TScheme.h"
#include "platform/TRecordingCanvas.h"

namespace {

// The points from a to b, both included, along a route's straight step.
std::vector<TPoint> PointsFrom(TPoint a, TPoint b)
{
    std::vector<TPoint> points{a};
    const TPoint step{(b.x > a.x) - (b.x < a.x), (b.y > a.y) - (b.y < a.y)};
    for (TPoint p = a; p != b;)
        points.push_back(p = p + step);
    return points;
}

using TSegments = std::vector<std::vector<TPoint>>;

TSegments Lines(const TRecordingCanvas& canvas, TColor color)
{
    TSegments lines;
    for (const TCanvasRecord& r : canvas.Only(TCanvasOp::LineTo))
        if (r.Pen.Color == color)
            lines.push_back(r.Points);
    return lines;
}

// The records of painting one control (canvases cannot be copied: a fresh one each time).
struct TPainted {
    explicit TPainted(TControl& control) { control.PaintTree(Canvas); }
    TRecordingCanvas Canvas;
};

TEST(PaintTest, AFreeTerminalDrawsABlueCrossAndAHeldOneNothing)
{
    TScheme scheme;
    TTestResistor* r = CreateResistor(scheme, 100, 100);
    EXPECT_EQ(Lines(TPainted(*r->Connector1).Canvas, clBlue), (TSegments{{{0, 0}, {8, 8}}, {{0, 8}, {8, 0}}}));
    r->Connector1->ConnectTo(new TElectricLine(scheme, r->Connector1->GetLink(), false, 30));
    EXPECT_TRUE(TPainted(*r->Connector1).Canvas.Records.empty());
}

TEST(PaintTest, WiresDrawTheirAxisCrossesAtFreeEndsAndDotsAtJunctions)
{
    TScheme scheme;
    TElectricLine* w = new TElectricLine(scheme, {100, 50}, false, 40);
    TPainted freeWire(*w);
    const TRecordingCanvas& free = freeWire.Canvas;
    EXPECT_EQ(Lines(free, clBlack), (TSegments{{{2, 2}, {37, 2}}}));
    EXPECT_EQ(Lines(free, clBlue), (TSegments{{{0, 0}, {5, 5}}, {{4, 0}, {-1, 5}}, {{35, 0}, {40, 5}}, {{39, 0}, {34, 5}}}));

    TElectricLine* left = new TElectricLine(scheme, {100, 0}, true, 50);
    TElectricLine* right = new TElectricLine(scheme, {140, 50}, true, 50);
    TElectricLine* mid = new TElectricLine(scheme, {120, 50}, true, 20);
    for (auto [x, p] : {std::pair{left, TPoint{100, 50}}, {right, TPoint{140, 50}}, {mid, TPoint{120, 50}}}) {
        w->AttachAt(x, p);
        x->AttachAt(w, p);
    }
    w->Select();
    TPainted heldWire(*w);
    const TRecordingCanvas& held = heldWire.Canvas;
    EXPECT_EQ(Lines(held, clRed), (TSegments{{{0, 2}, {40, 2}}}));
    EXPECT_TRUE(Lines(held, clBlue).empty());
    ASSERT_EQ(held.Only(TCanvasOp::Ellipse).size(), 1u);
    EXPECT_EQ(held.Only(TCanvasOp::Ellipse)[0].Box(), (TRect{19, 1, 23, 5}));
    EXPECT_EQ(held.Only(TCanvasOp::LineTo)[0].Pen.Width, 2);
}

TEST(PaintTest, PinsDrawByDirection)
{
    TScheme scheme;
    auto* gain = Create<TTestGain>(scheme, "TTestGain");
    struct Case {
        int angle;
        std::vector<TPoint> triangle;
        TSegments outputLine;
        TSegments inputLine;
    };
    const Case cases[] = {
        {0, {{1, 1}, {9, 6}, {1, 11}}, {{{12, 6}, {0, 6}}}, {{{0, 6}, {12, 6}}}},
        {90, {{2, 2}, {7, 10}, {12, 2}}, {{{6, 0}, {6, 12}}}, {{{6, 12}, {6, 0}}}},
        {180, {{11, 1}, {3, 6}, {11, 11}}, {{{0, 6}, {12, 6}}}, {{{12, 6}, {0, 6}}}},
        {270, {{1, 11}, {6, 3}, {11, 11}}, {{{6, 12}, {6, 0}}}, {{{6, 0}, {6, 12}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        gain->Output->SetCurrentAngleValue(c.angle);
        gain->Input->SetCurrentAngleValue(c.angle);
        TPainted output(*gain->Output);
        const TRecordingCanvas& out = output.Canvas;
        ASSERT_EQ(out.Only(TCanvasOp::Polygon).size(), 1u);
        EXPECT_EQ(out.Only(TCanvasOp::Polygon)[0].Points, c.triangle);
        EXPECT_EQ(out.Only(TCanvasOp::Polygon)[0].Brush.Color, clBlack);
        EXPECT_EQ(Lines(out, clBlack), c.outputLine);
        EXPECT_EQ(Lines(TPainted(*gain->Input).Canvas, clBlack), c.inputLine);
    }
}

// Every pixel of a link's route is drawn, corners included whichever way the route turns
// there, from the output's centre to the input pin, which draws on to its own centre.
TEST(PaintTest, LinksDrawEveryPixelOfTheirRoute)
{
    const TPoint offsets[] = {{150, 70}, {150, -70}, {-150, 70}, {-150, -70}, {20, 5}, {-20, -5}};
    for (int sa = 0; sa < 360; sa += 90)
        for (int da = 0; da < 360; da += 90)
            for (TPoint offset : offsets) {
                SCOPED_TRACE(testing::Message() << "source " << sa << " dest " << da << " offset " << offset.x
                                                << ", " << offset.y);
                TScheme scheme;
                auto* source = Create<TTestSource>(scheme, "TTestSource");
                auto* sink = Create<TTestSink>(scheme, "TTestSink");
                source->SetBounds(300, 300, source->Width(), source->Height());
                sink->SetBounds(300 + offset.x, 300 + offset.y, sink->Width(), sink->Height());
                source->Output->SetCurrentAngleValue(sa);
                sink->Input->SetCurrentAngleValue(da);
                LinkPins(source->Output, sink->Input);
                TPixelSet drawn = PaintedPixels(*source);
                drawn.merge(PaintedPixels(*sink));
                for (TInfoLine* segment : sink->Input->Link->Segments)
                    drawn.merge(PaintedPixels(*segment));
                const std::vector<TPoint> route =
                    LinkRoute(source->Output->CentreInScheme(), sa, sink->Input->CentreInScheme(), da);
                std::vector<TPoint> missing;
                for (std::size_t i = 1; i < route.size(); ++i)
                    for (TPoint p : PointsFrom(route[i - 1], route[i]))
                        if (!Lit(drawn, p) && (missing.empty() || missing.back() != p))
                            missing.push_back(p);
                EXPECT_EQ(missing, std::vector<TPoint>{});
            }
}

} // namespace
