#include "viewer/qt/GraphPainter.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QString>
#include <QVector>

#include <algorithm>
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
// the layout keep only the points that decide each column's pixels. A segment that misses
// the picture draws nothing and is not walked.
void PaintCurvePixels(QPainter& painter, const TGraphLine& line, const QRect& bounds)
{
    QPen pen(GraphColour(line.Colour));
    pen.setWidth(1);
    painter.setPen(pen);
    QPolygon pixels;
    for (std::size_t i = 1; i < line.Points.size(); ++i) {
        const TGraphPoint a = line.Points[i - 1];
        const TGraphPoint b = line.Points[i];
        if (std::max(a.X, b.X) < bounds.left() || std::min(a.X, b.X) > bounds.right() ||
            std::max(a.Y, b.Y) < bounds.top() || std::min(a.Y, b.Y) > bounds.bottom())
            continue;
        ForEachLinePixel(a.X, a.Y, b.X, b.Y, [&](int x, int y) {
            if (bounds.contains(x, y))
                pixels << QPoint(x, y);
        });
    }
    painter.drawPoints(pixels);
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

void PaintGraph(QPainter& painter, const TGraphLayout& layout, const TGraphFonts& fonts)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBackgroundMode(Qt::TransparentMode);
    // A printer draws lines of its own resolution; there the pixels are the printer's.
    const bool picture = painter.device() && painter.device()->devType() == QInternal::Image;
    const QRect bounds = picture ? QRect(0, 0, painter.device()->width(), painter.device()->height()) : QRect();
    for (const auto& primitive : layout.Primitives) {
        if (const auto* line = std::get_if<TGraphLine>(&primitive)) {
            if (picture && line->Role == TGraphRole::Curve)
                PaintCurvePixels(painter, *line, bounds);
            else
                PaintLine(painter, *line);
        }
        else {
            PaintText(painter, std::get<TGraphText>(primitive), fonts);
        }
    }
    painter.restore();
}
