/*
 * Puts a small control tree under a TControlHost widget and checks, with synthesized Qt events and
 * read-back pixels, what the host does. It must hand mouse events to the right control in that
 * control's own coordinates, paint the tree in z order, and repaint after an invalidation. It must
 * also keep direct xor drawings in step with the painted screen, buffer only the visible part when
 * scrolled, and show the hint and cursor of the control under the mouse. SetUp finishes the tree
 * before creating the host, and Host is declared after Root so it is destroyed first.
 */
#include "platform/TControl.h"
#include "platform/qt/TControlHost.h"
#include "platform/qt/TQtCanvas.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TColor PixelOf(const QImage& image, int x, int y)
{
    const QRgb rgb = image.pixel(x, y);
    return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

std::string ShiftText(TShiftState shift)
{
    // Set flags become letters in the fixed order s c a l r m d, inside brackets, or nothing when
    // none is set.
    std::string s;
    for (const auto& [flag, letter] :
         {std::pair{ssShift, 's'}, std::pair{ssCtrl, 'c'}, std::pair{ssAlt, 'a'},
          std::pair{ssLeft, 'l'}, std::pair{ssRight, 'r'}, std::pair{ssMiddle, 'm'},
          std::pair{ssDouble, 'd'}})
        if (shift.Contains(flag))
            s += letter;
    return s.empty() ? "" : "[" + s + "]";
}

const char* ButtonName(TMouseButton button)
{
    // Any button other than left or right is logged as M.
    return button == mbLeft ? "L" : button == mbRight ? "R" : "M";
}

// Root 200 x 150, white; Box at 50..90 x 40..70 paints a black 10 x 10 square at its
// top-left; Cover at 55..65 x 45..55 fills red.
class QtControlHost : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_NE(qApp, nullptr); }

    void SetUp() override
    {
        Root.SetBounds(0, 0, 200, 150);
        Root.SetColor(clWhite);
        Box = Add("Box", Bounds(50, 40, 40, 30));
        Box->OnPaint = [](TControl*, TCanvas& c) {
            c.Brush.Color = clBlack;
            c.Rectangle(0, 0, 10, 10);
        };
        Cover = Add("Cover", Bounds(55, 45, 10, 10));
        Cover->OnPaint = [](TControl* self, TCanvas& c) {
            c.Brush.Color = clRed;
            c.FillRect(self->ClientRect());
        };
        // The host is made last, once the tree it shows is complete.
        Host = std::make_unique<TControlHost>(Root);
    }

    TControl* Add(const std::string& name, TRect bounds)
    {
        // Root is the parent; the fixture keeps only raw pointers to its children.
        auto* c = new TControl(&Root);
        c->SetName(name);
        c->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        // Every handler logs the control's name, the event and the coordinates it received, which
        // are relative to that control.
        c->OnMouseDown = [this](TControl* s, TMouseButton b, TShiftState sh, int x, int y) {
            Note(s->Name() + " down " + ButtonName(b) + ShiftText(sh), x, y);
        };
        c->OnMouseMove = [this](TControl* s, TShiftState sh, int x, int y) {
            Note(s->Name() + " move" + ShiftText(sh), x, y);
        };
        c->OnMouseUp = [this](TControl* s, TMouseButton b, TShiftState sh, int x, int y) {
            Note(s->Name() + " up " + ButtonName(b) + ShiftText(sh), x, y);
        };
        c->OnDblClick = [this](TControl* s) { Log.push_back(s->Name() + " dblclick"); };
        return c;
    }

    void Note(const std::string& what, int x, int y)
    {
        Log.push_back(what + " " + std::to_string(x) + "," + std::to_string(y));
    }

    void Send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A real mouse event carries both the local point and its global one, so both are filled
        // in.
        QMouseEvent e(type, QPointF(p), QPointF(Host->mapToGlobal(p)), button, buttons,
                      modifiers);
        QApplication::sendEvent(Host.get(), &e);
    }

    // The tree painted on its own, as the screen must show it without direct drawings.
    QImage Painted()
    {
        // The image is the root's size and starts white, like the root's colour.
        QImage image(Root.Width(), Root.Height(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TQtCanvas canvas(painter);
        Root.PaintTree(canvas);
        return image;
    }

    using TLog = std::vector<std::string>;

    TControlRoot Root;  // outlives the host
    TControl* Box = nullptr;
    TControl* Cover = nullptr;
    std::unique_ptr<TControlHost> Host;
    TLog Log;
};

TEST_F(QtControlHost, ForwardsPressMoveReleaseToThePressedControl)
{
    // Box covers 50..89 x 40..69, so (70, 60) is Box's (20, 20). The control that took the press
    // keeps receiving moves and the release, here at 170 - 50 = 120 and 10 - 40 = -30.
    Send(QEvent::MouseButtonPress, {70, 60}, Qt::LeftButton, Qt::LeftButton,
         Qt::ShiftModifier);
    Send(QEvent::MouseMove, {170, 10}, Qt::NoButton, Qt::LeftButton);  // far outside
    Send(QEvent::MouseButtonRelease, {170, 10}, Qt::LeftButton, Qt::NoButton);
    // With no button held, moves go to whatever lies under the mouse: the root logs nothing, and
    // Cover gets (5, 5).
    Send(QEvent::MouseMove, {170, 10}, Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseMove, {60, 50}, Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseButtonPress, {80, 65}, Qt::RightButton, Qt::RightButton,
         Qt::ControlModifier | Qt::AltModifier);
    Send(QEvent::MouseButtonRelease, {80, 65}, Qt::RightButton, Qt::NoButton,
         Qt::ControlModifier | Qt::AltModifier);
    Send(QEvent::MouseButtonPress, {80, 65}, Qt::MiddleButton, Qt::MiddleButton);
    Send(QEvent::MouseButtonRelease, {80, 65}, Qt::MiddleButton, Qt::NoButton);
    Send(QEvent::MouseButtonPress, {80, 65}, Qt::BackButton, Qt::BackButton);  // not ours
    Send(QEvent::MouseButtonRelease, {80, 65}, Qt::BackButton, Qt::NoButton);
    // A double click logs the dblclick first, then a press marked d.
    Send(QEvent::MouseButtonDblClick, {52, 42}, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, {52, 42}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Log, (TLog{
                       "Box down L[sl] 20,20",
                       "Box move[l] 120,-30",
                       "Box up L 120,-30",
                       "Cover move 5,5",
                       "Box down R[car] 30,25",
                       "Box up R[ca] 30,25",
                       "Box down M[m] 30,25",
                       "Box up M 30,25",
                       "Box dblclick",
                       "Box down L[ld] 2,2",
                       "Box up L 2,2",
                   }));
}

TEST_F(QtControlHost, PaintsTheTreeInZOrderWithExclusiveRightAndBottom)
{
    struct TCase {
        TPoint At;
        TColor Expected;
    };
    // Box's square covers 50..59 x 40..49, with Cover's 55..64 x 45..54 over it. (60, 40) and (65,
    // 55) lie just past their right and bottom edges.
    const TCase front[] = {
        {{50, 40}, clBlack}, {{54, 49}, clBlack}, {{59, 44}, clBlack},  // Box's square
        {{57, 47}, clRed},   {{64, 54}, clRed},                         // Cover over it
        {{60, 40}, clWhite}, {{49, 40}, clWhite}, {{65, 55}, clWhite},
    };
    // The host's own buffer and what the widget actually paints must agree.
    for (const QImage& screen : {Host->Screen(), Host->grab().toImage()})
        for (const TCase& c : front)
            EXPECT_EQ(PixelOf(screen, c.At.x, c.At.y), c.Expected) << c.At.x << "," << c.At.y;

    Box->BringToFront();  // invalidates; the next paint shows it
    const QImage screen = Host->grab().toImage();
    EXPECT_EQ(PixelOf(screen, 57, 47), clBlack);
    EXPECT_EQ(PixelOf(screen, 60, 50), clRed);
    // After the reorder the buffer equals the tree painted alone.
    EXPECT_EQ(Host->Screen(), Painted());
}

TEST_F(QtControlHost, InvalidationSchedulesARepaint)
{
    // The host is shown and its first paints flushed, so only the paint caused by the move is
    // counted.
    Host->show();
    QApplication::processEvents();
    int paints = 0;
    struct TCounter : QObject {
        int& Count;
        explicit TCounter(int& count) : Count(count) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++Count;
            return false;
        }
    } counter(paints);
    Host->installEventFilter(&counter);
    QApplication::processEvents();
    // Resetting after the filter is installed drops any paint still pending from the show.
    paints = 0;
    Cover->SetLeft(100);
    QApplication::processEvents();
    EXPECT_GE(paints, 1);
    // Cover moved from x 55 to 100: its old place is white and its new place red.
    EXPECT_EQ(PixelOf(Host->Screen(), 62, 52), clWhite);
    EXPECT_EQ(PixelOf(Host->Screen(), 100, 45), clRed);
    Host->removeEventFilter(&counter);
}

TEST_F(QtControlHost, DirectXorDrawingCombinesWithTheUpToDateScreen)
{
    // A control covering the whole root and sent behind Box and Cover, used as the surface for
    // direct drawing.
    TControl* paintBox = Add("PaintBox1", Bounds(0, 0, 200, 150));
    paintBox->SendToBack();
    // The direct drawing below shows the effect of this pen, white in xor mode.
    paintBox->Pen() = {clWhite, 1, psSolid, pmXor};
    const auto preview = [paintBox] {
        paintBox->PaintDirect([](TCanvas& c) {
            c.MoveTo(40, 42);
            c.LineTo(100, 42);
        });
    };
    const QImage before = Host->Screen();
    preview();
    QImage shown = Host->Screen();
    EXPECT_EQ(PixelOf(shown, 40, 42), clBlack);   // white on white
    EXPECT_EQ(PixelOf(shown, 52, 42), clWhite);   // over Box's black square
    EXPECT_EQ(PixelOf(shown, 100, 42), clWhite);  // the last point is left out
    preview();
    EXPECT_EQ(Host->Screen(), before);

    // A control moved under the preview: the preview meets the moved control, not the
    // stale screen, and erases itself exactly.
    Box->SetLeft(20);
    preview();
    shown = Host->Screen();
    EXPECT_EQ(PixelOf(shown, 22, 42), clBlack);  // Box's square moved here, line misses it
    EXPECT_EQ(PixelOf(shown, 45, 42), clBlack);  // line over the white the square left
    // (52, 42) was under the square before; now white, it turns black.
    EXPECT_EQ(PixelOf(shown, 52, 42), clBlack);
    EXPECT_EQ(PixelOf(shown, 57, 47), clRed);
    preview();
    // Xoring twice over the up-to-date screen leaves exactly the tree painted alone.
    EXPECT_EQ(Host->Screen(), Painted());

    preview();  // a repaint of the tree wipes what was drawn directly
    Root.Invalidate();
    EXPECT_EQ(Host->Screen(), Painted());
}

TEST_F(QtControlHost, ScrolledHostBuffersOnlyTheVisiblePart)
{
    // The fixture's host goes, because this test places its own host inside a scroll area.
    Host.reset();
    Root.SetBounds(0, 0, 10000, 10000);
    TControl* far = Add("Far", Bounds(5050, 5020, 10, 10));
    far->OnPaint = [](TControl* self, TCanvas& c) {
        c.Brush.Color = clBlue;
        c.FillRect(self->ClientRect());
    };
    QScrollArea area;
    // The host is deleted by hand before the scroll area, which would otherwise delete it as its
    // widget.
    auto* host = new TControlHost(Root);
    area.setWidget(host);
    area.resize(300, 200);
    area.show();
    QApplication::processEvents();
    EXPECT_EQ(host->size(), QSize(10000, 10000));
    const QSize viewport = area.viewport()->size();
    // The host widget is 10000 x 10000, yet its buffer is only the size of the viewport.
    EXPECT_EQ(host->Screen().size(), viewport);

    area.horizontalScrollBar()->setValue(5000);
    area.verticalScrollBar()->setValue(5000);
    const QImage screen = host->Screen();
    EXPECT_EQ(screen.size(), viewport);
    // Far at (5050, 5020) shows at (50, 20) of the view scrolled to (5000, 5000).
    EXPECT_EQ(PixelOf(screen, 50, 20), clBlue);
    EXPECT_EQ(PixelOf(screen, 49, 20), clWhite);

    // What stays in view keeps a direct drawing while the view scrolls.
    TControl* paintBox = Add("PaintBox1", Bounds(0, 0, 10000, 10000));
    paintBox->SendToBack();
    paintBox->Pen() = {clWhite, 1, psSolid, pmXor};
    paintBox->PaintDirect([](TCanvas& c) {
        c.SetPixel(10, 10, clBlack);  // off the view: nothing
        c.MoveTo(5050, 5032);
        c.LineTo(5058, 5032);
    });
    // Scrolling 10 more to the right moves both the kept line and Far 10 to the left. The line's
    // end 5058 is left out, so the view shows 40..47.
    area.horizontalScrollBar()->setValue(5010);
    const QImage scrolled = host->Screen();
    EXPECT_EQ(PixelOf(scrolled, 40, 32), clBlack);  // 5050 - 5010, 5032 - 5000
    EXPECT_EQ(PixelOf(scrolled, 47, 32), clBlack);
    EXPECT_EQ(PixelOf(scrolled, 48, 32), clWhite);
    EXPECT_EQ(PixelOf(scrolled, 40, 20), clBlue);
    EXPECT_EQ(PixelOf(scrolled, 39, 20), clWhite);
    // Deleted while the scroll area still exists, so the area does not delete it again.
    delete host;
}

TEST_F(QtControlHost, HintAndCursorOfTheControlUnderTheMouse)
{
    Host->show();
    Box->SetShowHint(true);
    Box->SetHint("Узел: 4");
    Box->SetCursor(crHandPoint);
    // A tooltip request over Box shows its hint, while one over bare root at (5, 5) is left
    // unaccepted.
    QHelpEvent over(QEvent::ToolTip, QPoint(80, 65), Host->mapToGlobal(QPoint(80, 65)));
    QApplication::sendEvent(Host.get(), &over);
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("Узел: 4"));
    QHelpEvent empty(QEvent::ToolTip, QPoint(5, 5), Host->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(Host.get(), &empty);
    EXPECT_FALSE(empty.isAccepted());

    // A move alone sets the host's cursor to that of the control under the mouse, and back to the
    // arrow over bare root.
    Send(QEvent::MouseMove, {80, 65}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(Host->cursor().shape(), Qt::PointingHandCursor);
    Send(QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(Host->cursor().shape(), Qt::ArrowCursor);
    Root.SetScreenCursor(crCross);  // shows at once, without a move
    EXPECT_EQ(Host->cursor().shape(), Qt::CrossCursor);
    Root.SetScreenCursor(crDefault);
}

}  // namespace
