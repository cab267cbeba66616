#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "FixtureKinds.h"
#include "framework/TRotateableMetafile.h"
#include "platform/TRecordingCanvas.h"

void PrintTo(const TPictureRecord& r, std::ostream* os)
{
    *os << "op " << int(r.Op) << " P1 (" << r.P1.x << "," << r.P1.y << ") P2 (" << r.P2.x << "," << r.P2.y
        << ") box (" << r.Box.Left << "," << r.Box.Top << "," << r.Box.Right << "," << r.Box.Bottom << ") "
        << r.Points.size() << " points, orientation " << r.Orientation;
}

namespace {

TEST(MakeTransformTest, QuarterTurnsReduceAndFlipsScaleAfterTheTurn)
{
    struct Case {
        int angle, xs, ys;
        TTransform expected;
    };
    // A point turns clockwise on the screen, then x is times xs and y times ys:
    // (x, y) -> (x*m0 + y*m2, x*m1 + y*m3).
    const Case cases[] = {
        {0, 1, 1, {{1, 0, 0, 1, 0, 0}}},
        {90, 1, 1, {{0, 1, -1, 0, 0, 0}}},
        {450, 1, 1, {{0, 1, -1, 0, 0, 0}}},
        {-90, 1, 1, {{0, -1, 1, 0, 0, 0}}},
        {-450, 1, 1, {{0, -1, 1, 0, 0, 0}}},
        {270, 1, 1, {{0, -1, 1, 0, 0, 0}}},
        {45, 1, 1, {{1, 0, 0, 1, 0, 0}}},
        {-45, 1, 1, {{1, 0, 0, 1, 0, 0}}},
        {180, 1, 1, {{-1, 0, 0, -1, 0, 0}}},
        {0, -1, 1, {{-1, 0, 0, 1, 0, 0}}},
        {0, 1, -1, {{1, 0, 0, -1, 0, 0}}},
        {90, -1, 1, {{0, 1, 1, 0, 0, 0}}},
        {270, 1, -1, {{0, 1, 1, 0, 0, 0}}},
        {180, -1, -1, {{1, 0, 0, 1, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " " << c.xs << " " << c.ys);
        EXPECT_EQ(MakeTransform(c.angle, c.xs, c.ys), c.expected);
    }
}

TEST(MakeTransformTest, PointsAndRectangles)
{
    const TTransform quarter = MakeTransform(90, 1, 1);
    EXPECT_EQ(TransformPoint(TPoint{3, 5}, quarter), (TPoint{-5, 3}));
    // The corners are put in order again after the turn.
    EXPECT_EQ(TransformRect({0, 0, 10, 20}, quarter), (TRect{-20, 0, 0, 10}));
    EXPECT_EQ(TransformRect({1, 2, 3, 4}, MakeTransform(0, -1, -1)), (TRect{-3, -4, -1, -2}));
    const TSmallPoint small = TransformPoint(TSmallPoint{30000, -2}, MakeTransform(180, 1, 1));
    EXPECT_EQ(small, (TSmallPoint{-30000, 2}));
}

TEST(NormalizeAngleTest, AnglesBecomeQuarterTurns)
{
    const int cases[][2] = {{0, 0}, {90, 90}, {450, 90}, {-90, 270}, {45, 0}, {135, 90}, {360, 0}, {-360, 0}, {-180, 180}};
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeAngle(c[0]), c[1]) << c[0];
}

TRotateableMetafile Picture(int angle, bool xflip = false, bool yflip = false)
{
    TRotateableMetafile picture(&TestResistorPicture);
    picture.Angle = angle;
    picture.XFlip = xflip;
    picture.YFlip = yflip;
    return picture;
}

TPictureRecord FirstOf(const std::vector<TPictureRecord>& records, TPictureOp op)
{
    for (const TPictureRecord& r : records)
        if (r.Op == op)
            return r;
    throw std::logic_error("no such record");
}

TEST(RotateableMetafileTest, TurnedRecordsTurnAboutTheBoxCorners)
{
    // Coordinates are those of the terminals' link points: the 48 x 24 box turned clockwise
    // is 24 x 48 and a point (x, y) goes to (24 - y, x), so the lead's end (0, 8) on the
    // left edge lands on the top edge.
    const auto turned = Picture(90).PlayedRecords();
    EXPECT_EQ(FirstOf(turned, poMoveTo).P1, (TPoint{16, 0}));
    EXPECT_EQ(FirstOf(turned, poLineTo).P1, (TPoint{16, 8}));
    const std::vector<TPoint> zigzag{{16, 8}, {22, 14}, {10, 20}, {22, 26}, {10, 32}, {8, 40}};
    EXPECT_EQ(FirstOf(turned, poPolyline).Points, zigzag);
    // A box is the area between its corners: 10..20 x 18..23 becomes 1..6 x 10..20.
    EXPECT_EQ(FirstOf(turned, poRectangle).Box, (TRect{1, 10, 6, 20}));

    // Half a turn: (x, y) -> (48 - x, 24 - y).
    const auto half = Picture(180).PlayedRecords();
    EXPECT_EQ(FirstOf(half, poMoveTo).P1, (TPoint{48, 16}));
    EXPECT_EQ(FirstOf(half, poRectangle).Box, (TRect{28, 1, 38, 6}));
}

TEST(RotateableMetafileTest, EquivalentAnglesPlayAlike)
{
    EXPECT_EQ(Picture(450).PlayedRecords(), Picture(90).PlayedRecords());
    EXPECT_EQ(Picture(-90).PlayedRecords(), Picture(270).PlayedRecords());
    // 45 counts as no turn but still goes through the rewriting.
    const TRotateableMetafile oblique = Picture(45);
    EXPECT_TRUE(oblique.Rewrites());
    EXPECT_FALSE(Picture(0).Rewrites());
    EXPECT_EQ(oblique.PlayedRecords(), Picture(0).PlayedRecords());
}

TEST(RotateableMetafileTest, MirroredArcKeepsItsSide)
{
    // The arc runs counter-clockwise from the ray through (40, 5) to the one through (30, 5):
    // the upper half of its circle. Mirrored left-right it must still be the upper half, so
    // its ends change places.
    const TPictureRecord arc = FirstOf(Picture(0, true).PlayedRecords(), poArc);
    EXPECT_EQ(arc.Box, (TRect{8, 0, 18, 10}));
    EXPECT_EQ(arc.P1, (TPoint{18, 5}));
    EXPECT_EQ(arc.P2, (TPoint{8, 5}));
    // A turn alone keeps the direction.
    const TPictureRecord turned = FirstOf(Picture(90).PlayedRecords(), poArc);
    EXPECT_EQ(turned.P1, (TPoint{19, 40}));
    EXPECT_EQ(turned.P2, (TPoint{19, 30}));
}

TEST(RotateableMetafileTest, TextTurnsByTheAngle)
{
    struct Case {
        int angle;
        int orientation;
    };
    const Case cases[] = {{0, 0}, {90, -900}, {180, -1800}, {270, -2700}};
    for (const Case& c : cases) {
        const TPictureRecord font = FirstOf(Picture(c.angle, true).PlayedRecords(), poFont);
        EXPECT_EQ(font.Orientation, c.orientation) << c.angle;
        EXPECT_EQ(font.Escapement, c.orientation) << c.angle;
    }
}

TEST(RotateableMetafileTest, TextIsDrawnTurnedAboutItsTopLeftCorner)
{
    struct Case {
        int angle;
        TPoint corner;  // of the text "R" at (2, 14) in the 48 x 24 box
        int orientation;
    };
    // A corner (x, y) of the box turned clockwise goes to (24 - y, x), by half a turn to
    // (48 - x, 24 - y), by three quarters to (y, 48 - x); the canvas turns the text about it.
    const Case cases[] = {{0, {2, 14}, 0}, {90, {10, 2}, -900}, {180, {46, 10}, -1800}, {270, {14, 46}, -2700}};
    const TPictureData bare{48, 24, {PicText(2, 14, "R")}};  // no font record of its own
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        for (const TPictureData* data : {&TestResistorPicture, &bare}) {
            TRotateableMetafile picture(data);
            picture.Angle = c.angle;
            TRecordingCanvas canvas;
            canvas.FontOrientation = 450;
            picture.Draw(canvas, Bounds(100, 200, 48, 24));
            const auto texts = canvas.Only(TCanvasOp::TextOut);
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0].Device(0), (c.corner + TPoint{100, 200}));
            EXPECT_EQ(texts[0].FontOrientation, c.orientation);
            EXPECT_EQ(canvas.FontOrientation, 450);
        }
    }
}

TEST(RotateableMetafileTest, HighlightReplacesEveryPen)
{
    TRotateableMetafile picture = Picture(0);
    picture.Highlight = true;
    picture.HighlightWidth = 2;
    picture.HighlightColor = clRed;
    struct Case {
        int ppi;
        int width;
    };
    // HighlightWidth screen pixels: pictures are made for 96 pixels per inch.
    const Case cases[] = {{96, 2}, {192, 1}, {48, 4}};
    for (const Case& c : cases) {
        const auto played = picture.PlayedRecords(c.ppi);
        int pens = 0;
        for (const TPictureRecord& r : played)
            if (r.Op == poPen) {
                ++pens;
                EXPECT_EQ(r.Color, clRed);
                EXPECT_EQ(r.Width, c.width) << c.ppi;
            }
        EXPECT_EQ(pens, 2);  // the pen in effect at the start and the picture's own
        EXPECT_EQ(FirstOf(played, poMoveTo).P1, (TPoint{0, 8}));
    }
}

TEST(RotateableMetafileTest, DrawPlaysIntoTheBoxAndRestoresTheCanvas)
{
    TRecordingCanvas canvas;
    canvas.Pen.Color = clGreen;
    TRotateableMetafile picture = Picture(90);
    picture.Highlight = true;
    picture.HighlightWidth = 2;
    picture.HighlightColor = clRed;
    picture.Draw(canvas, Bounds(10, 20, 24, 48));
    const auto moves = canvas.Only(TCanvasOp::MoveTo);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves[0].Device(0), (TPoint{26, 20}));
    const auto lines = canvas.Only(TCanvasOp::LineTo);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].Pen.Color, clRed);
    EXPECT_EQ(lines[0].Pen.Width, 2);
    EXPECT_EQ(canvas.Pen.Color, clGreen);
    EXPECT_EQ(canvas.Origin(), (TPoint{0, 0}));

    TRecordingCanvas empty;
    TRotateableMetafile().Draw(empty, Bounds(0, 0, 10, 10));
    EXPECT_TRUE(empty.Records.empty());
}

} // namespace
