#include "framework/TRotateableMetafile.h"

#include <utility>

#include "platform/TCanvas.h"

namespace {

TPictureRecord Record(TPictureOp op)
{
    TPictureRecord r;
    r.Op = op;
    return r;
}

TPictureRecord BoxRecord(TPictureOp op, int x1, int y1, int x2, int y2)
{
    TPictureRecord r = Record(op);
    r.Box = TRect{x1, y1, x2, y2}.Normalized();
    return r;
}

TPictureRecord ArcRecord(TPictureOp op, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    TPictureRecord r = BoxRecord(op, x1, y1, x2, y2);
    r.P1 = {x3, y3};
    r.P2 = {x4, y4};
    return r;
}

} // namespace

TPictureRecord PicMoveTo(int x, int y)
{
    TPictureRecord r = Record(poMoveTo);
    r.P1 = {x, y};
    return r;
}

TPictureRecord PicLineTo(int x, int y)
{
    TPictureRecord r = Record(poLineTo);
    r.P1 = {x, y};
    return r;
}

TPictureRecord PicPolyline(std::vector<TPoint> points)
{
    TPictureRecord r = Record(poPolyline);
    r.Points = std::move(points);
    return r;
}

TPictureRecord PicPolygon(std::vector<TPoint> points)
{
    TPictureRecord r = Record(poPolygon);
    r.Points = std::move(points);
    return r;
}

TPictureRecord PicRectangle(int x1, int y1, int x2, int y2)
{
    return BoxRecord(poRectangle, x1, y1, x2, y2);
}

TPictureRecord PicEllipse(int x1, int y1, int x2, int y2)
{
    return BoxRecord(poEllipse, x1, y1, x2, y2);
}

TPictureRecord PicArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ArcRecord(poArc, x1, y1, x2, y2, x3, y3, x4, y4);
}

TPictureRecord PicPie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ArcRecord(poPie, x1, y1, x2, y2, x3, y3, x4, y4);
}

TPictureRecord PicText(int x, int y, std::string text)
{
    TPictureRecord r = Record(poText);
    r.P1 = {x, y};
    r.Text = std::move(text);
    return r;
}

TPictureRecord PicPen(TColor color, int width, TPenStyle style)
{
    TPictureRecord r = Record(poPen);
    r.Color = color;
    r.Width = width;
    r.PenStyle = style;
    return r;
}

TPictureRecord PicBrush(TColor color, TBrushStyle style)
{
    TPictureRecord r = Record(poBrush);
    r.Color = color;
    r.BrushStyle = style;
    return r;
}

TPictureRecord PicFont(int height, std::string name, int orientation)
{
    TPictureRecord r = Record(poFont);
    r.FontHeight = height;
    r.Text = std::move(name);
    r.Orientation = orientation;
    r.Escapement = orientation;
    return r;
}

TTransform MakeTransform(int angle, int xs, int ys)
{
    static constexpr int C[4] = {1, 0, -1, 0};
    static constexpr int S[4] = {0, 1, 0, -1};
    int k = (angle / 90) % 4;
    if (k < 0)
        k += 4;
    return TTransform{{C[k] * xs, S[k] * ys, -S[k] * xs, C[k] * ys, 0, 0}};
}

TPoint TransformPoint(TPoint point, const TTransform& matrix)
{
    const int* m = matrix.m;
    return {point.x * m[0] + point.y * m[2] + m[4], point.x * m[1] + point.y * m[3] + m[5]};
}

TSmallPoint TransformPoint(TSmallPoint point, const TTransform& matrix)
{
    const TPoint p = TransformPoint(TPoint{point.x, point.y}, matrix);
    return {static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y)};
}

TRect TransformRect(const TRect& rect, const TTransform& matrix)
{
    TPoint a = TransformPoint(rect.TopLeft(), matrix);
    TPoint b = TransformPoint(rect.BottomRight(), matrix);
    if (b.x < a.x)
        std::swap(a.x, b.x);
    if (b.y < a.y)
        std::swap(a.y, b.y);
    return {a.x, a.y, b.x, b.y};
}

int NormalizeAngle(int angle)
{
    int k = (angle / 90) % 4;
    if (k < 0)
        k += 4;
    return k * 90;
}

namespace {

// A box is the area between its corners, so it turns as they do: a frame round the whole
// picture stays on the picture's edges.
TRect TransformBox(const TRect& box, const TTransform& matrix, TPoint offset)
{
    const TRect r = TransformRect(box, matrix);
    return {r.Left + offset.x, r.Top + offset.y, r.Right + offset.x, r.Bottom + offset.y};
}

bool Mirrors(const TTransform& matrix)
{
    return matrix.m[0] * matrix.m[3] - matrix.m[1] * matrix.m[2] < 0;
}

void Play(TCanvas& canvas, const TPictureRecord& r)
{
    switch (r.Op) {
    case poMoveTo:
        canvas.MoveTo(r.P1.x, r.P1.y);
        break;
    case poLineTo:
        canvas.LineTo(r.P1.x, r.P1.y);
        break;
    case poPolyline:
        canvas.Polyline(std::span<const TPoint>(r.Points));
        break;
    case poPolygon:
        canvas.Polygon(std::span<const TPoint>(r.Points));
        break;
    case poRectangle:
    case poRoundRect:
        canvas.Rectangle(r.Box);
        break;
    case poEllipse:
        canvas.Ellipse(r.Box);
        break;
    case poArc:
        canvas.Arc(r.Box.Left, r.Box.Top, r.Box.Right, r.Box.Bottom, r.P1.x, r.P1.y, r.P2.x, r.P2.y);
        break;
    case poPie:
        canvas.Pie(r.Box.Left, r.Box.Top, r.Box.Right, r.Box.Bottom, r.P1.x, r.P1.y, r.P2.x, r.P2.y);
        break;
    case poText:
        canvas.TextOut(r.P1.x, r.P1.y, r.Text);
        break;
    case poPen:
        canvas.Pen.Color = r.Color;
        canvas.Pen.Width = r.Width;
        canvas.Pen.Style = r.PenStyle;
        break;
    case poBrush:
        canvas.Brush.Color = r.Color;
        canvas.Brush.Style = r.BrushStyle;
        break;
    case poFont:
        canvas.Font.Height = r.FontHeight;
        if (!r.Text.empty())
            canvas.Font.Name = r.Text;
        // The baseline's angle; the glyphs follow it, as the screen draws every font.
        canvas.FontOrientation = r.Escapement;
        break;
    }
}

} // namespace

TPoint TRotateableMetafile::RewriteOffset(const TTransform& matrix) const
{
    // The turned picture's box starts at the origin again. Points turn about the box's
    // corners, as the terminals' link points do, so a lead drawn to a link point stays on it
    // in every state.
    const TRect turned = TransformRect({0, 0, Width(), Height()}, matrix);
    return {-turned.Left, -turned.Top};
}

TPictureRecord TRotateableMetafile::Rewrite(const TPictureRecord& record, const TTransform& matrix,
                                            int canvasPpi) const
{
    const TPoint offset = RewriteOffset(matrix);
    auto point = [&](TPoint p) { return TransformPoint(p, matrix) + offset; };
    TPictureRecord r = record;
    switch (r.Op) {
    case poMoveTo:
    case poLineTo:
        r.P1 = point(r.P1);
        break;
    case poText:
        // The text turns about its top-left corner; the canvas turns the glyphs about it.
        r.P1 = point(r.P1);
        break;
    case poPolyline:
    case poPolygon:
        for (TPoint& p : r.Points)
            p = point(p);
        break;
    case poRectangle:
    case poEllipse:
        r.Box = TransformBox(r.Box, matrix, offset);
        break;
    case poArc:
    case poPie:
        r.Box = TransformBox(r.Box, matrix, offset);
        r.P1 = point(r.P1);
        r.P2 = point(r.P2);
        // A mirror turns the arc's direction round; swapping its ends keeps the same arc.
        if (Mirrors(matrix))
            std::swap(r.P1, r.P2);
        break;
    case poFont: {
        // Only the quarter turn counts, as for the points: 450 turns text like 90.
        const int turned = r.Orientation - NormalizeAngle(Angle) * 10;
        if (r.Escapement == r.Orientation)
            r.Escapement = turned;
        r.Orientation = turned;
        break;
    }
    case poPen:
        if (Highlight) {
            const int ppi = canvasPpi > 0 ? canvasPpi : ScreenPixelsPerInch;
            r.Width = HighlightWidth * Data->PixelsPerInch / ppi;
            r.Color = HighlightColor;
        }
        break;
    case poBrush:
    case poRoundRect:
        break;
    }
    return r;
}

std::vector<TPictureRecord> TRotateableMetafile::PlayedRecords(int canvasPixelsPerInch) const
{
    if (Empty())
        return {};
    if (!Rewrites())
        return Data->Records;
    const TTransform matrix = MakeTransform(Angle, XFlip ? -1 : 1, YFlip ? -1 : 1);
    std::vector<TPictureRecord> played;
    played.reserve(Data->Records.size() + 1);
    if (Highlight) {
        // The pen in effect before the picture's first pen record is replaced as well.
        played.push_back(Rewrite(PicPen(clBlack), matrix, canvasPixelsPerInch));
    }
    for (const TPictureRecord& record : Data->Records)
        played.push_back(Rewrite(record, matrix, canvasPixelsPerInch));
    return played;
}

void TRotateableMetafile::Draw(TCanvas& canvas, const TRect& rect) const
{
    if (Empty())
        return;
    const TCanvasState saved = canvas.SaveState();
    canvas.Pen = TPen();
    canvas.Brush = TBrush();
    // The font in effect before the picture's first font record turns as well.
    canvas.FontOrientation = -NormalizeAngle(Angle) * 10;
    canvas.MoveOrigin(rect.Left, rect.Top);
    for (const TPictureRecord& record : PlayedRecords(canvas.PixelsPerInch()))
        Play(canvas, record);
    canvas.RestoreState(saved);
}
