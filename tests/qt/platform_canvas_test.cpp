/*
 * Drives TQtCanvas over a QPainter onto small QImages and compares pixels, to pin down the canvas
 * rules. Rectangles stop before their right and bottom edges and lines leave out their last point.
 * Pen styles count from the start, and raster pen modes combine pen and pixel bitwise, for fills
 * too. Origin and clip place drawing, arcs follow the rays of their points, and text sits with its
 * box's top-left at the point, turned or not. Each test makes an image, draws through Draw, whose
 * painter ends when the call returns, and reads pixels back through PixelOf.
 */
#include "platform/qt/TQtCanvas.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

// Alpha is dropped, so a pixel compares directly with the canvas colour constants.
TColor PixelOf(const QImage& image, int x, int y)
{
    const QRgb rgb = image.pixel(x, y);
    return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

QImage WhiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void Draw(QImage& image, const std::function<void(TCanvas&)>& draw)
{
    // The painter lives only for this call, so its destructor finishes painting before the caller
    // reads the image.
    QPainter painter(&image);
    TQtCanvas canvas(painter);
    draw(canvas);
}

// Which pixels of the image differ from white, as rows of '#' and '.'.
std::string Picture(const QImage& image, int width, int height)
{
    std::string s;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            s += PixelOf(image, x, y) == clWhite ? '.' : '#';
        s += '\n';
    }
    return s;
}

class QtCanvas : public ::testing::Test {
protected:
    // The suite needs a QApplication made by the test runner and fails at once without one.
    static void SetUpTestSuite() { ASSERT_NE(qApp, nullptr); }
};

TEST_F(QtCanvas, RectangleCoversThePixelsBeforeItsRightAndBottom)
{
    QImage image = WhiteImage(12, 12);
    Draw(image, [](TCanvas& c) {
        c.Pen.Color = clBlue;
        c.Brush.Color = clRed;
        c.Rectangle(10, 10, 0, 0);  // corners in any order
    });
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // Rectangle(10, 10, 0, 0) covers 0..9 in both directions: the pen draws its one-pixel
            // border on the outermost covered pixels, the brush fills everything inside.
            const bool inside = x < 10 && y < 10;
            const bool border = inside && (x == 0 || y == 0 || x == 9 || y == 9);
            const TColor expected = border ? clBlue : inside ? clRed : clWhite;
            ASSERT_EQ(PixelOf(image, x, y), expected) << x << "," << y;
        }
}

TEST_F(QtCanvas, BoxesWithoutPenOrBrushAndTheFrames)
{
    QImage image = WhiteImage(12, 8);
    Draw(image, [](TCanvas& c) {
        c.Pen.Style = psClear;
        c.Brush.Color = clBlack;
        c.Rectangle(0, 0, 3, 3);  // brush only: all of it
        c.Pen.Style = psSolid;
        c.Brush.Style = bsClear;
        c.Rectangle(4, 0, 8, 4);  // outline only
        c.Brush = {clBlack, bsSolid};
        // FrameRect outlines 9..11 x 0..2 in the brush colour, and FillRect fills 0..1 x 5..6 with
        // it.
        c.FrameRect({9, 0, 12, 3});
        c.FillRect({0, 5, 2, 7});
        c.Rectangle(4, 5, 5, 8);  // one pixel wide
    });
    // With the pen clear the brush still covers all of 0..2 x 0..2. The outline of 4..8 x 0..4
    // runs along columns 4 and 7 and rows 0 and 3.
    EXPECT_EQ(Picture(image, 12, 8), "###.####.###\n"
                                     "###.#..#.#.#\n"
                                     "###.#..#.###\n"
                                     "....####....\n"
                                     "............\n"
                                     "##..#.......\n"
                                     "##..#.......\n"
                                     "....#.......\n");
}

TEST_F(QtCanvas, StyledThinLinesCountTheirPixelsFromTheStart)
{
    QImage image = WhiteImage(14, 4);
    Draw(image, [](TCanvas& c) {
        c.Pen.Style = psDot;  // 3 on, 3 off
        c.MoveTo(13, 0);
        c.LineTo(0, 0);
        c.Pen.Style = psClear;
        c.LineTo(13, 2);
    });
    // The dots start at the MoveTo point 13: 13..11 on, 10..8 off, 7..5 on, 4..2 off, 1 on. Pixel
    // 0 is the left-out end, and the clear-pen line to (13, 2) leaves nothing.
    EXPECT_EQ(Picture(image, 14, 4), ".#...###...###\n"
                                     "..............\n"
                                     "..............\n"
                                     "..............\n");
}

TEST_F(QtCanvas, LinesLeaveOutTheirLastPointEitherWay)
{
    QImage image = WhiteImage(12, 8);
    Draw(image, [](TCanvas& c) {
        c.MoveTo(1, 0);
        c.LineTo(5, 0);
        c.MoveTo(10, 1);
        c.LineTo(6, 1);  // leftwards: 10 down to 7
        // Only the final point (1, 6) is left out. The corners (4, 3) and (4, 6) are drawn, as the
        // first point of the next segment.
        c.Polyline({{1, 3}, {4, 3}, {4, 6}, {1, 6}});
    });
    EXPECT_EQ(Picture(image, 12, 8), ".####.......\n"
                                     ".......####.\n"
                                     "............\n"
                                     ".####.......\n"
                                     "....#.......\n"
                                     "....#.......\n"
                                     "..###.......\n"
                                     "............\n");
}

// A striped background, so that combining pen modes show what they did to each pixel.
QImage Pattern(int width, int height)
{
    // The channels vary in different ways along x, along y and along both, so the background holds
    // many distinct colours for the modes to act on.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 37 % 256, y * 53 % 256, (x * y) % 256));
    return image;
}

TEST_F(QtCanvas, XorAndNotDrawingsTwiceRestoreTheImageExactly)
{
    // Each drawing uses only self-inverse combinations, so a second identical drawing must restore
    // every pixel. The first check shows the drawing changed something at all.
    const std::function<void(TCanvas&)> drawings[] = {
        [](TCanvas& c) {  // the wire preview: three joined segments
            c.Pen = {clWhite, 1, psSolid, pmXor};
            c.MoveTo(9, 10);
            c.LineTo(28, 10);
            c.LineTo(28, 30);
            c.LineTo(40, 30);
        },
        [](TCanvas& c) {
            c.Pen = {clRed, 1, psSolid, pmXor};
            c.MoveTo(3, 37);
            c.LineTo(45, 2);
            c.Polyline({{5, 5}, {30, 5}, {30, 20}, {5, 20}, {5, 6}});
        },
        [](TCanvas& c) {
            // With pmNot the pen and brush colours play no part: every pixel under the dotted
            // outline or the fill is inverted, and the ellipse inverts again where it overlaps.
            c.Pen = {clBlack, 1, psDot, pmNot};
            c.Brush = {clBlue, bsSolid};
            c.Rectangle(2, 2, 44, 35);
            c.Ellipse(10, 10, 30, 25);
        },
        [](TCanvas& c) { c.DrawFocusRect({3, 4, 41, 33}); },
    };
    for (std::size_t i = 0; i < std::size(drawings); ++i) {
        // Each drawing gets a fresh background, so one case cannot spill into the next.
        const QImage original = Pattern(48, 40);
        QImage image = original;
        Draw(image, drawings[i]);
        EXPECT_NE(image, original) << i;
        Draw(image, drawings[i]);
        EXPECT_EQ(image, original) << i;
    }
}

TEST_F(QtCanvas, XorOutlineMeetsEveryPixelOnce)
{
    QImage image = WhiteImage(8, 6);
    Draw(image, [](TCanvas& c) {
        c.Pen = {clWhite, 1, psSolid, pmXor};
        c.Brush.Style = bsClear;
        // In xor mode a corner met by two sides would flip back to white. The picture requires
        // every pixel of the outline of 1..6 x 1..4 to turn dark, so each is met once.
        c.Rectangle(1, 1, 7, 5);
    });
    EXPECT_EQ(Picture(image, 8, 6), "........\n"
                                    ".######.\n"
                                    ".#....#.\n"
                                    ".#....#.\n"
                                    ".######.\n"
                                    "........\n");
}

TEST_F(QtCanvas, PenModesCombinePenAndPixelAsTheRasterOperations)
{
    // P = (0F, F0, 33) on D = (5A, A5, C3), worked out bit by bit per channel.
    const TColor pen = RGBColor(0x0F, 0xF0, 0x33);
    const TColor below = RGBColor(0x5A, 0xA5, 0xC3);
    struct TCase {
        TPenMode Mode;
        TColor Expected;
    };
    // For example pmMergePenNot is P or not D, which for red gives 0F or A5 = AF. pmMaskNotPen is
    // not P and D, which for red gives F0 and 5A = 50. pmXor gives 0F xor 5A = 55.
    const TCase cases[] = {
        {pmBlack, RGBColor(0x00, 0x00, 0x00)},       {pmWhite, RGBColor(0xFF, 0xFF, 0xFF)},
        {pmNop, RGBColor(0x5A, 0xA5, 0xC3)},         {pmNot, RGBColor(0xA5, 0x5A, 0x3C)},
        {pmCopy, RGBColor(0x0F, 0xF0, 0x33)},        {pmNotCopy, RGBColor(0xF0, 0x0F, 0xCC)},
        {pmMergePenNot, RGBColor(0xAF, 0xFA, 0x3F)}, {pmMaskPenNot, RGBColor(0x05, 0x50, 0x30)},
        {pmMergeNotPen, RGBColor(0xFA, 0xAF, 0xCF)}, {pmMaskNotPen, RGBColor(0x50, 0x05, 0xC0)},
        {pmMerge, RGBColor(0x5F, 0xF5, 0xF3)},       {pmNotMerge, RGBColor(0xA0, 0x0A, 0x0C)},
        {pmMask, RGBColor(0x0A, 0xA0, 0x03)},        {pmNotMask, RGBColor(0xF5, 0x5F, 0xFC)},
        {pmXor, RGBColor(0x55, 0x55, 0xF0)},         {pmNotXor, RGBColor(0xAA, 0xAA, 0x0F)},
    };
    for (const TCase& c : cases) {
        QImage image(6, 5, QImage::Format_RGB32);
        // The fill equals D, so row 0, which nothing touches, must keep it.
        image.fill(qRgb(0x5A, 0xA5, 0xC3));
        Draw(image, [&](TCanvas& canvas) {
            canvas.Pen = {pen, 1, psSolid, c.Mode};
            canvas.MoveTo(0, 1);
            // The line ends past the image at x 6, so pixel 3 of row 1 lies inside it whatever
            // happens to the left-out end.
            canvas.LineTo(6, 1);
            canvas.Brush.Color = pen;
            canvas.Rectangle(0, 2, 6, 5);  // the fill of a figure combines the same way
        });
        EXPECT_EQ(PixelOf(image, 3, 1), c.Expected) << "mode " << c.Mode;
        // The rectangle covers rows 2..4: row 2 is its pen outline and row 3 its brush fill, and
        // both must combine like the line.
        EXPECT_EQ(PixelOf(image, 3, 2), c.Expected) << "mode " << c.Mode;
        EXPECT_EQ(PixelOf(image, 3, 3), c.Expected) << "mode " << c.Mode;
        EXPECT_EQ(PixelOf(image, 3, 0), below) << "mode " << c.Mode;
    }
}

TEST_F(QtCanvas, OriginAndClipPlaceAChildsDrawing)
{
    QImage image = WhiteImage(30, 20);
    Draw(image, [](TCanvas& c) {
        // SetOrigin shifts canvas coordinates to device (20, 10), and the clip is given in shifted
        // coordinates, so it covers device 20..24 x 10..12.
        c.SetOrigin({20, 10});
        c.IntersectClipRect({0, 0, 5, 3});
        c.Brush.Color = clBlack;
        c.Pen.Style = psClear;
        c.Rectangle(-2, -2, 8, 8);  // cut to device 20..24 x 10..12
        // SetPixel goes through the same origin: canvas (1, 1) is device (21, 11), inside the
        // clip.
        c.SetPixel(1, 1, clRed);
    });
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool inClip = x >= 20 && x < 25 && y >= 10 && y < 13;
            const TColor expected = (x == 21 && y == 11) ? clRed : inClip ? clBlack : clWhite;
            ASSERT_EQ(PixelOf(image, x, y), expected) << x << "," << y;
        }
}

TEST_F(QtCanvas, PixelsReadAndWrittenThroughTheOrigin)
{
    QImage image = WhiteImage(20, 20);
    QPainter painter(&image);
    painter.translate(2, 3);  // whatever the painter had is the canvas's device
    {
        TQtCanvas canvas(painter);
        // Canvas (3, 4), with origin (10, 10) and the painter's own shift (2, 3), lands on image
        // pixel (15, 17).
        canvas.SetOrigin({10, 10});
        canvas.SetPixel(3, 4, clGreen);
        EXPECT_EQ(canvas.Pixel(3, 4), clGreen);
        EXPECT_EQ(canvas.Pixel(4, 4), clWhite);
        // Canvas (20, 20) is image (32, 33), off the 20 x 20 image, so Pixel reports clNone.
        EXPECT_EQ(canvas.Pixel(20, 20), clNone);  // off the image
        // A clip of 0..1 x 0..1 leaves out (3, 4), so Pixel reports clNone there even though the
        // pixel was written.
        canvas.SetClipRect({0, 0, 2, 2});
        EXPECT_EQ(canvas.Pixel(3, 4), clNone);  // outside the clip
    }
    // Once the canvas is gone, the painter's transform and clipping are as they were before it, so
    // the canvas's origin and clip last only as long as the canvas.
    EXPECT_EQ(painter.transform(), QTransform::fromTranslate(2, 3));
    EXPECT_FALSE(painter.hasClipping());
    // The painter must end before the image is read.
    painter.end();
    EXPECT_EQ(PixelOf(image, 15, 17), clGreen);
}

TEST_F(QtCanvas, ArcRunsCounterClockwiseBetweenTheRaysOfItsPoints)
{
    struct TCase {
        TPoint Start;
        TPoint End;
        double From;  // degrees on the screen the drawn pixels must stay within
        double To;
    };
    // Circle of radius 20 about (20, 20); rays to 3 and 12 o'clock, 45 and 135 degrees.
    const TCase cases[] = {
        {{40, 20}, {20, 0}, 0, 90},
        {{20, 0}, {0, 0}, 90, 135},
        {{47, -7}, {20, 0}, 45, 90},  // a ray point outside the circle
    };
    for (const TCase& c : cases) {
        QImage image = WhiteImage(41, 41);
        Draw(image, [&](TCanvas& canvas) {
            // The box 0..40 is the circle about (20, 20), and the two points only give the
            // directions of the rays from that centre.
            canvas.Arc(0, 0, 41, 41, c.Start.x, c.Start.y, c.End.x, c.End.y);
        });
        double smallest = 360;
        double largest = -360;
        for (int y = 0; y < 41; ++y)
            for (int x = 0; x < 41; ++x)
                if (PixelOf(image, x, y) != clWhite) {
                    // y is flipped so that angles run counter-clockwise on the screen: a pixel
                    // straight above the centre is at 90 degrees.
                    const double a = std::atan2(20.0 - y, x - 20.0) * 180 / 3.14159265358979;
                    smallest = std::min(smallest, a);
                    largest = std::max(largest, a);
                }
        // 3.5 degrees of slack allow for the stroke's own pixels at both ends of the arc.
        EXPECT_NEAR(smallest, c.From, 3.5) << c.From;
        EXPECT_NEAR(largest, c.To, 3.5) << c.To;
    }
}

TEST_F(QtCanvas, ArcOfAFlatEllipseStartsWhereTheRayCrossesIt)
{
    // Ellipse 81 x 21 about (40, 10): the ray at 45 degrees crosses it near (49.7, 0.3), far
    // from the point at parameter 45 degrees, (68.3, 2.9).
    QImage image = WhiteImage(81, 21);
    // Start point (50, 0) lies on the 45 degree ray from the centre (40, 10), and end point (40,
    // 0) straight above it. The arc must cover only the top stretch from x about 50 back to 40,
    // never reaching the parametric point near x 68.
    Draw(image, [](TCanvas& c) { c.Arc(0, 0, 81, 21, 50, 0, 40, 0); });
    bool nearCrossing = false;
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 81; ++x)
            if (PixelOf(image, x, y) != clWhite) {
                EXPECT_LE(x, 52) << x << "," << y;
                EXPECT_GE(x, 39) << x << "," << y;
                // At least one pixel must sit by the ray's crossing, so the arc does not merely
                // begin somewhere nearer the top.
                nearCrossing = nearCrossing || (x >= 48 && x <= 51);
            }
    EXPECT_TRUE(nearCrossing);
}

TEST_F(QtCanvas, TextHasItsTopLeftAtThePointAndFitsItsExtent)
{
    QImage image = WhiteImage(120, 40);
    TSize extent;
    Draw(image, [&](TCanvas& c) {
        c.Font.SetSize(10);
        // With a clear brush only the letters are drawn, so every inked pixel must fall inside the
        // TextExtent box with its top-left at (10, 12).
        c.Brush.Style = bsClear;
        extent = c.TextExtent("Дисплей");
        c.TextOut(10, 12, "Дисплей");
    });
    ASSERT_GT(extent.cx, 20);
    ASSERT_GE(extent.cy, 13);  // a 10 point font is 13 pixels high
    int inked = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            if (PixelOf(image, x, y) != clWhite) {
                ++inked;
                EXPECT_TRUE(x >= 10 && x < 10 + extent.cx && y >= 12 && y < 12 + extent.cy)
                    << x << "," << y;
            }
    EXPECT_GT(inked, 20);

    QImage filled = WhiteImage(120, 40);
    Draw(filled, [&](TCanvas& c) {
        c.Font.SetSize(10);
        c.Brush.Color = clYellow;
        c.TextOut(10, 12, "Дисплей");
    });
    EXPECT_EQ(PixelOf(filled, 10, 12), clYellow);  // a solid brush fills the text box
    EXPECT_EQ(PixelOf(filled, 10 + extent.cx - 1, 12 + extent.cy - 1), clYellow);
    // The box ends just before 10 + cx, like a rectangle's right edge.
    EXPECT_EQ(PixelOf(filled, 10 + extent.cx, 12), clWhite);
}

TEST_F(QtCanvas, TurnedTextTurnsItsBoxAboutItsTopLeftCorner)
{
    // The filled box of a text of blanks, drawn plain in a 60 x 30 image, then turned in a
    // turned image from the turned corner: the two must be the same pixels turned.
    struct Case {
        // In tenths of a degree, as the quarter turn 900 and half turn -1800 show; a negative
        // value turns clockwise on the screen.
        int orientation;
        bool swapped;                    // the turned image is 30 x 60
        TPoint corner;                   // where the corner (20, 5) goes
        TPoint (*pixel)(int x, int y);   // where pixel (x, y) goes
    };
    // The corner is a point between pixels, so for -900 it turns with the full size, 30 - 5 = 25,
    // while a pixel, which covers one unit, turns with 29 - y. 900 and -2700 are the same quarter
    // turn and must give the same pixels.
    const Case cases[] = {
        {-900, true, {25, 20}, [](int x, int y) { return TPoint{29 - y, x}; }},
        {-1800, false, {40, 25}, [](int x, int y) { return TPoint{59 - x, 29 - y}; }},
        {900, true, {5, 40}, [](int x, int y) { return TPoint{y, 59 - x}; }},
        {-2700, true, {5, 40}, [](int x, int y) { return TPoint{y, 59 - x}; }},
    };
    auto box = [](TCanvas& c, TPoint at, int orientation) {
        c.Font.SetSize(10);
        c.Brush.Color = clYellow;
        c.FontOrientation = orientation;
        // Blanks ink nothing, so only the yellow box of the text shows.
        c.TextOut(at.x, at.y, "    ");
    };
    QImage plain = WhiteImage(60, 30);
    Draw(plain, [&](TCanvas& c) { box(c, {20, 5}, 0); });
    ASSERT_EQ(PixelOf(plain, 20, 5), clYellow);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        QImage turned = c.swapped ? WhiteImage(30, 60) : WhiteImage(60, 30);
        Draw(turned, [&](TCanvas& canvas) { box(canvas, c.corner, c.orientation); });
        int differing = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 60; ++x) {
                const TPoint p = c.pixel(x, y);
                // Every plain pixel, yellow or white, must equal its turned place, so the turned
                // box has the same size and lies at the turned corner.
                differing += PixelOf(plain, x, y) != PixelOf(turned, p.x, p.y);
            }
        EXPECT_EQ(differing, 0);
    }

    // Letters stay inside their turned box.
    QImage letters = WhiteImage(40, 120);
    TSize extent;
    Draw(letters, [&](TCanvas& c) {
        c.Font.SetSize(10);
        c.Brush.Style = bsClear;
        c.FontOrientation = -900;
        extent = c.TextExtent("Дисплей");
        c.TextOut(30, 10, "Дисплей");
    });
    int inked = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 40; ++x)
            if (PixelOf(letters, x, y) != clWhite) {
                ++inked;
                // Turned by -900, the box lies to the left of and below the point (30, 10): its
                // height cy runs leftwards and its width cx downwards.
                EXPECT_TRUE(x >= 30 - extent.cy && x < 30 && y >= 10 && y < 10 + extent.cx) << x << "," << y;
            }
    EXPECT_GT(inked, 20);
}

}  // namespace
