#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "viewer/TGraphState.h"

// The graph as drawing primitives in pixels, for the window's picture and for a printer page.
// The Qt side only paints them, so every position can be checked without a display.

struct TGraphPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TGraphPoint&) const = default;
};

// Colour numbers as the class library's, 0x00BBGGRR.
constexpr std::uint32_t clBlack = 0x000000;
constexpr std::uint32_t clRed = 0x0000FF;
constexpr std::uint32_t clGreen = 0x008000;
constexpr std::uint32_t clNavy = 0x800000;
constexpr std::uint32_t clWhite = 0xFFFFFF;

enum class TGraphPen { Solid, Dot };
enum class TGraphFont { Normal, Caption };
enum class TGraphRole { Curve, VerticalGrid, HorizontalGrid, Label, Zero, Axis, Arrow, Title, Caption };

// A polyline of two or more points.
struct TGraphLine {
    TGraphRole Role = TGraphRole::Curve;
    std::vector<TGraphPoint> Points;
    std::uint32_t Colour = clBlack;
    TGraphPen Pen = TGraphPen::Solid;
    int Curve = -1;
    int Width = 1; // the pen's, in pixels
};

// A text whose box has its top left corner at At; the box is filled white under the text.
struct TGraphText {
    TGraphRole Role = TGraphRole::Label;
    TGraphPoint At;
    std::string Text;
    std::uint32_t Colour = clBlack;
    TGraphFont Font = TGraphFont::Normal;
};

using TGraphPrimitive = std::variant<TGraphLine, TGraphText>;

// The width in pixels of a text in a font, as the painting side measures it.
using TTextWidth = std::function<int(const std::string& text, TGraphFont font)>;
// The height of a text box in a font; none: the 12 pixels the label places allow for.
using TTextHeight = std::function<int(TGraphFont font)>;

// Asked between blocks of curves: true ends the layout early (a picture nobody waits for).
using TCancelled = std::function<bool()>;

// Grid loops stop after this many lines each, whatever the step.
constexpr int MaxGridLines = 10000;

struct TGraphLayout {
    int Width = 0; // the picture or the page
    int Height = 0;
    // The plot: W div 10, 0, W, H on screen; 240, 140, R, B on a page.
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    float XScale = 0; // pixels per unit
    float YScale = 0;
    int XOrigin = 0;
    int YOrigin = 0;
    int AX = 0; // the column of the Y axis
    int AY = 0; // the row of the X axis, value 0
    float XMin = 0;
    float YMax = 0;
    // False when the picture is too small for a scale; nothing is drawn then.
    bool Scaled = false;
    std::vector<TGraphPrimitive> Primitives;
};

// The window's picture of width × height pixels: every curve in its colour, then grid, labels,
// axes and titles once over them all (drawing them after each curve, as one could, ends in the
// same picture). No curves, no drawing.
// Scale labels stand next to their lines and axes, measured in the font they are drawn in: no
// two touch, none leaves the picture, and Y labels too wide for the form's margin widen it.
TGraphLayout LayoutScreen(const TGraphState& graph, int width, int height, const TTextWidth& textWidth,
                          const TTextHeight& textHeight = {}, const TCancelled& cancelled = {});

// A printer page of the given size in printer pixels, all in the printer's black, with the
// caption text centred below the plot in the caption font; without curves only the caption.
// The grid and its labels stay inside the plot; the grid's dotted pen is a tenth of a
// millimetre at the printer's resolution, curves and axes four tenths.
TGraphLayout LayoutPage(const TGraphState& graph, int pageWidth, int pageHeight, bool landscape,
                        const std::string& caption, const TTextWidth& textWidth, const TTextHeight& textHeight = {},
                        int dotsPerInch = 600);

// The readout for the picture pixel (x, y) under the layout last drawn.
std::string CursorValues(const TGraphLayout& layout, int x, int y);
