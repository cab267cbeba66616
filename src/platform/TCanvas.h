#pragma once
#include "platform/TGraphics.h"

#include <initializer_list>
#include <span>
#include <string>

// Everything that must be restored after painting one control or one picture.
struct TCanvasState {
    TPen Pen;
    TBrush Brush;
    TFont Font;
    TPoint PenPos;
    TPoint Origin;
    TRect Clip;  // device coordinates
    int FontOrientation = 0;
};

// The drawing surface that controls and pictures paint on, with the class library's rules:
// - Coordinates are logical; a logical point p lands on the device at p + Origin(), so a
//   child control paints in its own coordinates after MoveOrigin(child left, child top).
// - Rectangle, Ellipse, Arc, Pie, FillRect, FrameRect and DrawFocusRect take the bounding box
//   with exclusive right and bottom: Rectangle(0, 0, 10, 10) covers the pixels 0..9 in x and
//   y. The corners may come in either order. LineTo and Polyline leave out the last point,
//   so joined segments cover each pixel once and an XOR drawing done twice erases itself.
// - Pen mode applies to lines and to the fills of the closed figures; FillRect, FrameRect,
//   TextOut and pixels always copy. DrawFocusRect inverts a dotted frame whatever the pen.
// - TextOut puts the top-left corner of the text at (x, y); with a solid brush the text
//   box is filled with the brush colour first. With a FontOrientation the text and its
//   box are turned about that corner.
// - Arc(x1, y1, x2, y2, x3, y3, x4, y4) runs counter-clockwise on the screen, in the ellipse
//   bounded by the first two points, from its crossing with the ray from the centre through
//   (x3, y3) to its crossing with the ray through (x4, y4); equal rays give the whole ellipse.
//   Pie is the same arc closed to the centre and filled.
class TCanvas {
public:
    TPen Pen;
    TBrush Brush;
    TFont Font;
    // The angle of the text's baseline in tenths of a degree, counter-clockwise on the
    // screen, as the stored fonts give it (their escapement); the glyphs turn with it.
    int FontOrientation = 0;

    TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    virtual ~TCanvas() = default;

    TPoint PenPos() const { return CurrentPenPos; }
    void SetPenPos(TPoint p) { CurrentPenPos = p; }
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Polyline(std::span<const TPoint> points);
    void Polyline(std::initializer_list<TPoint> points);
    void Polygon(std::span<const TPoint> points);
    void Polygon(std::initializer_list<TPoint> points);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void Ellipse(int x1, int y1, int x2, int y2);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void TextOut(int x, int y, const std::string& text);
    TSize TextExtent(const std::string& text) const { return DoTextExtent(text); }
    int TextWidth(const std::string& text) const { return TextExtent(text).cx; }
    int TextHeight(const std::string& text) const { return TextExtent(text).cy; }
    void FillRect(const TRect& r);
    void FrameRect(const TRect& r);
    void DrawFocusRect(const TRect& r);
    // clNone where the pixel cannot be read (outside the clip or the device).
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    TPoint Origin() const { return CurrentOrigin; }
    void SetOrigin(TPoint origin) { CurrentOrigin = origin; }
    void MoveOrigin(int dx, int dy) { CurrentOrigin = CurrentOrigin + TPoint{dx, dy}; }

    // The clip in logical coordinates; without a clip, a rectangle larger than any device.
    TRect ClipRect() const;
    void SetClipRect(const TRect& logical);
    void IntersectClipRect(const TRect& logical);
    void ResetClip() { DeviceClip = NoClip(); }
    TRect DeviceClipRect() const { return DeviceClip; }
    bool HasClip() const { return DeviceClip != NoClip(); }

    TCanvasState SaveState() const;
    void RestoreState(const TCanvasState& state);

    virtual int PixelsPerInch() const { return ScreenPixelsPerInch; }

    static constexpr TRect NoClip() { return {-(1 << 29), -(1 << 29), 1 << 29, 1 << 29}; }

protected:
    // Coordinates as the caller gave them (logical); boxes already in order. Origin, clip,
    // pen, brush and font are read from the canvas at the time of the call.
    virtual void DoMoveTo(TPoint) {}
    virtual void DoLine(TPoint from, TPoint to) = 0;
    virtual void DoPolyline(std::span<const TPoint> points) = 0;
    virtual void DoPolygon(std::span<const TPoint> points) = 0;
    virtual void DoRectangle(const TRect& box) = 0;
    virtual void DoEllipse(const TRect& box) = 0;
    virtual void DoArc(const TRect& box, TPoint start, TPoint end) = 0;
    virtual void DoPie(const TRect& box, TPoint start, TPoint end) = 0;
    virtual void DoTextOut(TPoint at, const std::string& text) = 0;
    virtual TSize DoTextExtent(const std::string& text) const = 0;
    virtual void DoFillRect(const TRect& r) = 0;
    virtual void DoFrameRect(const TRect& r) = 0;
    virtual void DoFocusRect(const TRect& r) = 0;
    virtual TColor DoGetPixel(TPoint p) const = 0;
    virtual void DoSetPixel(TPoint p, TColor color) = 0;

private:
    TPoint CurrentPenPos;
    TPoint CurrentOrigin;
    TRect DeviceClip = NoClip();
};
