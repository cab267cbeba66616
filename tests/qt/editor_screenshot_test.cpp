#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollArea>
#include <QStandardPaths>

#include <cstdlib>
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

// The pixels that are not white in the element's box.
int InkedPixels(const QImage& area, const TBaseElement& e)
{
    int inked = 0;
    for (int py = e.Top(); py < e.Top() + e.Height(); ++py)
        for (int px = e.Left(); px < e.Left() + e.Width(); ++px)
            inked += area.pixel(px, py) != qRgb(255, 255, 255);
    return inked;
}

// Each placed element inked more than minInked pixels of its box in the drawing area of the
// given size; the window's picture is kept where the variable names a file.
void ExpectEachDrawn(TEditorForm& form, const std::vector<TBaseElement*>& placed, int width, int height,
                     int minInked, const char* screenshotVariable)
{
    const QImage area = form.Area()->grab(QRect(0, 0, width, height)).toImage();
    for (const TBaseElement* e : placed)
        EXPECT_GT(InkedPixels(area, *e), minInked) << e->Name;
    if (const char* path = std::getenv(screenshotVariable)) {
        EXPECT_TRUE(form.grab().toImage().save(QString::fromLocal8Bit(path))) << path;
    }
}

// What a user sees: blocks linked into a chain, a source wired to a resistor, one block
// selected.
// scripts/screenshot.sh sets ZEM_SCREENSHOT to keep the picture.
TEST(EditorScreenshotTest, MainWindowShowsPlacedElementsLinksAndAWire)
{
    TRecordingMessageService messages;
    TScopedMessageService scope(messages);
    TScheme scheme(PaletteKinds());
    TEditorForm form(scheme);
    form.show();

    auto* step = Place<TProducer>(form, "TStep", 80, 80);
    auto* gain = Place<TStatic>(form, "TGain", 220, 80);
    auto* plotter = Place<TConsumer>(form, "TPlotter", 360, 80);
    auto* sine = Place<TProducer>(form, "TSinusoid", 80, 200);
    ASSERT_TRUE(step && gain && plotter && sine) << messages.Count();
    LinkPins(step->Output, gain->Input);
    LinkPins(gain->Output, plotter->Input);
    auto* source = Place<TVoltageSource>(form, "TVoltageSource", 100, 320);
    auto* resistor = Place<TResistor>(form, "TResistor", 300, 300);
    ASSERT_TRUE(source && resistor) << messages.Count();
    ConnectTerminals(source->Plus, resistor->Connector1);
    gain->SetSelected(true);
    QApplication::processEvents();

    const QImage shot = form.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(messages.Count(), 0);
    // The blocks are drawn: the scheme area is not plain white where they stand.
    const QImage area = form.Area()->grab(QRect(0, 0, 460, 360)).toImage();
    int inked = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            inked += area.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(inked, 300);

    if (const char* path = std::getenv("ZEM_SCREENSHOT")) {
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(path))) << path;
    }
}

// The kinds that join circuits and blocks each draw their picture where they stand.
// ZEM_COUPLING_SCREENSHOT keeps the picture.
TEST(EditorScreenshotTest, CouplingKindsAreDrawn)
{
    TRecordingMessageService messages;
    TScopedMessageService scope(messages);
    TScheme scheme(PaletteKinds());
    TEditorForm form(scheme);
    form.show();

    const char* const names[] = {"TAmplifier", "TGround", "TCable", "TOptoPair", "TVoltageSummator",
                                 "TAmper", "TControlledVoltage", "TControlledCurrent"};
    std::vector<TBaseElement*> placed;
    int x = 40;
    for (const char* name : names) {
        placed.push_back(Place<TBaseElement>(form, name, x, 80));
        ASSERT_NE(placed.back(), nullptr) << name;
        x += placed.back()->Width() + 30;
    }
    LinkPins(placed[4]->InfoOutputs[0], placed[6]->InfoInputs[0]);
    QApplication::processEvents();
    EXPECT_EQ(messages.Count(), 0);
    ExpectEachDrawn(form, placed, x, 200, 40, "ZEM_COUPLING_SCREENSHOT");
}

// The machines placed from the palette draw their pictures; a source wired to the motor and
// its output linked to a receiver. ZEM_MACHINES_SCREENSHOT keeps the picture.
TEST(EditorScreenshotTest, MachinesAreDrawn)
{
    TRecordingMessageService messages;
    TScopedMessageService scope(messages);
    TScheme scheme(PaletteKinds());
    TEditorForm form(scheme);
    form.show();

    const char* const names[] = {"TMotor", "TVarMotor", "TNVarMotor", "TMechanical"};
    std::vector<TBaseElement*> placed;
    int x = 60;
    for (const char* name : names) {
        placed.push_back(Place<TBaseElement>(form, name, x, 120));
        ASSERT_NE(placed.back(), nullptr) << name;
        x += placed.back()->Width() + 60;
    }
    auto* source = Place<TVoltageSource>(form, "TVoltageSource", 20, 260);
    auto* plotter = Place<TConsumer>(form, "TPlotter", 160, 260);
    ASSERT_TRUE(source && plotter);
    ConnectTerminals(source->Plus, placed[0]->Connectors[0]);
    LinkPins(static_cast<TProducer*>(placed[0])->Output, plotter->Input);
    QApplication::processEvents();
    EXPECT_EQ(messages.Count(), 0);
    ExpectEachDrawn(form, placed, x, 360, 100, "ZEM_MACHINES_SCREENSHOT");
}

// The selsyns placed from the palette draw their pictures; the transmitter's phases wired to
// the receiver's. ZEM_SELSYN_SCREENSHOT keeps the picture.
TEST(EditorScreenshotTest, SelsynsAreDrawn)
{
    TRecordingMessageService messages;
    TScopedMessageService scope(messages);
    TScheme scheme(PaletteKinds());
    TEditorForm form(scheme);
    form.show();

    const char* const names[] = {"TSelsinDat", "TSelsinRes", "TSelsinResTrans"};
    std::vector<TBaseElement*> placed;
    int x = 60;
    for (const char* name : names) {
        placed.push_back(Place<TBaseElement>(form, name, x, 60));
        ASSERT_NE(placed.back(), nullptr) << name;
        x += placed.back()->Width() + 80;
    }
    // The transmitter's a, b, c (after A1, A2) to the receiver's (its first three).
    for (int k = 2; k < 5; ++k)
        ConnectTerminals(placed[0]->Connectors[k], placed[1]->Connectors[k - 2]);
    QApplication::processEvents();
    EXPECT_EQ(messages.Count(), 0);
    ExpectEachDrawn(form, placed, x, 260, 100, "ZEM_SELSYN_SCREENSHOT");
}

} // namespace
