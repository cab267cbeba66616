#include "viewer/qt/GraphPainter.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QString>
#include <QVector>

#include <algorithm>
#include <cstddef>
#include <variant>

#include "platform/LinePixels.h"
#include "platform/qt/QtText.h"

QColor GraphColour(std::uint32_t colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

TTextWidth GraphTextWidth(const TGraphFonts& fonts, const QPaintDevice* device)
{
    const QFontMetrics normal(fonts.Normal, device);
    const QFontMetrics caption(fonts.Caption, device);
    return [normal, caption](const std::string& text, TGraphFont font) {
        return (font == TGraphFont::Caption ? caption : normal).horizontalAdvance(ToQt(text));
    };
}

TTextHeight GraphTextHeight(const TGraphFonts& fonts, const QPaintDevice* device)
{
    const int normal = QFontMetrics(fonts.Normal, device).height();
    const int caption = QFontMetrics(fonts.Caption, device).height();
    return [normal, caption](TGraphFont font) { return font == TGraphFont::Caption ? caption : normal; };
}

namespace {

void PaintLine(QPainter& painter, const TGraphLine& line)
{
    QPen pen(GraphColour(line.Colour));
    pen.setWidth(line.Width);
    pen.setStyle(line.Pen == TGraphPen::Dot ? Qt::DotLine : Qt::SolidLine);
    // A wide pen's dots stand further apart, so the grid reads dotted on paper too.
    if (line.Pen == TGraphPen::Dot && line.Width > 1)
        pen.setDashPattern({1.0, 4.0});
    // Like the class library's lines: the last point is not part of the line.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    QVector<QPoint> points;
    points.reserve(static_cast<qsizetype>(line.Points.size()));
    for (const auto& p : line.Points)
        points.append(QPoint(p.X, p.Y));
    painter.drawPolyline(points.constData(), static_cast<int>(points.size()));
}

// On a picture, curves get the class library's thin lines pixel by pixel, which is what lets
// the layout keep only the points that decide each column's pixels. They are written straight
// into the picture's memory: a painter's points cost a thousand times as much, and a file of
// many curves would hold the window for seconds. A segment that misses the picture draws
// nothing and is not walked.
void WriteCurvePixels(QImage& picture, const TGraphLine& line)
{
    const QRgb colour = GraphColour(line.Colour).rgb();
    const int width = picture.width();
    const int height = picture.height();
    const auto stride = static_cast<std::ptrdiff_t>(picture.bytesPerLine() / 4);
    auto* pixels = reinterpret_cast<QRgb*>(picture.bits());
    for (std::size_t i = 1; i < line.Points.size(); ++i) {
        const TGraphPoint a = line.Points[i - 1];
        const TGraphPoint b = line.Points[i];
        if (std::max(a.X, b.X) < 0 || std::min(a.X, b.X) >= width || std::max(a.Y, b.Y) < 0 ||
            std::min(a.Y, b.Y) >= height)
            continue;
        ForEachLinePixel(a.X, a.Y, b.X, b.Y, [&](int x, int y) {
            if (x >= 0 && x < width && y >= 0 && y < height)
                pixels[y * stride + x] = colour;
        });
    }
}

// Text goes on the white of the picture: its box covers what lies under it.
void PaintText(QPainter& painter, const TGraphText& text, const TGraphFonts& fonts)
{
    const QFont& font = text.Font == TGraphFont::Caption ? fonts.Caption : fonts.Normal;
    painter.setFont(font);
    const QFontMetrics metrics(font, painter.device());
    const QString s = ToQt(text.Text);
    painter.fillRect(QRect(text.At.X, text.At.Y, metrics.horizontalAdvance(s), metrics.height()), Qt::white);
    painter.setPen(GraphColour(text.Colour));
    painter.drawText(QPoint(text.At.X, text.At.Y + metrics.ascent()), s);
}

} // namespace

namespace {

void PaintPrimitives(QPainter& painter, const TGraphLayout& layout, const TGraphFonts& fonts, bool curves)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBackgroundMode(Qt::TransparentMode);
    for (const auto& primitive : layout.Primitives) {
        if (const auto* line = std::get_if<TGraphLine>(&primitive)) {
            if (curves || line->Role != TGraphRole::Curve)
                PaintLine(painter, *line);
        }
        else {
            PaintText(painter, std::get<TGraphText>(primitive), fonts);
        }
    }
    painter.restore();
}

} // namespace

void PaintGraph(QPainter& painter, const TGraphLayout& layout, const TGraphFonts& fonts)
{
    PaintPrimitives(painter, layout, fonts, true);
}

void PaintPicture(QImage& picture, const TGraphLayout& layout, const TGraphFonts& fonts)
{
    if (picture.isNull())
        return;
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_RGB32);
    for (const auto& primitive : layout.Primitives)
        if (const auto* line = std::get_if<TGraphLine>(&primitive); line && line->Role == TGraphRole::Curve)
            WriteCurvePixels(picture, *line);
    QPainter painter(&picture);
    PaintPrimitives(painter, layout, fonts, false);
}
