#include "viewer/qt/GraphPainter.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QString>
#include <QVector>

#include <variant>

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
        return (font == TGraphFont::Caption ? caption : normal).horizontalAdvance(QString::fromStdString(text));
    };
}

namespace {

void PaintLine(QPainter& painter, const TGraphLine& line)
{
    QPen pen(GraphColour(line.Colour));
    pen.setWidth(1);
    pen.setStyle(line.Pen == TGraphPen::Dot ? Qt::DotLine : Qt::SolidLine);
    // Like the class library's lines: the last point is not part of the line.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    QVector<QPoint> points;
    points.reserve(static_cast<qsizetype>(line.Points.size()));
    for (const auto& p : line.Points)
        points.append(QPoint(p.X, p.Y));
    painter.drawPolyline(points.constData(), static_cast<int>(points.size()));
}

// Text goes on the white of the picture: its box covers what lies under it.
void PaintText(QPainter& painter, const TGraphText& text, const TGraphFonts& fonts)
{
    const QFont& font = text.Font == TGraphFont::Caption ? fonts.Caption : fonts.Normal;
    painter.setFont(font);
    const QFontMetrics metrics(font, painter.device());
    const QString s = QString::fromStdString(text.Text);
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
    for (const auto& primitive : layout.Primitives) {
        if (const auto* line = std::get_if<TGraphLine>(&primitive))
            PaintLine(painter, *line);
        else
            PaintText(painter, std::get<TGraphText>(primitive), fonts);
    }
    painter.restore();
}
