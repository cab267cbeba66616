#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollArea>
#include <QStandardPaths>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <vector>

#include "editor/qt/TEditorForm.h"
#include "editor/qt/TSchemeArea.h"
#include "PaletteKinds.h"
#include "SchemeBuilder.h"
#include "circuit/Tresistor.h"
#include "circuit/Tvoltagesource.h"
#include "framework/TBaseElement.h"
#include "framework/TConsumer.h"
#include "framework/TElectricLine.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "framework/TProducer.h"
#include "framework/TScheme.h"
#include "framework/TStatic.h"
#include "platform/RecordingMessages.h"

namespace {

template <class T>
T* Place(TEditorForm& form, const char* className, int x, int y)
{
    TBaseElement* element = form.PaletteItemClick(className, QPoint(x, y));
    form.Scheme().Area().SetCaptureControl(nullptr); // placed: it stops following the mouse
    return dynamic_cast<T*>(element);
}

// The pixels that are not white in the box.
int InkedPixels(const QImage& image, const QRect& box)
{
    int inked = 0;
    for (int py = box.top(); py <= box.bottom(); ++py)
        for (int px = box.left(); px <= box.right(); ++px)
            inked += image.pixel(px, py) != qRgb(255, 255, 255);
    return inked;
}

// The editor window on a scheme of its own, with recorded messages.
class EditorScreenshotTest : public ::testing::Test {
protected:
    // The window made and shown on a scheme of the palette's kinds.
    TEditorForm& Shown()
    {
        Scheme = std::make_unique<TScheme>(PaletteKinds());
        Form = std::make_unique<TEditorForm>(*Scheme);
        Form->show();
        return *Form;
    }

    // The kinds placed in a row at the height y from x on, gap pixels apart; x ends past the row.
    void PlaceRow(std::initializer_list<const char*> names, int& x, int y, int gap)
    {
        for (const char* name : names) {
            Placed.push_back(Place<TBaseElement>(*Form, name, x, y));
            ASSERT_NE(Placed.back(), nullptr) << name;
            x += Placed.back()->Width() + gap;
        }
    }

    // Once the window has handled its events: no message, and each element of the row inked
    // more than minInked pixels of its box in the drawing area of the given size; the window's
    // picture is kept where the variable names a file.
    void ExpectEachDrawn(int width, int height, int minInked, const char* screenshotVariable)
    {
        QApplication::processEvents();
        EXPECT_EQ(Messages.Count(), 0);
        const QImage area = Form->Area()->grab(QRect(0, 0, width, height)).toImage();
        for (const TBaseElement* e : Placed)
            EXPECT_GT(InkedPixels(area, QRect(e->Left(), e->Top(), e->Width(), e->Height())), minInked) << e->Name;
        if (const char* path = std::getenv(screenshotVariable)) {
            EXPECT_TRUE(Form->grab().toImage().save(QString::fromLocal8Bit(path))) << path;
        }
    }

    TRecordingMessageService Messages;
    TScopedMessageService Scope{Messages};
    std::unique_ptr<TScheme> Scheme;
    std::unique_ptr<TEditorForm> Form;
    std::vector<TBaseElement*> Placed;
};

// What a user sees: blocks linked into a chain, a source wired to a resistor, one block
// selected.
// scripts/screenshot.sh sets ZEM_SCREENSHOT to keep the picture.
TEST_F(EditorScreenshotTest, MainWindowShowsPlacedElementsLinksAndAWire)
{
    TEditorForm& form = Shown();

    auto* step = Place<TProducer>(form, "TStep", 80, 80);
    auto* gain = Place<TStatic>(form, "TGain", 220, 80);
    auto* plotter = Place<TConsumer>(form, "TPlotter", 360, 80);
    auto* sine = Place<TProducer>(form, "TSinusoid", 80, 200);
    ASSERT_TRUE(step && gain && plotter && sine) << Messages.Count();
    LinkPins(step->Output, gain->Input);
    LinkPins(gain->Output, plotter->Input);
    auto* source = Place<TVoltageSource>(form, "TVoltageSource", 100, 320);
    auto* resistor = Place<TResistor>(form, "TResistor", 300, 300);
    ASSERT_TRUE(source && resistor) << Messages.Count();
    ConnectTerminals(source->Plus, resistor->Connector1);
    gain->SetSelected(true);
    QApplication::processEvents();

    const QImage shot = form.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(Messages.Count(), 0);
    // The blocks are drawn: the scheme area is not plain white where they stand.
    const QImage area = form.Area()->grab(QRect(0, 0, 460, 360)).toImage();
    EXPECT_GT(InkedPixels(area, area.rect()), 300);

    if (const char* path = std::getenv("ZEM_SCREENSHOT")) {
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(path))) << path;
    }
}

// The pixels of the box that are red or reddish, as smoothed text edges are.
int RedPixels(const QImage& image, const QRect& box)
{
    int count = 0;
    for (int py = box.top(); py <= box.bottom(); ++py)
        for (int px = box.left(); px <= box.right(); ++px) {
            const QRgb p = image.pixel(px, py);
            count += qRed(p) > qGreen(p) + 60 && qRed(p) > qBlue(p) + 60;
        }
    return count;
}

// The summator's sigma, the multiplier's star and the divider's slash are drawn inside the
// frame, black, red while the block is selected, also mirrored and with more inputs.
// ZEM_JUNCTION_SCREENSHOT keeps the picture.
TEST_F(EditorScreenshotTest, JunctionSymbolsAreDrawnBlackAndRedWhenSelected)
{
    Shown();
    int x = 60;
    ASSERT_NO_FATAL_FAILURE(PlaceRow({"TSummingJunction", "TMultiplyingJunction", "TDivideningJunction",
                                      "TSummingJunction", "TSummingJunction"},
                                     x, 80, 40));
    Placed[3]->AddInput();
    Placed[4]->SetXFlip(true);
    // Inside the frame, clear of its lines and of the pins.
    auto inside = [](const TBaseElement* e) {
        for (int i = 0; i < e->ControlCount(); ++i)
            if (e->Controls(i)->Name() == "Shape") {
                const TControl* frame = e->Controls(i);
                return QRect(e->Left() + frame->Left() + 3, e->Top() + frame->Top() + 3, frame->Width() - 6,
                             frame->Height() - 6);
            }
        return QRect();
    };
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        for (TBaseElement* e : Placed)
            e->SetSelected(selected);
        QApplication::processEvents();
        const QImage area = Form->Area()->grab(QRect(0, 0, x, 200)).toImage();
        for (const TBaseElement* e : Placed) {
            SCOPED_TRACE(e->Name);
            const QRect box = inside(e);
            ASSERT_FALSE(box.isEmpty());
            const int red = RedPixels(area, box);
            const int inked = InkedPixels(area, box);
            EXPECT_GT(inked, 12);
            if (selected)
                EXPECT_GT(red, inked / 2);
            else
                EXPECT_EQ(red, 0);
        }
        if (const char* path = std::getenv("ZEM_JUNCTION_SCREENSHOT")) {
            EXPECT_TRUE(area.save(QString::fromLocal8Bit(path) + (selected ? "-selected.png" : ".png")));
        }
    }
    EXPECT_EQ(Messages.Count(), 0);
}

// The kinds that join circuits and blocks each draw their picture where they stand.
// ZEM_COUPLING_SCREENSHOT keeps the picture.
TEST_F(EditorScreenshotTest, CouplingKindsAreDrawn)
{
    Shown();

    int x = 40;
    ASSERT_NO_FATAL_FAILURE(PlaceRow({"TAmplifier", "TGround", "TCable", "TOptoPair", "TVoltageSummator", "TAmper",
                                      "TControlledVoltage", "TControlledCurrent"},
                                     x, 80, 30));
    LinkPins(Placed[4]->InfoOutputs[0], Placed[6]->InfoInputs[0]);
    ExpectEachDrawn(x, 200, 40, "ZEM_COUPLING_SCREENSHOT");
}

// The machines placed from the palette draw their pictures; a source wired to the motor and
// its output linked to a receiver. ZEM_MACHINES_SCREENSHOT keeps the picture.
TEST_F(EditorScreenshotTest, MachinesAreDrawn)
{
    TEditorForm& form = Shown();

    int x = 60;
    ASSERT_NO_FATAL_FAILURE(PlaceRow({"TMotor", "TVarMotor", "TNVarMotor", "TMechanical"}, x, 120, 60));
    auto* source = Place<TVoltageSource>(form, "TVoltageSource", 20, 260);
    auto* plotter = Place<TConsumer>(form, "TPlotter", 160, 260);
    ASSERT_TRUE(source && plotter);
    ConnectTerminals(source->Plus, Placed[0]->Connectors[0]);
    LinkPins(static_cast<TProducer*>(Placed[0])->Output, plotter->Input);
    ExpectEachDrawn(x, 360, 100, "ZEM_MACHINES_SCREENSHOT");
}

// The selsyns placed from the palette draw their pictures; the transmitter's phases wired to
// the receiver's. ZEM_SELSYN_SCREENSHOT keeps the picture.
TEST_F(EditorScreenshotTest, SelsynsAreDrawn)
{
    Shown();

    int x = 60;
    ASSERT_NO_FATAL_FAILURE(PlaceRow({"TSelsinDat", "TSelsinRes", "TSelsinResTrans"}, x, 60, 80));
    // The transmitter's a, b, c (after A1, A2) to the receiver's (its first three).
    for (int k = 2; k < 5; ++k)
        ConnectTerminals(Placed[0]->Connectors[k], Placed[1]->Connectors[k - 2]);
    ExpectEachDrawn(x, 260, 100, "ZEM_SELSYN_SCREENSHOT");
}

} // namespace
