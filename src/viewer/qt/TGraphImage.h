#pragma once
#include <QImage>
#include <QWidget>

#include <functional>

class QMouseEvent;

// Image1: shows its picture one to one and hands its events to the window's handlers.
class TGraphImage : public QWidget {
public:
    explicit TGraphImage(QWidget* parent = nullptr);

    // The picture the window draws into; always the size of the control after a resize.
    QImage Picture;

    std::function<void()> OnDblClick;
    std::function<void(QMouseEvent*)> OnMouseDown;
    std::function<void(QMouseEvent*)> OnMouseMove;
    std::function<void(QMouseEvent*)> OnMouseUp;
    std::function<void()> OnResize;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
