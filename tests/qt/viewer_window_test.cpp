#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/RecordingMessages.h"
#include "viewer/qt/TForm1.h"
#include "viewer/qt/TForm2.h"
#include "viewer/qt/TGraphImage.h"

namespace {

const std::string FivePoints = std::string(ZEM_FIXTURES) + "/viewer/five_points.grp";

// The window over the five-point file with a picture of 210 × 221, the size the pixel
// positions below were worked out for: axis column 21, axis row 210, 189 and 10 pixels a unit.
class ViewerWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Window = std::make_unique<TForm1>(FivePoints);
        Window->FinishLoading();
        Window->Image1->setFixedSize(210, 221);
        Window->show();
        QCoreApplication::processEvents();
        ASSERT_EQ(Window->Image1->Picture.size(), QSize(210, 221));
    }

    QRgb Pixel(int x, int y) const { return Window->Image1->Picture.pixel(x, y); }

    void Mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, int x, int y)
    {
        const QPointF at(x, y);
        QMouseEvent event(type, at, Window->Image1->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(Window->Image1, &event);
    }

    std::unique_ptr<TForm1> Window;
};

TEST_F(ViewerWindow, WindowAndPanels)
{
    EXPECT_EQ(Window->windowTitle(), "График");
    EXPECT_EQ(Window->Panel1->text(), "Подрисуночная надпись");
    EXPECT_EQ(Window->Panel1->height(), 23);
    EXPECT_EQ(Window->Panel2->width(), 33);
}

TEST_F(ViewerWindow, AxesCurveAndBackground)
{
    EXPECT_EQ(Pixel(21, 100), qRgb(0, 0, 0));     // Y axis
    EXPECT_EQ(Pixel(150, 210), qRgb(0, 0, 0));    // X axis
    EXPECT_EQ(Pixel(68, 160), qRgb(64, 0, 0));    // a point of curve 0, red 64
    EXPECT_EQ(Pixel(162, 60), qRgb(64, 0, 0));
    EXPECT_EQ(Pixel(100, 40), qRgb(255, 255, 255));
}

TEST_F(ViewerWindow, RightButtonCrosshairIsErasedBitForBit)
{
    const QImage before = Window->Image1->Picture.copy();
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, 100, 40);
    EXPECT_EQ(Pixel(100, 5), qRgb(255, 127, 255)); // white exclusive-or green, in the column
    EXPECT_EQ(Pixel(5, 40), qRgb(255, 127, 255));  // and in the row
    EXPECT_EQ(Pixel(100, 40), qRgb(255, 255, 255)); // the crossing is hit twice
    EXPECT_EQ(Pixel(21, 40), qRgb(0, 128, 0));      // black axis exclusive-or green
    EXPECT_EQ(Window->Panel1->text(), "X = 0.417989    Y = 17.000000");

    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, 120, 45);
    EXPECT_EQ(Pixel(100, 5), qRgb(255, 255, 255));
    EXPECT_EQ(Pixel(120, 5), qRgb(255, 127, 255));
    EXPECT_EQ(Window->Panel1->text(), "X = 0.523810    Y = 16.500000");

    // Released elsewhere, with no move there first.
    Mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, 150, 90);
    EXPECT_EQ(Window->Image1->Picture, before);
    EXPECT_EQ(Window->Panel1->text(), "Подрисуночная надпись");
}

TEST_F(ViewerWindow, LongPanelTextsLeaveTheWindowAlone)
{
    Window->Image1->setMinimumSize(0, 0);
    Window->Image1->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    Window->resize(327, 223);
    QCoreApplication::processEvents();
    ASSERT_EQ(Window->width(), 327);
    const QSize picture = Window->Image1->Picture.size();
    // A readout far from zero and a file message are both wider than the panel.
    Window->Panel1->setText("X = -123456789.000000    Y = -987654321.000000    X = -123456789.000000");
    QCoreApplication::processEvents();
    EXPECT_EQ(Window->width(), 327);
    EXPECT_LE(Window->minimumSizeHint().width(), 327);
    EXPECT_EQ(Window->Image1->Picture.size(), picture);
}

TEST_F(ViewerWindow, LeftButtonDrawsNoCrosshair)
{
    const QImage before = Window->Image1->Picture.copy();
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 100, 40);
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, 110, 50);
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 110, 50);
    EXPECT_EQ(Window->Image1->Picture, before);
}

TEST_F(ViewerWindow, ResizeDrawsAnew)
{
    Window->Image1->setFixedSize(300, 150);
    QCoreApplication::processEvents();
    EXPECT_EQ(Window->Image1->Picture.size(), QSize(300, 150));
    EXPECT_EQ(Window->Layout.AX, 30);
    EXPECT_EQ(Pixel(30, 75), qRgb(0, 0, 0));
}

TEST_F(ViewerWindow, DoubleClickOpensTheSettingsAndRedraws)
{
    bool seen = false;
    QTimer::singleShot(0, [this, &seen] {
        auto* dialog = dynamic_cast<TForm2*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = dialog->windowTitle() == "Параметры графика";
        dialog->Edits[seXMin]->setText("0.5");
        dialog->Edits[seCaption]->setText("Разгон");
        dialog->Edits[seCaptionText]->setText("Рис. 2");
        dialog->Button1->click();
    });
    Mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, 50, 50);
    EXPECT_TRUE(seen);
    EXPECT_EQ(Window->Graph.XMin, 0.5f);
    EXPECT_EQ(Window->windowTitle(), "Разгон");
    EXPECT_EQ(Window->Panel1->text(), "Рис. 2");
    // X from 0.5: 378 pixels a unit, the Y axis off to the left; the point t = 0.75 at 115.
    EXPECT_EQ(Window->Layout.AX, -168);
    EXPECT_EQ(Pixel(115, 60), qRgb(64, 0, 0));
    EXPECT_EQ(Pixel(21, 100), qRgb(255, 255, 255));
}

TEST_F(ViewerWindow, CancelKeepsTextsButRedraws)
{
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<TForm2*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->Edits[seCaption]->setText("Разгон");
        dialog->CheckBox1->click(); // takes effect at once, whatever closes the dialog
        dialog->Button2->click();
    });
    Mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, 50, 50);
    EXPECT_EQ(Window->windowTitle(), "График");
    EXPECT_FALSE(Window->Graph.ShowScale);
    for (const auto& p : Window->Layout.Primitives) {
        if (const auto* text = std::get_if<TGraphText>(&p)) {
            EXPECT_NE(text->Role, TGraphRole::Label);
        }
    }
}

// Held by a gate that only the test or a new drawing opens.
class TDrawingGate {
public:
    void Hold(const std::atomic<bool>& cancelled)
    {
        std::unique_lock lock(Mutex);
        ++Entered;
        Changed.notify_all();
        // Giving up the drawing only sets the flag: it is looked at now and then.
        while (!Open && !cancelled.load())
            Changed.wait_for(lock, std::chrono::milliseconds(1));
    }
    void Release()
    {
        std::lock_guard lock(Mutex);
        Open = true;
        Changed.notify_all();
    }
    // Waits for the drawing thread to have come to the gate `count` times in all.
    void AwaitEntered(int count)
    {
        std::unique_lock lock(Mutex);
        Changed.wait(lock, [&] { return Entered >= count; });
    }

private:
    std::mutex Mutex;
    std::condition_variable Changed;
    bool Open = false;
    int Entered = 0;
};

// A picture that takes its time is drawn on a thread: meanwhile the window takes a new size
// and opens its settings at once, showing the picture it has; then the picture of the size
// asked last comes in.
TEST_F(ViewerWindow, ALongDrawingLeavesTheWindowFree)
{
    TDrawingGate gate;
    Window->BackgroundValues = 0;
    Window->BeforeDrawing = [&gate](const std::atomic<bool>& cancelled) { gate.Hold(cancelled); };
    const QImage before = Window->Image1->Picture;
    Window->Image1->setFixedSize(300, 150);
    QCoreApplication::processEvents();
    gate.AwaitEntered(1);
    EXPECT_TRUE(Window->Drawing());
    EXPECT_EQ(Window->Image1->Picture, before);

    // A second size gives up the first picture.
    Window->Image1->setFixedSize(320, 160);
    QCoreApplication::processEvents();
    gate.AwaitEntered(2);
    EXPECT_TRUE(Window->Drawing());

    bool seen = false;
    QTimer::singleShot(0, [&seen] {
        auto* dialog = dynamic_cast<TForm2*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        dialog->Button2->click();
    });
    Mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, 50, 50);
    EXPECT_TRUE(seen);
    gate.AwaitEntered(3);  // drawn anew after the dialog

    gate.Release();
    Window->FinishDrawing();
    EXPECT_FALSE(Window->Drawing());
    EXPECT_EQ(Window->Image1->Picture.size(), QSize(320, 160));
    EXPECT_EQ(Window->Layout.Width, 320);
    EXPECT_EQ(Pixel(Window->Layout.AX, 80), qRgb(0, 0, 0));
}

// A message about the file that is longer than the panel is wide takes the lines it needs,
// whole; a long readout stays on one line and shows its beginning.
TEST_F(ViewerWindow, AFileMessageFitsItsPanel)
{
    Window->Graph.FileMessage = "Файл graf.grp повреждён: графиков 1000000, точек 123456789, прочитано 17";
    Window->Image1->setMinimumSize(0, 0);
    Window->Image1->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    Window->resize(327, 223);
    QCoreApplication::processEvents();
    // Letting go of the right button shows the panel's text again.
    Mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, 10, 10);
    QCoreApplication::processEvents();
    QLabel* panel = Window->Panel1;
    EXPECT_EQ(panel->text().toStdString(), Window->Graph.FileMessage);
    EXPECT_TRUE(panel->wordWrap());
    EXPECT_GT(panel->height(), 23);
    EXPECT_GE(panel->contentsRect().height(), panel->heightForWidth(panel->width()) - 2 * panel->frameWidth());
    EXPECT_EQ(Window->width(), 327);

    Mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, 10, 10);
    EXPECT_FALSE(panel->wordWrap());
    EXPECT_EQ(panel->height(), 23);
    Mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, 10, 10);
}

TEST(ViewerStart, DamagedOrMissingFiles)
{
    TRecordingMessageService messages;
    const TScopedMessageService scoped(messages);
    const std::string missing = std::string(ZEM_FIXTURES) + "/viewer/no_such_file.grp";
    TForm1 empty(missing);
    empty.FinishLoading();
    EXPECT_EQ(empty.Panel1->text(), "Подрисуночная надпись");
    EXPECT_EQ(empty.Graph.Curves, 0);

    TForm1 damaged(std::string(ZEM_FIXTURES) + "/viewer/negative_curves.grp");
    damaged.FinishLoading();
    EXPECT_TRUE(damaged.Panel1->text().contains("повреждён"));

    const auto folder = std::filesystem::temp_directory_path() / "viewer_window_folder.grp";
    std::filesystem::create_directories(folder);
    TForm1 unreadable(folder.string());
    unreadable.FinishLoading();
    std::filesystem::remove(folder);
    ASSERT_EQ(messages.Count(), 1); // only the file that exists and cannot be read
    EXPECT_EQ(messages.Messages[0].Flags, MB_ICONERROR);
    EXPECT_EQ(messages.Messages[0].Text, "Не могу открыть файл " + folder.string());
}

// The window is there before the file is read: the graph arrives through the event loop.
TEST(ViewerStart, WindowShowsBeforeTheFileIsRead)
{
    TForm1 window(FivePoints);
    window.show();
    EXPECT_TRUE(window.Loading());
    EXPECT_EQ(window.Graph.Points, 0);
    EXPECT_EQ(window.Panel1->text(), QString::fromStdString("Чтение файла " + FivePoints + "…"));
    window.Image1DblClick(); // no settings while reading: they would be overwritten
    EXPECT_FALSE(window.Form2->isVisible());

    for (int i = 0; i < 500 && window.Loading(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    EXPECT_FALSE(window.Loading());
    EXPECT_EQ(window.Graph.Points, 5);
    EXPECT_EQ(window.Panel1->text(), "Подрисуночная надпись");
}

// Whatever the reading throws, the window stays open, empty, and says why in its panel.
TEST(ViewerStart, ReadingThatThrowsLeavesTheWindowOpen)
{
    const struct {
        TForm1::TReader Reader;
        const char* Text;
    } cases[] = {
        {[](const std::string&) -> TGraphFile { throw std::bad_alloc(); }, "Недостаточно памяти"},
        {[](const std::string&) -> TGraphFile { throw std::runtime_error("disk gone"); }, "Неизвестная ошибка"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TRecordingMessageService messages;
        const TScopedMessageService scoped(messages);
        TForm1 window(FivePoints, nullptr, c.Reader);
        window.show();
        window.FinishLoading();
        EXPECT_FALSE(window.Loading());
        EXPECT_EQ(window.Panel1->text(), QString::fromUtf8(c.Text));
        EXPECT_EQ(window.Graph.Points, 0);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(messages.Count(), 0);
        window.DrawAll();
        QCoreApplication::processEvents();
    }
}

// Closing the window while its file is still read leaves nothing behind.
TEST(ViewerStart, ClosingWhileReading)
{
    auto window = std::make_unique<TForm1>(FivePoints);
    window.reset();
    QCoreApplication::processEvents();
}

} // namespace
