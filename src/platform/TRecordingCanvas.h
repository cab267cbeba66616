#pragma once
#include "platform/TCanvas.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

enum class TCanvasOp {
    MoveTo,
    LineTo,
    Polyline,
    Polygon,
    Rectangle,
    Ellipse,
    Arc,
    Pie,
    TextOut,
    FillRect,
    FrameRect,
    FocusRect,
    SetPixel
};

// One drawing call with the tools in effect. Points are logical, as the caller gave them:
// MoveTo: the point; LineTo: from, to; Polyline, Polygon: the points; the box calls: the
// top-left and bottom-right corners in order; Arc, Pie: the two corners, then the start
// and the end ray points; TextOut and SetPixel: the point.
struct TCanvasRecord {
    TCanvasOp Op = TCanvasOp::MoveTo;
    std::vector<TPoint> Points;
    std::string Text;
    TColor Color = clNone;  // SetPixel
    TPen Pen;
    TBrush Brush;
    TFont Font;
    int FontOrientation = 0;
    TPoint Origin;
    TRect Clip;  // device coordinates, TCanvas::NoClip() when there is none

    TRect Box() const;  // the box calls
    // A point moved to the device, where the host would have drawn it.
    TPoint Device(std::size_t index) const { return Points.at(index) + Origin; }
};

// A canvas that only remembers, for tests of drawing code without pixels. Text is measured
// by a fixed metric: CharWidth per character (not per byte), LineHeight for any text, the
// empty one too. Pixel reads back what SetPixel wrote and Background elsewhere; the figures
// are not rasterised.
class TRecordingCanvas : public TCanvas {
public:
    std::vector<TCanvasRecord> Records;
    int CharWidth = 6;
    int LineHeight = 13;
    TColor Background = clWhite;

    void Clear();
    std::vector<TCanvasRecord> Only(TCanvasOp op) const;

protected:
    void DoMoveTo(TPoint p) override;
    void DoLine(TPoint from, TPoint to) override;
    void DoPolyline(std::span<const TPoint> points) override;
    void DoPolygon(std::span<const TPoint> points) override;
    void DoRectangle(const TRect& box) override;
    void DoEllipse(const TRect& box) override;
    void DoArc(const TRect& box, TPoint start, TPoint end) override;
    void DoPie(const TRect& box, TPoint start, TPoint end) override;
    void DoTextOut(TPoint at, const std::string& text) override;
    TSize DoTextExtent(const std::string& text) const override;
    void DoFillRect(const TRect& r) override;
    void DoFrameRect(const TRect& r) override;
    void DoFocusRect(const TRect& r) override;
    TColor DoGetPixel(TPoint p) const override;
    void DoSetPixel(TPoint p, TColor color) override;

private:
    TCanvasRecord& Add(TCanvasOp op, std::vector<TPoint> points);
    std::map<std::pair<int, int>, TColor> WrittenPixels;  // device coordinates
};
