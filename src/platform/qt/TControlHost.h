#pragma once
#include "platform/TCanvas.h"
#include "platform/TControl.h"

#include <QCursor>
#include <QImage>
#include <QRegion>
#include <QWidget>

#include <functional>

class QMouseEvent;

// The window under a control tree: paints the root's tree, hands the mouse to it in root
// coordinates (the host's own), shows the hints and cursors of the controls, and lets
// controls draw on the screen directly.
//
// What is on the screen is kept in a buffer of the visible part of the host. Invalidated
// parts of it are repainted from the tree before the next paint and before any direct
// drawing, so XOR drawings always combine with what the user sees and a second drawing
// erases the first; a repaint of the tree wipes direct drawings as a repaint of a window
// does.
//
// The root must outlive the host; the host takes over the root's callbacks and drops them
// when it goes.
class TControlHost : public QWidget {
public:
    explicit TControlHost(TControlRoot& root, QWidget* parent = nullptr);
    ~TControlHost() override;

    TControlRoot& Root() const { return ControlRoot; }
    QSize sizeHint() const override;
    // What the user sees of the host, direct drawings included; the image's top-left is
    // the top-left of the visible part (0, 0 for a host that is a window of its own).
    QImage Screen();

    static Qt::CursorShape ToQtCursor(TCursor cursor);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QRect VisibleArea() const;
    void EnsureBuffer();
    void FlushDirty();
    void PaintTreeOn(QPainter& painter, const QRegion& region);
    void Invalidated(const TRect& rect);
    void DirectPaint(const std::function<void(TCanvas&)>& draw);
    void ShowCursorAt(QPoint p);

    TControlRoot& ControlRoot;
    QImage Buffer;
    QRect BufferRect;  // host coordinates
    QRegion Dirty;
};
