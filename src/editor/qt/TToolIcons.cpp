#include "editor/qt/TToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace {

constexpr int GlyphSize = 20;

using TGlyph = void (*)(QPainter&);

void DrawPage(QPainter& p)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    const QPolygonF page({{4, 2}, {12, 2}, {16, 6}, {16, 18}, {4, 18}});
    p.drawPolygon(page);
    p.drawPolyline(QPolygonF({{12, 2}, {12, 6}, {16, 6}}));
}

void DrawFolder(QPainter& p)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(230, 200, 90));
    p.drawPolygon(QPolygonF({{2, 5}, {7, 5}, {9, 7}, {17, 7}, {17, 16}, {2, 16}}));
    p.setBrush(QColor(250, 225, 120));
    p.drawPolygon(QPolygonF({{4, 9}, {19, 9}, {17, 16}, {2, 16}}));
}

void DrawDisk(QPainter& p)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(60, 80, 160));
    p.drawRect(3, 3, 14, 14);
    p.setBrush(Qt::white);
    p.drawRect(6, 3, 8, 5);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(5, 11, 10, 6);
}

void DrawPrinter(QPainter& p)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(6, 2, 8, 6);
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(2, 8, 16, 7);
    p.setBrush(Qt::white);
    p.drawRect(6, 13, 8, 5);
}

void DrawCross(QPainter& p)
{
    p.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(5, 5, 15, 15);
    p.drawLine(15, 5, 5, 15);
}

void DrawPin(QPainter& p, bool add)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(9, 4, 9, 12);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF({{3, 7}, {8, 10}, {3, 13}}));
    p.setPen(QPen(add ? QColor(0, 140, 0) : QColor(200, 0, 0), 2));
    p.drawLine(11, 10, 16, 10);
    if (add)
        p.drawLine(13, 8, 13, 13);
}

void DrawAddPin(QPainter& p) { DrawPin(p, true); }
void DrawDeletePin(QPainter& p) { DrawPin(p, false); }

void DrawPlay(QPainter& p)
{
    p.setPen(QPen(QColor(0, 100, 0), 1));
    p.setBrush(QColor(0, 170, 0));
    p.drawPolygon(QPolygonF({{5, 3}, {16, 10}, {5, 17}}));
}

void DrawPause(QPainter& p)
{
    p.setPen(QPen(QColor(0, 0, 120), 1));
    p.setBrush(QColor(40, 60, 200));
    p.drawRect(5, 4, 3, 12);
    p.drawRect(12, 4, 3, 12);
}

void DrawStop(QPainter& p)
{
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.setBrush(QColor(200, 30, 30));
    p.drawRect(5, 5, 10, 10);
}

void DrawExit(QPainter& p)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(150, 100, 50));
    p.drawRect(3, 2, 9, 16);
    p.setPen(QPen(QColor(0, 0, 160), 2));
    p.drawLine(8, 10, 17, 10);
    p.drawLine(14, 7, 17, 10);
    p.drawLine(14, 13, 17, 10);
}

void DrawApplication(QPainter& p)
{
    // A block feeding a coil: what the program is about.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(1, 5, 8, 10);
    p.drawLine(9, 10, 12, 10);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 160), 1.5));
    for (int i = 0; i < 3; ++i)
        p.drawArc(QRectF(12 + 2.5 * i, 7, 3, 6), 0, 180 * 16);
}

TGlyph GlyphOf(TCommand command)
{
    switch (command) {
    case TCommand::New: return DrawPage;
    case TCommand::Open: return DrawFolder;
    case TCommand::Save: return DrawDisk;
    case TCommand::Print: return DrawPrinter;
    case TCommand::DeleteSelected: return DrawCross;
    case TCommand::AddInput: return DrawAddPin;
    case TCommand::DeleteInput: return DrawDeletePin;
    case TCommand::Start: return DrawPlay;
    case TCommand::Pause: return DrawPause;
    case TCommand::Stop: return DrawStop;
    case TCommand::Exit: return DrawExit;
    default: return nullptr;
    }
}

QIcon Paint(TGlyph glyph)
{
    QPixmap pixmap(GlyphSize, GlyphSize);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        glyph(painter);
    }
    QIcon icon(pixmap);
    // Disabled buttons show their glyph greyed, as the form's did.
    icon.addPixmap(QIcon(pixmap).pixmap(GlyphSize, GlyphSize, QIcon::Disabled), QIcon::Disabled);
    return icon;
}

} // namespace

QIcon ToolIcon(TCommand command)
{
    const TGlyph glyph = GlyphOf(command);
    return glyph ? Paint(glyph) : QIcon();
}

QIcon ApplicationIcon() { return Paint(DrawApplication); }
