/*
 * Tests a recording canvas that stores each drawing call as a record holding its operation, its
 * points and the pen, brush and font in effect. It also tests the graphics helpers: colour
 * packing, font-size conversion, MulDiv rounding and half-open rectangles. Calls take logical
 * coordinates shifted by a movable origin, while records keep the clip in device coordinates.
 * SaveState and RestoreState bring back origin, clip, pen position and font orientation. Pixel
 * reads honour the clip and the background colour, and text extents count characters at a fixed
 * cell size.
 */
#include "platform/TGraphics.h"
#include "platform/TRecordingCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TPoints = std::vector<TPoint>;

TEST(RecordingCanvas, EveryCallWithItsArgumentsAndTheToolsInEffect)
{
    TRecordingCanvas canvas;
    // Pen fields in order: colour, width, style, mode.
    canvas.Pen = {clBlue, 2, psDot, pmXor};
    canvas.MoveTo(99, 50);
    canvas.LineTo(128, 50);
    // Changing the mode between calls shows that each record keeps the pen as it was at its own
    // call.
    canvas.Pen.Mode = pmCopy;
    canvas.LineTo(128, 90);
    canvas.Brush = {clRed, bsClear};
    canvas.Rectangle(10, 20, 0, 5);  // corners either way round
    canvas.Polygon({{0, 0}, {10, 0}, {5, 8}});
    canvas.Polyline({{1, 1}});       // one point draws nothing
    canvas.Arc(0, 0, 20, 10, 20, 5, 0, 5);
    canvas.Font.Style = fsBold;
    canvas.TextOut(3, 4, "Дисплей");
    canvas.TextOut(3, 4, "");        // nothing to draw
    canvas.SetPixel(7, 8, clGreen);

    const std::vector<TCanvasRecord>& r = canvas.Records;
    // Ten calls leave eight records: a single-point polyline and empty text produce none, while
    // MoveTo is recorded.
    ASSERT_EQ(r.size(), 8u);
    const TCanvasOp ops[] = {TCanvasOp::MoveTo,  TCanvasOp::LineTo,  TCanvasOp::LineTo,
                             TCanvasOp::Rectangle, TCanvasOp::Polygon, TCanvasOp::Arc,
                             TCanvasOp::TextOut, TCanvasOp::SetPixel};
    for (std::size_t i = 0; i < r.size(); ++i)
        EXPECT_EQ(r[i].Op, ops[i]) << i;
    // A LineTo record holds both its start, the previous pen position, and its end.
    EXPECT_EQ(r[1].Points, (TPoints{{99, 50}, {128, 50}}));
    EXPECT_EQ(r[1].Pen, (TPen{clBlue, 2, psDot, pmXor}));
    EXPECT_EQ(r[2].Points, (TPoints{{128, 50}, {128, 90}}));
    EXPECT_EQ(r[2].Pen.Mode, pmCopy);
    // Box normalises the reversed corners (10, 20, 0, 5) to (0, 5, 10, 20).
    EXPECT_EQ(r[3].Box(), (TRect{0, 5, 10, 20}));
    EXPECT_EQ(r[3].Brush, (TBrush{clRed, bsClear}));
    EXPECT_EQ(r[4].Points, (TPoints{{0, 0}, {10, 0}, {5, 8}}));
    // An Arc record keeps the two bounding corners followed by the start and end points of the
    // rays.
    EXPECT_EQ(r[5].Points, (TPoints{{0, 0}, {20, 10}, {20, 5}, {0, 5}}));
    EXPECT_EQ(r[6].Text, "Дисплей");
    EXPECT_EQ(r[6].Font.Style, fsBold);
    EXPECT_EQ(r[6].Points, (TPoints{{3, 4}}));
    EXPECT_EQ(r[7].Color, clGreen);
    EXPECT_EQ(canvas.PenPos(), (TPoint{128, 90}));  // only MoveTo and LineTo move the pen
}

TEST(RecordingCanvas, TextKeepsItsOrientationAndStatesRestoreIt)
{
    TRecordingCanvas canvas;
    const TCanvasState plain = canvas.SaveState();
    canvas.FontOrientation = -900;
    canvas.TextOut(3, 4, "R");
    // Restoring the state saved before the change brings the orientation back to 0 for the next
    // text.
    canvas.RestoreState(plain);
    canvas.TextOut(3, 4, "R");
    ASSERT_EQ(canvas.Records.size(), 2u);
    EXPECT_EQ(canvas.Records[0].FontOrientation, -900);
    EXPECT_EQ(canvas.Records[1].FontOrientation, 0);
}

TEST(RecordingCanvas, OriginAndClipAsAChildPaintsInItsOwnCoordinates)
{
    TRecordingCanvas canvas;
    EXPECT_FALSE(canvas.HasClip());
    canvas.SetClipRect({0, 0, 300, 200});
    const TCanvasState outer = canvas.SaveState();

    canvas.MoveOrigin(100, 50);
    canvas.IntersectClipRect({0, 0, 250, 40});  // device 100..350 x 50..90, cut at 300
    EXPECT_EQ(canvas.DeviceClipRect(), (TRect{100, 50, 300, 90}));
    // The logical clip is the device clip minus the origin: (100−100, 50−50, 300−100, 90−50) = (0,
    // 0, 200, 40).
    EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 200, 40}));
    // MoveOrigin adds to the current origin, which becomes (80, 55).
    canvas.MoveOrigin(-20, 5);
    // (100−80, 50−55, 300−80, 90−55) = (20, −5, 220, 35).
    EXPECT_EQ(canvas.ClipRect(), (TRect{20, -5, 220, 35}));
    canvas.LineTo(1, 2);
    // Device(1) is the line's end point, (1, 2) + (80, 55) = (81, 57). The record's clip stays in
    // device coordinates.
    EXPECT_EQ(canvas.Records.back().Device(1), (TPoint{81, 57}));
    EXPECT_EQ(canvas.Records.back().Clip, (TRect{100, 50, 300, 90}));

    // Intersecting with a disjoint rectangle leaves an empty clip rather than no clip.
    canvas.IntersectClipRect({500, 500, 600, 600});
    EXPECT_TRUE(canvas.ClipRect().IsEmpty());

    canvas.RestoreState(outer);
    EXPECT_EQ(canvas.Origin(), (TPoint{0, 0}));
    EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 300, 200}));
    // The pen position saved with the state comes back too, undoing the LineTo.
    EXPECT_EQ(canvas.PenPos(), (TPoint{0, 0}));
    canvas.ResetClip();
    EXPECT_FALSE(canvas.HasClip());
}

TEST(RecordingCanvas, PixelsReadBackWhatWasWrittenInsideTheClip)
{
    TRecordingCanvas canvas;
    // Pixels that were never written read as this background colour inside the clip.
    canvas.Background = clSilver;
    canvas.SetClipRect({0, 0, 10, 10});
    canvas.SetPixel(2, 3, clRed);
    canvas.SetPixel(20, 3, clRed);  // clipped away
    canvas.MoveOrigin(1, 1);
    // Logical (1, 2) plus origin (1, 1) is device (2, 3), where red was written.
    EXPECT_EQ(canvas.Pixel(1, 2), clRed);  // the same device pixel
    EXPECT_EQ(canvas.Pixel(2, 3), clSilver);
    // Outside the clip a read gives clNone. After ResetClip the same pixel reads the background.
    EXPECT_EQ(canvas.Pixel(19, 2), clNone);  // outside the clip
    canvas.ResetClip();
    EXPECT_EQ(canvas.Pixel(19, 2), clSilver);
}

TEST(RecordingCanvas, TextExtentCountsCharactersNotBytes)
{
    TRecordingCanvas canvas;
    struct TCase {
        const char* Text;
        TSize Expected;
    };
    const TCase cases[] = {
        {"", {0, 13}},
        {"abc", {18, 13}},
        {"Узел: 12", {48, 13}},  // 8 characters in 13 bytes
        {"Ω≈", {12, 13}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(canvas.TextExtent(c.Text), c.Expected) << c.Text;
    // With a 7×16 cell, the seven-character word is 7 · 7 = 49 wide and 16 high.
    canvas.CharWidth = 7;
    canvas.LineHeight = 16;
    EXPECT_EQ(canvas.TextWidth("Дисплей"), 49);
    EXPECT_EQ(canvas.TextHeight("Дисплей"), 16);
}

TEST(Graphics, ColoursAndFontSizesInTheStoredUnits)
{
    // Red sits in the low byte, so pure red packs to 255 and pure blue to 255 in the top colour
    // byte.
    EXPECT_EQ(clRed, 255);
    EXPECT_EQ(RGBColor(255, 0, 0), clRed);
    EXPECT_EQ(RGBColor(0, 0, 255), clBlue);
    EXPECT_EQ(GetGValue(RGBColor(1, 2, 3)), 2);
    EXPECT_EQ(GetBValue(clBlue), 255);

    // points * 96 / 72 rounded, and back
    struct TCase {
        int Points;
        int Height;
    };
    // For example, 8 pt · 96/72 = 10.67 rounds to 11, stored as −11; 10 pt gives 13.33, stored as
    // −13. Size() maps each back to the same points.
    for (const TCase c : {TCase{8, -11}, TCase{10, -13}, TCase{12, -16}, TCase{9, -12}}) {
        TFont font;
        font.SetSize(c.Points);
        EXPECT_EQ(font.Height, c.Height) << c.Points;
        EXPECT_EQ(font.Size(), c.Points) << c.Points;
    }
    TFont cell;
    cell.Height = 13;  // positive: a cell height, which reads as a negative size
    // 13 · 72/96 = 9.75, which rounds to 10 with the sign flipped.
    EXPECT_EQ(cell.Size(), -10);
    // MulDiv rounds halves away from zero: −3/2 = −1.5 becomes −2. It rounds to nearest otherwise:
    // 5/3 = 1.67 becomes 2.
    EXPECT_EQ(MulDiv(-3, 1, 2), -2);
    EXPECT_EQ(MulDiv(3, 1, -2), -2);
    EXPECT_EQ(MulDiv(5, 1, 3), 2);
}

TEST(Graphics, RectanglesAreHalfOpen)
{
    const TRect r{0, 0, 10, 10};
    // The right and bottom edges are outside: (9, 9) is in, (10, 5) is out.
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_TRUE(r.Contains({9, 9}));
    EXPECT_FALSE(r.Contains({10, 5}));
    // Bounds takes left, top, width and height.
    EXPECT_EQ(Bounds(5, 6, 10, 20), (TRect{5, 6, 15, 26}));
    // Rectangles that only share an edge intersect to the default empty rectangle.
    EXPECT_EQ(IntersectRect({0, 0, 10, 10}, {10, 0, 20, 10}), TRect{});  // touching edges
    EXPECT_EQ(IntersectRect({0, 0, 10, 10}, {5, -5, 20, 5}), (TRect{5, 0, 10, 5}));
    EXPECT_TRUE((TRect{5, 5, 5, 9}).IsEmpty());
}

}  // namespace
