/*
 * Turns a recorded paint into the set of device pixels that its one-pixel pens light, so tests can
 * check drawing pixel by pixel. PaintedPixels paints a control and its children onto a recording
 * canvas and hands the records to ThinPenPixels. ThinPenPixels sends each segment of each record
 * through AddLine, clipped to that record's own clip rectangle.
 */
#include "PaintedPixels.h"

#include <cstddef>

#include "platform/LinePixels.h"
#include "platform/TControl.h"
#include "platform/TRecordingCanvas.h"

namespace {

// Only pixels inside the clip are kept. Which pixels a segment lights, ends included, is left to
// ForEachLinePixel.
void AddLine(TPixelSet& pixels, const TRect& clip, TPoint from, TPoint to)
{
    ForEachLinePixel(from.x, from.y, to.x, to.y, [&](int x, int y) {
        if (clip.Contains({x, y}))
            pixels.insert({x, y});
    });
}

} // namespace

TPixelSet ThinPenPixels(const TRecordingCanvas& canvas)
{
    TPixelSet pixels;
    for (const TCanvasRecord& r : canvas.Records) {
        // Pens wider than one pixel and clear pens light no thin line, so their records add
        // nothing.
        if (r.Pen.Width > 1 || r.Pen.Style == psClear)
            continue;
        auto device = [&r](std::size_t i) { return r.Device(i); };
        switch (r.Op) {
        case TCanvasOp::LineTo:
            AddLine(pixels, r.Clip, device(0), device(1));
            break;
        case TCanvasOp::Polyline:
        case TCanvasOp::Polygon:
            // A polyline of n points gives n-1 segments. A polygon also gets a closing segment
            // from last to first, but only with three or more points, since with two it would
            // retrace the one segment.
            for (std::size_t i = 1; i < r.Points.size(); ++i)
                AddLine(pixels, r.Clip, device(i - 1), device(i));
            if (r.Op == TCanvasOp::Polygon && r.Points.size() > 2)
                AddLine(pixels, r.Clip, device(r.Points.size() - 1), device(0));
            break;
        case TCanvasOp::Rectangle: {
            // The outline runs on the box's first and last pixels.
            const TPoint a = device(0);
            // The second corner lies one past the box, so it is stepped back: a box from (0,0) to
            // (10,5) is outlined through (0,0), (9,0), (9,4) and (0,4).
            const TPoint b = device(1) - TPoint{1, 1};
            const TPoint corners[] = {a, {b.x, a.y}, b, {a.x, b.y}};
            for (int i = 0; i < 4; ++i)
                AddLine(pixels, r.Clip, corners[i], corners[(i + 1) % 4]);
            break;
        }
        default:
            break;
        }
    }
    return pixels;
}

TPixelSet PaintedPixels(TControl& control)
{
    TRecordingCanvas canvas;
    // The origin must be set before painting, so that every recorded point is offset by the
    // control's position.
    canvas.SetOrigin(control.BoundsRect().TopLeft());
    control.PaintTree(canvas);
    return ThinPenPixels(canvas);
}
