/*
 * Turns the public drawing calls into the protected Do* hooks, putting boxes in order with
 * Normalized and dropping empty input. It also keeps the pen position, origin and clip that those
 * hooks read. The clip is stored in device coordinates and converted through the origin current at
 * each call.
 */
#include "platform/TCanvas.h"

void TCanvas::MoveTo(int x, int y)
{
    CurrentPenPos = {x, y};
    DoMoveTo(CurrentPenPos);
}

void TCanvas::LineTo(int x, int y)
{
    // The segment starts at the old pen position, and the new one is stored first so the next
    // LineTo continues from here.
    const TPoint from = CurrentPenPos;
    CurrentPenPos = {x, y};
    DoLine(from, CurrentPenPos);
}

void TCanvas::Polyline(std::span<const TPoint> points)
{
    // One point or none draws nothing.
    if (points.size() >= 2)
        DoPolyline(points);
}

void TCanvas::Polyline(std::initializer_list<TPoint> points)
{
    Polyline(std::span<const TPoint>(points.begin(), points.size()));
}

void TCanvas::Polygon(std::span<const TPoint> points)
{
    if (points.size() >= 2)
        DoPolygon(points);
}

void TCanvas::Polygon(std::initializer_list<TPoint> points)
{
    Polygon(std::span<const TPoint>(points.begin(), points.size()));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    DoRectangle(TRect{x1, y1, x2, y2}.Normalized());
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    DoEllipse(TRect{x1, y1, x2, y2}.Normalized());
}

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    DoArc(TRect{x1, y1, x2, y2}.Normalized(), {x3, y3}, {x4, y4});
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    DoPie(TRect{x1, y1, x2, y2}.Normalized(), {x3, y3}, {x4, y4});
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    if (!text.empty())
        DoTextOut({x, y}, text);
}

void TCanvas::FillRect(const TRect& r)
{
    DoFillRect(r.Normalized());
}

void TCanvas::FrameRect(const TRect& r)
{
    DoFrameRect(r.Normalized());
}

void TCanvas::DrawFocusRect(const TRect& r)
{
    DoFocusRect(r.Normalized());
}

TColor TCanvas::Pixel(int x, int y) const
{
    // A point outside the logical clip answers clNone without asking the device.
    if (!ClipRect().Contains({x, y}))
        return clNone;
    return DoGetPixel({x, y});
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    DoSetPixel({x, y}, color);
}

TRect TCanvas::ClipRect() const
{
    if (!HasClip())
        return NoClip();
    // Example: a device clip of (10,10,50,50) read with origin (10,10) gives (0,0,40,40).
    return DeviceClip.Offset(-CurrentOrigin.x, -CurrentOrigin.y);
}

void TCanvas::SetClipRect(const TRect& logical)
{
    // Replaces any earlier clip; the box is shifted by the origin and bounded by NoClip, so a box
    // covering NoClip leaves HasClip false.
    DeviceClip = IntersectRect(logical.Normalized().Offset(CurrentOrigin.x, CurrentOrigin.y),
                               NoClip());
}

void TCanvas::IntersectClipRect(const TRect& logical)
{
    // Only narrows the clip; the box is shifted by the current origin before it is intersected
    // with the stored device clip.
    DeviceClip = IntersectRect(DeviceClip,
                               logical.Normalized().Offset(CurrentOrigin.x, CurrentOrigin.y));
}

TCanvasState TCanvas::SaveState() const
{
    return {Pen, Brush, Font, CurrentPenPos, CurrentOrigin, DeviceClip, FontOrientation};
}

void TCanvas::RestoreState(const TCanvasState& state)
{
    Pen = state.Pen;
    Brush = state.Brush;
    Font = state.Font;
    CurrentPenPos = state.PenPos;
    CurrentOrigin = state.Origin;
    DeviceClip = state.Clip;
    FontOrientation = state.FontOrientation;
}
