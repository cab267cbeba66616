#include "viewer/qt/TGraphImage.h"

#include <QMouseEvent>
#include <QPainter>

TGraphImage::TGraphImage(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGraphImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, Picture);
}

void TGraphImage::resizeEvent(QResizeEvent*)
{
    if (OnResize)
        OnResize();
}

void TGraphImage::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown)
        OnMouseDown(event);
}

void TGraphImage::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove)
        OnMouseMove(event);
}

void TGraphImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp)
        OnMouseUp(event);
}

// Only the left button's double click opens the settings; any other is a second press.
void TGraphImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (OnDblClick)
            OnDblClick();
    } else if (OnMouseDown) {
        OnMouseDown(event);
    }
}
