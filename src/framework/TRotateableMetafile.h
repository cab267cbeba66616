#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/TGraphics.h"

class TCanvas;

// The element pictures: vector records played through the canvas, turned in quarter turns,
// mirrored and highlighted by rewriting the record coordinates with an integer matrix.

enum TPictureOp : std::uint8_t {
    poMoveTo,     // P1
    poLineTo,     // P1
    poPolyline,   // Points
    poPolygon,    // Points
    poRectangle,  // Box (right and bottom exclusive, as the canvas takes it)
    poEllipse,    // Box
    poArc,        // Box, start ray point P1, end ray point P2 (counter-clockwise)
    poPie,        // as poArc
    poText,       // reference point P1 (top-left corner of the text), Text
    poPen,        // Color, Width, PenStyle
    poBrush,      // Color, BrushStyle
    poFont,       // Text (face name), FontHeight, Orientation and Escapement in tenths of a degree
    poRoundRect,  // Box: played as a plain rectangle and never turned, like the angle arc
};

struct TPictureRecord {
    TPictureOp Op = poMoveTo;
    TPoint P1;
    TPoint P2;
    TRect Box;
    std::vector<TPoint> Points;
    std::string Text;
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle PenStyle = psSolid;
    TBrushStyle BrushStyle = bsSolid;
    int FontHeight = -11;
    int Orientation = 0;
    int Escapement = 0;

    friend bool operator==(const TPictureRecord&, const TPictureRecord&) = default;
};

// Helpers for the kinds' picture tables.
TPictureRecord PicMoveTo(int x, int y);
TPictureRecord PicLineTo(int x, int y);
TPictureRecord PicPolyline(std::vector<TPoint> points);
TPictureRecord PicPolygon(std::vector<TPoint> points);
TPictureRecord PicRectangle(int x1, int y1, int x2, int y2);
TPictureRecord PicEllipse(int x1, int y1, int x2, int y2);
TPictureRecord PicArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
TPictureRecord PicPie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
TPictureRecord PicText(int x, int y, std::string text);
TPictureRecord PicPen(TColor color, int width = 1, TPenStyle style = psSolid);
TPictureRecord PicBrush(TColor color, TBrushStyle style = bsSolid);
TPictureRecord PicFont(int height, std::string name = "Sans", int orientation = 0);

// A picture as the kinds declare it: its size in pixels and its records.
struct TPictureData {
    int Width = 0;
    int Height = 0;
    std::vector<TPictureRecord> Records;
    // Pixels per inch of the device the picture was made for; pen widths scale from it.
    int PixelsPerInch = ScreenPixelsPerInch;
};

// A point (x, y) maps to (x*m0 + y*m2 + m4, x*m1 + y*m3 + m5).
struct TTransform {
    int m[6] = {1, 0, 0, 1, 0, 0};
    friend bool operator==(const TTransform&, const TTransform&) = default;
};

// k quarter turns clockwise on the screen (k = angle div 90, reduced to 0..3), then x times
// xs and y times ys.
TTransform MakeTransform(int angle, int xs, int ys);
TPoint TransformPoint(TPoint point, const TTransform& matrix);
struct TSmallPoint {
    std::int16_t x = 0;
    std::int16_t y = 0;
    friend bool operator==(const TSmallPoint&, const TSmallPoint&) = default;
};
TSmallPoint TransformPoint(TSmallPoint point, const TTransform& matrix);
// Maps both corners and puts them in order again.
TRect TransformRect(const TRect& rect, const TTransform& matrix);

// An angle as a quarter turn: 0, 90, 180 or 270 (450 -> 90, -90 -> 270, 45 -> 0).
int NormalizeAngle(int angle);

class TRotateableMetafile {
public:
    TRotateableMetafile() = default;
    explicit TRotateableMetafile(const TPictureData* data) : Data(data) {}

    bool Empty() const { return !Data || Data->Records.empty(); }
    int Width() const { return Data ? Data->Width : 0; }
    int Height() const { return Data ? Data->Height : 0; }
    const TPictureData* GetData() const { return Data; }
    void SetData(const TPictureData* data) { Data = data; }

    // Draws into rect (the picture's box on the canvas).
    void Draw(TCanvas& canvas, const TRect& rect) const;
    // The records as Draw plays them on a canvas of that resolution, box at the origin.
    std::vector<TPictureRecord> PlayedRecords(int canvasPixelsPerInch = ScreenPixelsPerInch) const;
    // True when Draw goes through the rewriting.
    bool Rewrites() const { return Angle != 0 || XFlip || YFlip || Highlight; }

    int Angle = 0;
    bool XFlip = false;
    bool YFlip = false;
    bool Highlight = false;
    int HighlightWidth = 1;
    TColor HighlightColor = clBlack;

private:
    TPictureRecord Rewrite(const TPictureRecord& record, const TTransform& matrix, int canvasPpi) const;
    TPoint RewriteOffset(const TTransform& matrix) const;

    const TPictureData* Data = nullptr;
};
