/*
 * Carries out canvas calls on a borrowed QPainter. The constructor records the painter's
 * transform, clip, hints and composition. Sync rebuilds origin and clip from that record whenever
 * the canvas's own change, and the destructor puts the record back, so the canvas must be gone
 * before the painter's state is used again. Each figure first picks a composition mode and colour
 * rule from the pen mode, then builds the Qt pen and brush. One-pixel lines are plotted pixel by
 * pixel to fix their ends and dashes, and box outlines are shrunk by one to stay inside the box.
 */
#include "platform/qt/TQtCanvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPolygon>
#include <QString>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/LinePixels.h"
#include "platform/qt/QtText.h"

namespace {

// How a pen mode picks its colour: the pen's own, fixed black or white, the pen's colour inverted,
// or no drawing at all.
enum class TModeColour { Own, Black, White, Inverted, Nothing };

struct TModeRule {
    TPenMode Mode;
    QPainter::CompositionMode Composition;
    TModeColour Colour;
};

// The pen modes as raster operations of pen P on the pixels D below.
constexpr TModeRule ModeRules[] = {
    {pmBlack, QPainter::CompositionMode_SourceOver, TModeColour::Black},
    {pmWhite, QPainter::CompositionMode_SourceOver, TModeColour::White},
    {pmNop, QPainter::CompositionMode_SourceOver, TModeColour::Nothing},
    {pmNot, QPainter::RasterOp_NotDestination, TModeColour::Own},                  // ~D
    {pmCopy, QPainter::CompositionMode_SourceOver, TModeColour::Own},              // P
    {pmNotCopy, QPainter::CompositionMode_SourceOver, TModeColour::Inverted},      // ~P
    {pmMergePenNot, QPainter::RasterOp_SourceOrNotDestination, TModeColour::Own},  // P | ~D
    {pmMaskPenNot, QPainter::RasterOp_SourceAndNotDestination, TModeColour::Own},  // P & ~D
    {pmMergeNotPen, QPainter::RasterOp_NotSourceOrDestination, TModeColour::Own},  // ~P | D
    {pmMaskNotPen, QPainter::RasterOp_NotSourceAndDestination, TModeColour::Own},  // ~P & D
    {pmMerge, QPainter::RasterOp_SourceOrDestination, TModeColour::Own},           // P | D
    {pmNotMerge, QPainter::RasterOp_NotSourceAndNotDestination, TModeColour::Own}, // ~(P | D)
    {pmMask, QPainter::RasterOp_SourceAndDestination, TModeColour::Own},           // P & D
    {pmNotMask, QPainter::RasterOp_NotSourceOrNotDestination, TModeColour::Own},   // ~(P & D)
    {pmXor, QPainter::RasterOp_SourceXorDestination, TModeColour::Own},            // P ^ D
    {pmNotXor, QPainter::RasterOp_NotSourceXorDestination, TModeColour::Own},      // ~(P ^ D)
};

// Linear search by mode; UseMode, MakePen, MakeBrush and the one-pixel rectangle all go through
// it.
const TModeRule& RuleOf(TPenMode mode)
{
    for (const TModeRule& rule : ModeRules)
        if (rule.Mode == mode)
            return rule;
    return ModeRules[pmCopy];
}

QColor ToQColor(TColor color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QColor ModeColour(TColor color, TModeColour use)
{
    switch (use) {
    case TModeColour::Black: return ToQColor(clBlack);
    case TModeColour::White: return ToQColor(clWhite);
    // XOR with 0xFFFFFF turns each 8-bit channel c into 255 - c, so channels (255, 0, 0) become
    // (0, 255, 255).
    case TModeColour::Inverted: return ToQColor(color ^ 0xFFFFFF);
    default: return ToQColor(color);
    }
}

// Dash lengths of the 1-pixel styled pens: on, off, on, off ...
struct TDashRule {
    TPenStyle Style;
    std::vector<qreal> Pattern;
};

// Pixel lengths for the one-pixel lines DrawThinLine walks; for wider pens Qt reads the same
// numbers in multiples of the pen width.
const TDashRule DashRules[] = {
    {psDash, {18, 6}},
    {psDot, {3, 3}},
    {psDashDot, {9, 6, 3, 6}},
    {psDashDotDot, {9, 3, 3, 3, 3, 3}},
};

// Whether the pixel at this step along a line is drawn.
bool DashOn(const std::vector<qreal>& pattern, int step)
{
    qreal total = 0;
    for (const qreal length : pattern)
        total += length;
    // The pattern repeats over its total: psDash totals 24, so step 20 is past the 18 drawn pixels
    // and 2 into the gap at odd index 1, hence off.
    qreal at = std::fmod(static_cast<qreal>(step), total);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (at < pattern[i])
            return i % 2 == 0;
        at -= pattern[i];
    }
    return false;
}

QRect ToQRect(const TRect& r)
{
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// A box with exclusive right and bottom as the outline path Qt strokes: its stroke then
// covers exactly the pixels left..right-1 and top..bottom-1.
QRect OutlineRect(const TRect& box)
{
    // Example: a box from 0 to 10 gives QRect(0, 0, 9, 9), whose one-pixel stroke lies on columns
    // and rows 0 through 9.
    return QRect(box.Left, box.Top, box.Width() - 1, box.Height() - 1);
}

QPolygon ToQPolygon(std::span<const TPoint> points)
{
    QPolygon polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const TPoint& p : points)
        polygon << QPoint(p.x, p.y);
    return polygon;
}

}  // namespace

TQtCanvas::TQtCanvas(QPainter& painter)
    : Painter(painter),
      BaseTransform(painter.transform()),
      BaseClipping(painter.hasClipping()),
      BaseClip(painter.hasClipping() ? painter.clipRegion() : QRegion()),
      BaseHints(painter.renderHints()),
      BaseComposition(painter.compositionMode())
{
    // Raster operations on partly covered pixels would not undo themselves.
    Painter.setRenderHint(QPainter::Antialiasing, false);
}

TQtCanvas::~TQtCanvas()
{
    Painter.setTransform(BaseTransform);
    if (BaseClipping)
        Painter.setClipRegion(BaseClip);
    else
        Painter.setClipping(false);
    // setRenderHints with true only adds hints, so all current ones are cleared before the saved
    // set returns.
    Painter.setRenderHints(Painter.renderHints(), false);
    Painter.setRenderHints(BaseHints, true);
    Painter.setCompositionMode(BaseComposition);
}

QFont TQtCanvas::ToQFont(const TFont& font)
{
    QFont f(ToQt(font.Name));
    // The sign of Height is ignored and zero becomes one pixel: -13 and 13 give 13, 0 gives 1.
    f.setPixelSize(std::max(1, std::abs(font.Height)));
    f.setBold((font.Style & fsBold) != 0);
    f.setItalic((font.Style & fsItalic) != 0);
    f.setUnderline((font.Style & fsUnderline) != 0);
    f.setStrikeOut((font.Style & fsStrikeOut) != 0);
    return f;
}

void TQtCanvas::Sync()
{
    // Runs of calls with the same origin and device clip reuse the painter state.
    if (Synced && SyncedOrigin == Origin() && SyncedClip == DeviceClipRect())
        return;
    // Rebuilt from the base state each time so earlier clips and origins never accumulate.
    Painter.setTransform(BaseTransform);
    if (BaseClipping)
        Painter.setClipRegion(BaseClip);
    else
        Painter.setClipping(false);
    // The clip is set before the translation, under the base transform, so the origin does not
    // shift it; a base clip is narrowed, otherwise replaced.
    if (HasClip())
        Painter.setClipRect(ToQRect(DeviceClipRect()),
                            BaseClipping ? Qt::IntersectClip : Qt::ReplaceClip);
    Painter.translate(Origin().x, Origin().y);
    Synced = true;
    SyncedOrigin = Origin();
    SyncedClip = DeviceClipRect();
}

bool TQtCanvas::UseMode()
{
    const TModeRule& rule = RuleOf(Pen.Mode);
    // pmNop draws nothing, and callers return on false before touching the painter.
    if (rule.Colour == TModeColour::Nothing)
        return false;
    Sync();
    Painter.setCompositionMode(rule.Composition);
    return true;
}

void TQtCanvas::UseCopy()
{
    Sync();
    // Text, fills, frames and pixels ignore the pen mode and always paint over.
    Painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QPen TQtCanvas::MakePen() const
{
    // psClear becomes NoPen, so figures with a brush still fill.
    if (Pen.Style == psClear)
        return QPen(Qt::NoPen);
    QPen pen(ModeColour(Pen.Color, RuleOf(Pen.Mode).Colour));
    // One-pixel pens keep flat caps and mitred joins; wider ones are rounded at ends and corners.
    if (Pen.Width <= 1) {
        pen.setWidth(1);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    } else {
        pen.setWidth(Pen.Width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    // Styles without a dash entry keep Qt's default solid line.
    for (const TDashRule& rule : DashRules)
        if (rule.Style == Pen.Style)
            pen.setDashPattern(QList<qreal>(rule.Pattern.begin(), rule.Pattern.end()));
    return pen;
}

QBrush TQtCanvas::MakeBrush() const
{
    if (Brush.Style == bsClear)
        return QBrush(Qt::NoBrush);
    // The brush takes its colour rule from the pen mode, so pmBlack fills black and pmNotCopy
    // fills the brush colour inverted.
    return QBrush(ModeColour(Brush.Color, RuleOf(Pen.Mode).Colour));
}

void TQtCanvas::DoLine(TPoint from, TPoint to)
{
    if (Pen.Style == psClear || !UseMode())
        return;
    Painter.setPen(MakePen());
    // Wider lines go to Qt; one-pixel lines are plotted pixel by pixel.
    if (Pen.Width > 1)
        Painter.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
    else
        DrawThinLine(from, to);
}

void TQtCanvas::DoPolyline(std::span<const TPoint> points)
{
    if (Pen.Style == psClear || !UseMode())
        return;
    Painter.setPen(MakePen());
    if (Pen.Width > 1) {
        Painter.drawPolyline(ToQPolygon(points));
        return;
    }
    // Each segment restarts its dash count at zero, because DrawThinLine starts with no pixels.
    for (std::size_t i = 1; i < points.size(); ++i)
        DrawThinLine(points[i - 1], points[i]);
}

// Qt leaves out the right or lower end of a thin line whichever way it runs; a line here
// covers its start and leaves out its end, so that joined segments meet each pixel once.
// The pen's dashes count pixels from the start.
void TQtCanvas::DrawThinLine(TPoint from, TPoint to)
{
    // Null means the pen style has no dashes.
    const std::vector<qreal>* dashes = nullptr;
    for (const TDashRule& rule : DashRules)
        if (rule.Style == Pen.Style)
            dashes = &rule.Pattern;
    QPolygon pixels;
    int skipped = 0;
    ForEachLinePixel(from.x, from.y, to.x, to.y, [&](int x, int y) {
        // pixels.size() + skipped counts the pixels visited so far: the step along the line that
        // decides the dash.
        if (!dashes || DashOn(*dashes, static_cast<int>(pixels.size()) + skipped))
            pixels << QPoint(x, y);
        else
            ++skipped;
    });
    // Reads the pen the caller set from MakePen, which must come first; its dashes are turned off
    // because the plotted points already leave the gaps.
    QPen pen = Painter.pen();
    pen.setStyle(Qt::SolidLine);
    Painter.setPen(pen);
    Painter.drawPoints(pixels);
}

void TQtCanvas::DoPolygon(std::span<const TPoint> points)
{
    // No style checks: MakePen and MakeBrush give NoPen or NoBrush for the clear styles.
    if (!UseMode())
        return;
    Painter.setPen(MakePen());
    Painter.setBrush(MakeBrush());
    // Odd-even filling leaves holes where the outline crosses itself.
    Painter.drawPolygon(ToQPolygon(points), Qt::OddEvenFill);
}

void TQtCanvas::DoRectangle(const TRect& box)
{
    if (box.IsEmpty() || !UseMode())
        return;
    const bool outline = Pen.Style != psClear;
    // Example: box (0, 0, 10, 10) with an outline fills (1, 1, 9, 9) and strokes columns and rows
    // 0 and 9; a box two pixels wide has an empty inner part and is only stroked.
    if (Brush.Style != bsClear) {
        // The fill stops inside the outline, so a combining pen mode meets each pixel once.
        const TRect inner = outline ? TRect{box.Left + 1, box.Top + 1, box.Right - 1,
                                            box.Bottom - 1}
                                    : box;
        if (!inner.IsEmpty())
            Painter.fillRect(ToQRect(inner), MakeBrush());
    }
    if (!outline)
        return;
    if (box.Width() == 1 || box.Height() == 1) {
        // All outline: each pixel once.
        Painter.fillRect(ToQRect(box), ModeColour(Pen.Color, RuleOf(Pen.Mode).Colour));
        return;
    }
    Painter.setPen(MakePen());
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(OutlineRect(box));
}

void TQtCanvas::DoEllipse(const TRect& box)
{
    if (box.IsEmpty() || !UseMode())
        return;
    Painter.setPen(MakePen());
    Painter.setBrush(MakeBrush());
    // The shrunk box keeps the ellipse's outline inside the given box.
    Painter.drawEllipse(OutlineRect(box));
}

// Qt takes parametric angles of the ellipse; the rays through the given points cross the
// ellipse at other parameters unless it is a circle.
void TQtCanvas::ArcAngles(const TRect& box, TPoint start, TPoint end, int& from16,
                          int& span16) const
{
    // Semi-axes and centre of the pixel box; the axes never fall below half a pixel, so the
    // divisions below stay finite for one-pixel boxes.
    const double a = std::max(0.5, (box.Width() - 1) / 2.0);
    const double b = std::max(0.5, (box.Height() - 1) / 2.0);
    const double cx = box.Left + (box.Width() - 1) / 2.0;
    const double cy = box.Top + (box.Height() - 1) / 2.0;
    const auto parameter = [&](TPoint p) {
        // Each ray point is scaled onto a unit circle before atan2, giving the parameter Qt
        // expects; screen y runs down, hence cy - p.y.
        const double degrees = std::atan2((cy - p.y) / b, (p.x - cx) / a) * 180.0 /
                               std::numbers::pi;
        return degrees < 0 ? degrees + 360.0 : degrees;
    };
    const double s = parameter(start);
    double span = parameter(end) - s;
    // Angles run anticlockwise from start to end; equal points give a full 360 degrees.
    if (span <= 0)
        span += 360.0;
    // Qt takes sixteenths of a degree: box (0, 0, 11, 11), start (10, 5), end (5, 0) give centre
    // (5, 5), parameters 0 and 90, so from16 0 and span16 1440.
    from16 = static_cast<int>(std::lround(s * 16));
    span16 = static_cast<int>(std::lround(span * 16));
}

void TQtCanvas::DoArc(const TRect& box, TPoint start, TPoint end)
{
    if (box.IsEmpty() || Pen.Style == psClear || !UseMode())
        return;
    int from16 = 0;
    int span16 = 0;
    ArcAngles(box, start, end, from16, span16);
    QPen pen = MakePen();
    pen.setCapStyle(Qt::SquareCap);  // a flat cap would drop the arc's first pixel
    Painter.setPen(pen);
    Painter.setBrush(Qt::NoBrush);
    Painter.drawArc(OutlineRect(box), from16, span16);
}

void TQtCanvas::DoPie(const TRect& box, TPoint start, TPoint end)
{
    if (box.IsEmpty() || !UseMode())
        return;
    int from16 = 0;
    int span16 = 0;
    ArcAngles(box, start, end, from16, span16);
    Painter.setPen(MakePen());
    Painter.setBrush(MakeBrush());
    // Pen and brush as for an ellipse; the pie closes with its two radii.
    Painter.drawPie(OutlineRect(box), from16, span16);
}

void TQtCanvas::DoTextOut(TPoint at, const std::string& text)
{
    UseCopy();
    const QFont font = ToQFont(Font);
    const QFontMetrics metrics(font, Painter.device());
    const QString s = ToQt(text);
    // Saved and restored around translation and rotation so the origin and clip Sync recorded stay
    // true for later calls.
    Painter.save();
    // The text turns about its top-left point; FontOrientation 900 gives rotate(-90), running
    // upward on the screen.
    Painter.translate(at.x, at.y);
    // Qt turns clockwise on the screen, the stored angles count the other way.
    if (FontOrientation % 3600 != 0)
        Painter.rotate(-FontOrientation / 10.0);
    // The background box is measured in the rotated frame, so it turns with the text.
    if (Brush.Style == bsSolid)
        Painter.fillRect(QRect(0, 0, metrics.horizontalAdvance(s), metrics.height()), ToQColor(Brush.Color));
    Painter.setFont(font);
    Painter.setPen(ToQColor(Font.Color));
    // Drawn at the ascent so that at is the top-left of the text cell, not its baseline.
    Painter.drawText(QPoint(0, metrics.ascent()), s);
    Painter.restore();
}

TSize TQtCanvas::DoTextExtent(const std::string& text) const
{
    // Same font and device metrics as DoTextOut; rotation is not taken into account.
    const QFontMetrics metrics(ToQFont(Font), Painter.device());
    return {metrics.horizontalAdvance(ToQt(text)), metrics.height()};
}

void TQtCanvas::DoFillRect(const TRect& r)
{
    if (r.IsEmpty() || Brush.Style == bsClear)
        return;
    UseCopy();
    Painter.fillRect(ToQRect(r), ToQColor(Brush.Color));
}

void TQtCanvas::DoFrameRect(const TRect& r)
{
    if (r.IsEmpty() || Brush.Style == bsClear)
        return;
    UseCopy();
    const QColor colour = ToQColor(Brush.Color);
    // Each frame pixel is painted once: height 2 gives the top and bottom rows and no sides; width
    // 1 gives only the left column for the sides.
    Painter.fillRect(QRect(r.Left, r.Top, r.Width(), 1), colour);
    if (r.Height() > 1)
        Painter.fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), colour);
    if (r.Height() > 2) {
        Painter.fillRect(QRect(r.Left, r.Top + 1, 1, r.Height() - 2), colour);
        if (r.Width() > 1)
            Painter.fillRect(QRect(r.Right - 1, r.Top + 1, 1, r.Height() - 2), colour);
    }
}

// Every other pixel of the frame, on a pattern fixed to the device, inverted: drawing the
// same frame again restores it.
void TQtCanvas::DoFocusRect(const TRect& r)
{
    if (r.IsEmpty())
        return;
    QPolygon dots;
    const auto dot = [&](int x, int y) {
        // The parity uses device coordinates, so frames drawn at different origins share one
        // checkerboard.
        if (((x + Origin().x + y + Origin().y) & 1) == 0)
            dots << QPoint(x, y);
    };
    for (int x = r.Left; x < r.Right; ++x) {
        dot(x, r.Top);
        if (r.Height() > 1)
            dot(x, r.Bottom - 1);
    }
    // The sides skip the corners the rows already hold.
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
        dot(r.Left, y);
        if (r.Width() > 1)
            dot(r.Right - 1, y);
    }
    Sync();
    // XOR with white inverts each channel whatever the pen mode, and inverting twice restores the
    // pixel.
    Painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(ToQColor(clWhite));
    pen.setWidth(1);
    Painter.setPen(pen);
    Painter.drawPoints(dots);
}

TColor TQtCanvas::DoGetPixel(TPoint p) const
{
    // Only an image device can be read; any other gives clNone.
    const auto* image = dynamic_cast<const QImage*>(Painter.device());
    if (!image)
        return clNone;
    const TPoint d = p + Origin();
    // The base transform, not the current one, maps onto the image because the origin was added by
    // hand.
    const QPoint at = BaseTransform.map(QPoint(d.x, d.y));
    if (!image->rect().contains(at))
        return clNone;
    const QRgb rgb = image->pixel(at);
    return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

void TQtCanvas::DoSetPixel(TPoint p, TColor color)
{
    UseCopy();
    // A single pixel painted over in copy mode; the clip still applies.
    Painter.fillRect(QRect(p.x, p.y, 1, 1), ToQColor(color));
}
