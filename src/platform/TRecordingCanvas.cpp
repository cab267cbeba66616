/*
 * Records each drawing call as a TCanvasRecord holding the operation, its points, and the pen,
 * brush, font, origin and clip in effect at that moment, instead of painting. Only pixel writes
 * build an image that can be queried: DoSetPixel stores the pixels inside the clip by device
 * coordinates, and DoGetPixel reads them back, falling back to Background. Text extents are made
 * up from a fixed width per UTF-8 character and a fixed line height.
 */
#include "platform/TRecordingCanvas.h"

#include "platform/Check.h"

TRect TCanvasRecord::Box() const
{
    // The box-shaped records store top-left and bottom-right as their first two points; MoveTo,
    // TextOut and SetPixel records have one point and fail this check.
    Check(Points.size() >= 2, "Points.size() >= 2");
    return {Points[0].x, Points[0].y, Points[1].x, Points[1].y};
}

void TRecordingCanvas::Clear()
{
    Records.clear();
    WrittenPixels.clear();
}

// Copies in recording order, so later Add calls do not disturb the result.
std::vector<TCanvasRecord> TRecordingCanvas::Only(TCanvasOp op) const
{
    std::vector<TCanvasRecord> result;
    for (const TCanvasRecord& record : Records)
        if (record.Op == op)
            result.push_back(record);
    return result;
}

// Copies the current drawing state into the record. The returned reference is valid only until the
// next Add, since emplace_back can reallocate.
TCanvasRecord& TRecordingCanvas::Add(TCanvasOp op, std::vector<TPoint> points)
{
    TCanvasRecord& record = Records.emplace_back();
    record.Op = op;
    record.Points = std::move(points);
    record.Pen = Pen;
    record.Brush = Brush;
    record.Font = Font;
    record.FontOrientation = FontOrientation;
    record.Origin = Origin();
    record.Clip = DeviceClipRect();
    return record;
}

void TRecordingCanvas::DoMoveTo(TPoint p)
{
    Add(TCanvasOp::MoveTo, {p});
}

void TRecordingCanvas::DoLine(TPoint from, TPoint to)
{
    Add(TCanvasOp::LineTo, {from, to});
}

void TRecordingCanvas::DoPolyline(std::span<const TPoint> points)
{
    Add(TCanvasOp::Polyline, {points.begin(), points.end()});
}

void TRecordingCanvas::DoPolygon(std::span<const TPoint> points)
{
    Add(TCanvasOp::Polygon, {points.begin(), points.end()});
}

void TRecordingCanvas::DoRectangle(const TRect& box)
{
    Add(TCanvasOp::Rectangle, {box.TopLeft(), box.BottomRight()});
}

void TRecordingCanvas::DoEllipse(const TRect& box)
{
    Add(TCanvasOp::Ellipse, {box.TopLeft(), box.BottomRight()});
}

void TRecordingCanvas::DoArc(const TRect& box, TPoint start, TPoint end)
{
    Add(TCanvasOp::Arc, {box.TopLeft(), box.BottomRight(), start, end});
}

void TRecordingCanvas::DoPie(const TRect& box, TPoint start, TPoint end)
{
    Add(TCanvasOp::Pie, {box.TopLeft(), box.BottomRight(), start, end});
}

void TRecordingCanvas::DoTextOut(TPoint at, const std::string& text)
{
    Add(TCanvasOp::TextOut, {at}).Text = text;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "Привет" has 12 bytes and 6
// characters, so its width is 6 * CharWidth. The height is LineHeight even for empty text.
TSize TRecordingCanvas::DoTextExtent(const std::string& text) const
{
    int characters = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++characters;
    return {characters * CharWidth, LineHeight};
}

void TRecordingCanvas::DoFillRect(const TRect& r)
{
    Add(TCanvasOp::FillRect, {r.TopLeft(), r.BottomRight()});
}

void TRecordingCanvas::DoFrameRect(const TRect& r)
{
    Add(TCanvasOp::FrameRect, {r.TopLeft(), r.BottomRight()});
}

void TRecordingCanvas::DoFocusRect(const TRect& r)
{
    Add(TCanvasOp::FocusRect, {r.TopLeft(), r.BottomRight()});
}

TColor TRecordingCanvas::DoGetPixel(TPoint p) const
{
    // The logical point is shifted by Origin into the device coordinates that DoSetPixel uses as
    // keys.
    const TPoint d = p + Origin();
    const auto found = WrittenPixels.find({d.x, d.y});
    return found == WrittenPixels.end() ? Background : found->second;
}

void TRecordingCanvas::DoSetPixel(TPoint p, TColor color)
{
    Add(TCanvasOp::SetPixel, {p}).Color = color;
    // The record is kept even when the pixel falls outside the clip; only pixels inside the clip
    // change what DoGetPixel returns.
    if (DeviceClipRect().Contains(p + Origin())) {
        const TPoint d = p + Origin();
        WrittenPixels[{d.x, d.y}] = color;
    }
}
