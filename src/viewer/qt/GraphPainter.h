#pragma once
#include <QColor>
#include <QFont>

#include <cstdint>

#include "viewer/TGraphPicture.h"

class QImage;
class QPainter;
class QPaintDevice;

struct TGraphFonts {
    QFont Normal;
    QFont Caption;
};

// The class library's colour number 0x00BBGGRR; bits above 24 carry no colour here.
QColor GraphColour(std::uint32_t colour);

// Text widths as the painter will draw them on that device.
TTextWidth GraphTextWidth(const TGraphFonts& fonts, const QPaintDevice* device);
// The height of the white box a text is painted on.
TTextHeight GraphTextHeight(const TGraphFonts& fonts, const QPaintDevice* device);

// Plays the primitives in order, aliased, with the lines' pens (a printer's page).
void PaintGraph(QPainter& painter, const TGraphLayout& layout, const TGraphFonts& fonts);

// The window's picture: the curves, which the layout puts first, in the class library's thin
// lines pixel by pixel, then the rest over them as PaintGraph plays it.
void PaintPicture(QImage& picture, const TGraphLayout& layout, const TGraphFonts& fonts);
