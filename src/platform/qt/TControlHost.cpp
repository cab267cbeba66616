/*
 * Hosts a control tree in a Qt widget. The root's invalidations collect in a dirty region over an
 * off-screen image of the host's visible part. Before each paint or direct drawing the dirty part
 * is repainted from the tree into the image, and paint events copy the image to the screen. Mouse
 * events are translated into the root's buttons and shift flags and dispatched at host
 * coordinates, each followed by a cursor update. Tool-tip events ask the root for a hint.
 */
#include "platform/qt/TControlHost.h"

#include "platform/qt/QtText.h"
#include "platform/qt/TQtCanvas.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// Watches, while a press is handled, for a modal window that blocks ours: a dialog or a
// message box opened from a mouse handler takes the release with it.
class TModalWatch : public QObject {
public:
    // Installed on the application because WindowBlocked goes to the windows a modal one blocks;
    // the filter lasts only as long as this object.
    TModalWatch() { qApp->installEventFilter(this); }
    ~TModalWatch() override { qApp->removeEventFilter(this); }
    TModalWatch(const TModalWatch&) = delete;
    TModalWatch& operator=(const TModalWatch&) = delete;
    bool Seen() const { return Blocked; }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::WindowBlocked)
            Blocked = true;
        // False lets every event reach its receiver; the filter only watches.
        return false;
    }

private:
    bool Blocked = false;
};

struct TCursorRule {
    TCursor Cursor;
    Qt::CursorShape Shape;
};

// Searched in order by ToQtCursor; several scheme cursors share one Qt shape.
constexpr TCursorRule CursorRules[] = {
    {crDefault, Qt::ArrowCursor},       {crNone, Qt::BlankCursor},
    {crArrow, Qt::ArrowCursor},         {crCross, Qt::CrossCursor},
    {crIBeam, Qt::IBeamCursor},         {crSizeNESW, Qt::SizeBDiagCursor},
    {crSizeNS, Qt::SizeVerCursor},      {crSizeNWSE, Qt::SizeFDiagCursor},
    {crSizeWE, Qt::SizeHorCursor},      {crUpArrow, Qt::UpArrowCursor},
    {crHourGlass, Qt::WaitCursor},      {crDrag, Qt::DragMoveCursor},
    {crNoDrop, Qt::ForbiddenCursor},    {crNo, Qt::ForbiddenCursor},
    {crHelp, Qt::WhatsThisCursor},      {crHandPoint, Qt::PointingHandCursor},
    {crSizeAll, Qt::SizeAllCursor},
};

struct TButtonRule {
    Qt::MouseButton Button;
    TMouseButton Control;
    TShiftFlag Held;
};

constexpr TButtonRule ButtonRules[] = {
    {Qt::LeftButton, mbLeft, ssLeft},
    {Qt::RightButton, mbRight, ssRight},
    {Qt::MiddleButton, mbMiddle, ssMiddle},
};

struct TModifierRule {
    Qt::KeyboardModifier Modifier;
    TShiftFlag Flag;
};

constexpr TModifierRule ModifierRules[] = {
    {Qt::ShiftModifier, ssShift},
    {Qt::ControlModifier, ssCtrl},
    {Qt::AltModifier, ssAlt},
};

// Keyboard modifiers and the buttons held at the event are merged, so a move with the left button
// down carries ssLeft.
TShiftState ShiftOf(const QMouseEvent& e)
{
    TShiftState shift;
    for (const TModifierRule& rule : ModifierRules)
        if (e.modifiers() & rule.Modifier)
            shift = shift | rule.Flag;
    for (const TButtonRule& rule : ButtonRules)
        if (e.buttons() & rule.Button)
            shift = shift | rule.Held;
    return shift;
}

// Buttons beyond the three are not the scheme's.
bool ButtonOf(const QMouseEvent& e, TMouseButton& button)
{
    for (const TButtonRule& rule : ButtonRules)
        if (e.button() == rule.Button) {
            button = rule.Control;
            return true;
        }
    return false;
}

TRect ToTRect(const QRect& r)
{
    return Bounds(r.x(), r.y(), r.width(), r.height());
}

QRect ToQRect(const TRect& r)
{
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

}  // namespace

TControlHost::TControlHost(TControlRoot& root, QWidget* parent)
    : QWidget(parent), ControlRoot(root)
{
    // Mouse tracking delivers moves with no button pressed, which the cursor updates need.
    setMouseTracking(true);
    // Opaque painting holds because paintEvent covers its whole region, from the buffer or from
    // the tree over a white fill.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(std::max(0, root.Width()), std::max(0, root.Height()));
    // These lambdas capture this; the destructor clears them so the root cannot call into a
    // destroyed host.
    root.OnInvalidate = [this](const TRect& rect) { Invalidated(rect); };
    root.OnDirectPaint = [this](const std::function<void(TCanvas&)>& draw) {
        DirectPaint(draw);
    };
    // The cursor position is global and is mapped into host coordinates before the root is asked.
    root.OnCursorChanged = [this] { ShowCursorAt(mapFromGlobal(QCursor::pos())); };
}

TControlHost::~TControlHost()
{
    ControlRoot.OnInvalidate = nullptr;
    ControlRoot.OnDirectPaint = nullptr;
    ControlRoot.OnCursorChanged = nullptr;
}

QSize TControlHost::sizeHint() const
{
    return QSize(std::max(0, ControlRoot.Width()), std::max(0, ControlRoot.Height()));
}

Qt::CursorShape TControlHost::ToQtCursor(TCursor cursor)
{
    // A cursor not in the table shows as the arrow.
    for (const TCursorRule& rule : CursorRules)
        if (rule.Cursor == cursor)
            return rule.Shape;
    return Qt::ArrowCursor;
}

QImage TControlHost::Screen()
{
    // The buffer is brought up to date with the tree first, so the image matches what the next
    // paint shows.
    EnsureBuffer();
    FlushDirty();
    return Buffer;
}

// The part of the host inside every ancestor up to its window, such as a scroll area's
// viewport: the only part worth a buffer.
QRect TControlHost::VisibleArea() const
{
    QRect area = rect();
    // Each ancestor below the window clips the host to its own rectangle, mapped into host
    // coordinates; example: a host scrolled up by 100 inside a 200-pixel-high viewport gives the
    // rows from 100 to 299.
    for (const QWidget* w = this; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        area &= QRect(mapFrom(parent, QPoint(0, 0)), parent->size());
    }
    return area;
}

void TControlHost::EnsureBuffer()
{
    const QRect area = VisibleArea();
    // Nothing to do while the visible part stays the same and an image exists.
    if (area == BufferRect && !Buffer.isNull())
        return;
    // With no visible part the buffer is dropped: direct drawings are skipped and paints go
    // straight to the tree.
    if (area.isEmpty()) {
        Buffer = QImage();
        BufferRect = QRect();
        Dirty = QRegion();
        return;
    }
    // Scrolling keeps what is still in view, direct drawings included.
    QImage fresh(area.size(), QImage::Format_RGB32);
    // The overlap moves from its place in the old image to its place in the new one: after
    // scrolling from (0, 0, 100, 100) to (0, 20, 100, 100), old rows 20 to 99 become the new
    // image's top rows.
    const QRect kept = Buffer.isNull() ? QRect() : (area & BufferRect);
    if (!kept.isEmpty()) {
        QPainter p(&fresh);
        p.drawImage(kept.topLeft() - area.topLeft(), Buffer,
                    kept.translated(-BufferRect.topLeft()));
    }
    // Dirty parts still in view stay dirty, and everything newly visible becomes dirty because the
    // fresh image holds nothing there.
    Dirty = (Dirty & kept) | (QRegion(area) - kept);
    Buffer = fresh;
    BufferRect = area;
}

void TControlHost::PaintTreeOn(QPainter& painter, const QRegion& region)
{
    // Saved so the clip set here does not outlive this call.
    painter.save();
    painter.setClipRegion(region);
    // The white fill is the background the tree paints over; without it the region would keep what
    // was there before, direct drawings included.
    for (const QRect& r : region)
        painter.fillRect(r, Qt::white);
    {
        // The canvas has its own scope so its destructor returns the painter to its prior state
        // before restore() runs; the canvas clips to the bounding rectangle while the painter
        // clips to the exact region.
        TQtCanvas canvas(painter);
        canvas.SetClipRect(ToTRect(region.boundingRect()));
        ControlRoot.PaintTree(canvas);
    }
    painter.restore();
}

void TControlHost::FlushDirty()
{
    // Only the buffered part can be flushed. Dirty is emptied before painting, so an invalidation
    // raised while the tree paints waits for the next flush.
    const QRegion todo = Dirty & BufferRect;
    Dirty = QRegion();
    if (todo.isEmpty())
        return;
    QPainter painter(&Buffer);
    // The image's top-left is BufferRect's top-left in host coordinates, hence the shift.
    painter.translate(-BufferRect.topLeft());
    PaintTreeOn(painter, todo);
}

void TControlHost::paintEvent(QPaintEvent* e)
{
    EnsureBuffer();
    FlushDirty();
    QPainter painter(this);
    // Each rectangle of the request is copied from the image at its host position minus the
    // buffer's origin.
    for (const QRect& r : e->region() & BufferRect)
        painter.drawImage(r.topLeft(), Buffer, r.translated(-BufferRect.topLeft()));
    // Asked for beyond the visible part (a grab of the whole host): paint it straight.
    const QRegion outside = e->region() - BufferRect;
    if (!outside.isEmpty())
        PaintTreeOn(painter, outside);
}

void TControlHost::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // SetBounds only when the sizes differ; the whole host is then repainted at the next flush.
    if (ControlRoot.Width() != width() || ControlRoot.Height() != height())
        ControlRoot.SetBounds(0, 0, width(), height());
    Dirty = QRegion(rect());
}

void TControlHost::Invalidated(const TRect& rect)
{
    const QRect r = ToQRect(rect);
    // Marking dirty and scheduling a paint are separate, so a direct drawing before that paint
    // still flushes this rectangle first.
    Dirty += r;
    update(r);
}

void TControlHost::DirectPaint(const std::function<void(TCanvas&)>& draw)
{
    EnsureBuffer();
    // Without a visible part there is nowhere to draw and the drawing is dropped.
    if (Buffer.isNull())
        return;
    // Flushed first so an XOR drawing combines with the current picture and a repeat of it erases
    // it.
    FlushDirty();
    {
        QPainter painter(&Buffer);
        painter.translate(-BufferRect.topLeft());
        TQtCanvas canvas(painter);
        // The clip is the buffered area in host coordinates; the painter's translation maps it
        // onto the image.
        canvas.SetClipRect(ToTRect(BufferRect));
        draw(canvas);
    }
    // The drawing lives only in the buffer until the next paint copies it to the screen.
    update(BufferRect);
}

void TControlHost::ShowCursorAt(QPoint p)
{
    setCursor(ToQtCursor(ControlRoot.CursorAt(p.x(), p.y())));
}

bool TControlHost::event(QEvent* e)
{
    if (e->type() != QEvent::ToolTip)
        return QWidget::event(e);
    // Every other event type went to QWidget above, so the cast matches.
    const auto* help = static_cast<QHelpEvent*>(e);
    const THintInfo info = ControlRoot.HintAt(help->pos().x(), help->pos().y());
    if (!info.CanShow || info.HintStr.empty()) {
        // With nothing to show, any open tip is hidden.
        QToolTip::hideText();
        e->ignore();
        return true;
    }
    const TControl* control = info.HintControl;
    // The control's client origin in root coordinates, which are the host's; the tip hides once
    // the mouse leaves the control's rectangle.
    const TPoint at = control->ClientToRoot({0, 0});
    QToolTip::showText(help->globalPos(), ToQt(info.HintStr), this,
                       QRect(at.x, at.y, control->Width(), control->Height()));
    return true;
}

void TControlHost::mousePressEvent(QMouseEvent* e)
{
    // Events from other buttons skip the dispatch but still update the cursor.
    TMouseButton button = mbLeft;
    const QPoint p = e->position().toPoint();
    if (ButtonOf(*e, button)) {
        // Watched across the dispatch only, since any modal loop runs inside it.
        const TModalWatch modal;
        ControlRoot.DispatchMouseDown(button, ShiftOf(*e), p.x(), p.y());
        // The release went to the modal window: the pressed control must not keep the mouse.
        if (modal.Seen())
            ControlRoot.SetCaptureControl(nullptr);
    }
    ShowCursorAt(p);
}

void TControlHost::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    ControlRoot.DispatchMouseMove(ShiftOf(*e), p.x(), p.y());
    ShowCursorAt(p);
}

void TControlHost::mouseReleaseEvent(QMouseEvent* e)
{
    TMouseButton button = mbLeft;
    const QPoint p = e->position().toPoint();
    if (ButtonOf(*e, button))
        ControlRoot.DispatchMouseUp(button, ShiftOf(*e), p.x(), p.y());
    ShowCursorAt(p);
}

void TControlHost::mouseDoubleClickEvent(QMouseEvent* e)
{
    TMouseButton button = mbLeft;
    const QPoint p = e->position().toPoint();
    if (ButtonOf(*e, button)) {
        const TModalWatch modal;
        ControlRoot.DispatchDblClick(button, ShiftOf(*e), p.x(), p.y());
        // As for a press, a modal window opened by the double click takes the release.
        if (modal.Seen())
            ControlRoot.SetCaptureControl(nullptr);
    }
    ShowCursorAt(p);
}
