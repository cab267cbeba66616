/*
 * Tests TMainWindowLogic, the editor window's behaviour without a real window. It covers wire and
 * link previews drawn on a recording canvas, band selection with the mouse, pin mode, deletion,
 * element creation and its error reports, node hints, and the checks Start makes before building a
 * run. The fixture routes messages to a recorder and direct painting to Canvas, so each test reads
 * back what would be shown and drawn. The order-limit tests load scheme files built in memory and
 * check them both through CheckBeforeRun directly and through Run.Start, which reports the same
 * text as one error message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "editor/TMainWindowLogic.h"
#include "editor/TSchemeFile.h"
#include "framework/TBaseElement.h"
#include "framework/TDynamic.h"
#include "framework/TElectricLine.h"
#include "framework/TScheme.h"
#include "platform/Check.h"
#include "platform/RecordingMessages.h"
#include "platform/TControl.h"
#include "platform/TRecordingCanvas.h"
#include "platform/TStringList.h"
#include "PaletteKinds.h"
#include "TTestLoop.h"

namespace {

class MainWindowLogicTest : public ::testing::Test {
protected:
    MainWindowLogicTest() : Scope(Messages)
    {
        // A large area, so elements moved anywhere in these tests stay inside it.
        Scheme.Area().SetBounds(0, 0, 10000, 10000);
        // Direct drawings land on a recording canvas instead of a screen.
        Scheme.Area().OnDirectPaint = [this](const std::function<void(TCanvas&)>& draw) { draw(Canvas); };
    }

    TBaseElement* Put(const char* className, int left, int top)
    {
        // Creates the element at the origin and moves it afterwards; clearing the capture ends the
        // placement as a released mouse would.
        TBaseElement* e = Logic.PaletteItemClick(className, {0, 0});
        Scheme.Area().SetCaptureControl(nullptr);
        e->SetBounds(left, top, e->Width(), e->Height());
        return e;
    }
    // Start refuses the run with one error message and builds nothing.
    void ExpectStartRefused(const std::string& text)
    {
        // The run stays idle, so nothing was built.
        EXPECT_FALSE(Logic.Run.Start());
        EXPECT_EQ(Logic.Run.State(), TRunState::Idle);
        ASSERT_EQ(Messages.Count(), 1);
        EXPECT_EQ(Messages.Messages[0].Text, text);
        EXPECT_EQ(Messages.Messages[0].Flags, MB_ICONERROR);
    }
    std::vector<TPoint> Lines() const
    {
        std::vector<TPoint> points;
        // Each LineTo record carries its from and to points, so the list holds them in pairs.
        for (const TCanvasRecord& r : Canvas.Only(TCanvasOp::LineTo))
            points.insert(points.end(), r.Points.begin(), r.Points.end());
        return points;
    }

    TRecordingMessageService Messages;
    TScopedMessageService Scope;
    TScheme Scheme{PaletteKinds()};
    TTestLoop Loop;
    TMainWindowLogic Logic{Scheme, [this](TRunController::TCall c) { Loop.Post(std::move(c)); }};
    TRecordingCanvas Canvas;
};

TEST_F(MainWindowLogicTest, WirePreviewRunsInThreeOrthogonalSegments)
{
    struct Case {
        TPoint from, to;
        std::vector<TPoint> path; // every LineTo as from, to
    };
    // In the first case the start x is 100 - 1 = 99 and the middle x is 99 + (160 - 100 - 1) / 2 =
    // 99 + 29 = 128, giving a horizontal, a vertical and a horizontal segment.
    const Case cases[] = {
        {{100, 50}, {160, 90}, {{99, 50}, {128, 50}, {128, 50}, {128, 90}, {128, 90}, {160, 90}}},
        // Leftwards: the middle is truncated toward zero, (40 - 100 - 1) / 2 = -30.
        {{100, 50}, {40, 20}, {{99, 50}, {69, 50}, {69, 50}, {69, 20}, {69, 20}, {40, 20}}},
    };
    for (const Case& c : cases) {
        Canvas.Clear();
        Logic.DrawWirePreview(clRed, pmXor, c.from, c.to);
        EXPECT_EQ(Lines(), c.path);
        // Every segment uses the given pen, so an XOR preview drawn a second time erases itself.
        for (const TCanvasRecord& r : Canvas.Only(TCanvasOp::LineTo)) {
            EXPECT_EQ(r.Pen.Color, clRed);
            EXPECT_EQ(r.Pen.Mode, pmXor);
        }
    }
}

TEST_F(MainWindowLogicTest, LinkPreviewFixesItsStartAndErasesItsLastLine)
{
    Logic.TrackSignalLine(true, {10, 10});  // start fixed, a line of no length drawn
    Logic.TrackSignalLine(true, {50, 30});  // erase, draw to the new end
    Canvas.Clear();
    // After Clear, only the erase of the line to 50,30 is recorded, and no new line follows.
    Logic.TrackSignalLine(false, {60, 40}); // erase only
    // m = 10 - 1 + (50 - 10 - 1) / 2 = 28
    EXPECT_EQ(Lines(), (std::vector<TPoint>{{9, 10}, {28, 10}, {28, 10}, {28, 30}, {28, 30}, {50, 30}}));
    EXPECT_FALSE(Logic.LinkShown);
    Canvas.Clear();
    // After the release the start is no longer fixed, so the next press sets a new one.
    Logic.TrackSignalLine(true, {70, 70}); // the next drag starts afresh
    EXPECT_EQ(Logic.LinkStart, (TPoint{70, 70}));
}

TEST_F(MainWindowLogicTest, BandSelectsWhatItOverlapsInEitherDirection)
{
    TBaseElement* inside = Put("TConst", 20, 20);
    TBaseElement* partly = Put("TConst", 180, 140);
    // Touching an edge does not count as overlap; the band and the element must share area.
    TBaseElement* touching = Put("TConst", 200, 20); // its left edge is the band's right edge
    TBaseElement* outside = Put("TConst", 400, 400);
    // A wire crossing the band at y 100 is selected too.
    TElectricLine* wire = TElectricLine::CreateChain(Scheme, {5, 100}, {60, 100});
    struct Case {
        TPoint from, to;
    };
    // Corners given in either order make the same band.
    for (const Case& c : {Case{{10, 10}, {200, 150}}, Case{{200, 150}, {10, 10}}}) {
        Logic.AreaMouseDown(mbLeft, TShiftState(), c.from.x, c.from.y);
        Logic.AreaMouseMove(TShiftState(ssLeft), c.to.x, c.to.y);
        Logic.AreaMouseUp(mbLeft, TShiftState(), c.to.x, c.to.y);
        EXPECT_TRUE(inside->Selected);
        EXPECT_TRUE(partly->Selected);
        EXPECT_FALSE(touching->Selected);
        EXPECT_FALSE(outside->Selected);
        EXPECT_TRUE(wire->Selected);
        EXPECT_FALSE(Logic.Banding);
    }
    // Shift-pressing neither clears the selection nor starts a band.
    Logic.AreaMouseDown(mbLeft, TShiftState(ssShift), 500, 500);
    EXPECT_TRUE(inside->Selected);
    EXPECT_FALSE(Logic.Banding);
}

TEST_F(MainWindowLogicTest, PinModeEndsWithAPressOnTheEmptyArea)
{
    for (bool add : {true, false}) {
        // Reset each round, so the check below sees the flag that EnterPinMode itself set.
        Scheme.Modified = 0;
        Logic.EnterPinMode(add);
        EXPECT_EQ(Scheme.Area().ScreenCursor(), crCross);
        EXPECT_EQ(Scheme.AddPinMode(), add);
        EXPECT_EQ(Scheme.Modified, 1);
        // A right press at 5,5 lands on empty area and ends pin mode.
        Logic.AreaMouseDown(mbRight, TShiftState(), 5, 5);
        EXPECT_EQ(Scheme.Area().ScreenCursor(), crDefault);
    }
}

TEST_F(MainWindowLogicTest, DeletingRemovesTheSelectionOnly)
{
    TBaseElement* kept = Put("TConst", 20, 20);
    TBaseElement* gone = Put("TGain", 100, 20);
    Scheme.Modified = 0;
    // DeleteSelected sets the flag even when there is nothing to remove.
    Logic.DeleteSelected(); // nothing selected: only the flag
    EXPECT_EQ(Scheme.Modified, 1);
    EXPECT_EQ(Scheme.Elements.Count(), 2);
    gone->SetSelected(true);
    // Rotate is enabled while something is selected and disabled once the selection is gone.
    EXPECT_TRUE(CommandEnabled(TCommand::Rotate, Logic.State()));
    Logic.DeleteSelected();
    ASSERT_EQ(Scheme.Elements.Count(), 1);
    EXPECT_EQ(Scheme.Elements[0], kept);
    EXPECT_FALSE(CommandEnabled(TCommand::Rotate, Logic.State()));
}

TEST_F(MainWindowLogicTest, CreationFailureIsReportedOnce)
{
    Scheme.Modified = 0;
    // No kind is registered under this name. Creation still marks the scheme modified and reports
    // once, with the class name in both the prefix and the reason.
    EXPECT_EQ(Logic.CreateElement("TGainTwin"), nullptr);
    EXPECT_EQ(Scheme.Modified, 1);
    ASSERT_EQ(Messages.Count(), 1);
    EXPECT_EQ(Messages.Messages[0].Text, "Ошибка создания элемента TGainTwin:\nКласс TGainTwin не найден");
    EXPECT_EQ(Scheme.Elements.Count(), 0);
    ASSERT_NE(Logic.CreateElement("TGain"), nullptr);
    // A successful creation adds no message.
    EXPECT_EQ(Messages.Count(), 1);
}

TEST_F(MainWindowLogicTest, HintIsOnlyForWires)
{
    TElectricLine* wire = TElectricLine::CreateChain(Scheme, {5, 100}, {60, 100});
    TBaseElement* gain = Put("TGain", 200, 200);
    THintInfo onWire;
    onWire.HintControl = wire;
    Logic.ShowNodeHint(onWire);
    // A wire's hint shows its node number, which is 0 for this first wire.
    EXPECT_EQ(onWire.HintStr, "Узел: 0");
    THintInfo onElement;
    onElement.HintControl = gain;
    onElement.HintStr = "kept";
    Logic.ShowNodeHint(onElement);
    // Other controls keep whatever hint they already had.
    EXPECT_EQ(onElement.HintStr, "kept");
}

// The semiconductors and the circuit kinds that join circuits to blocks, placed from the
// palette by class name.
TEST_F(MainWindowLogicTest, SemiconductorAndCouplingKindsArePlacedFromThePalette)
{
    const char* const names[] = {"TDiode", "TThyristor", "TSwitch", "TBipolarNPN", "TAmplifier", "TGround",
                                 "TCable", "TOptoPair", "TVoltageSummator", "TAmper", "TControlledVoltage",
                                 "TControlledCurrent"};
    for (const char* name : names) {
        TBaseElement* e = Logic.PaletteItemClick(name, {0, 0});
        Scheme.Area().SetCaptureControl(nullptr);
        ASSERT_NE(e, nullptr) << name;
        // An element's name drops the leading T of its class name, so TDiode gives Diode.
        EXPECT_EQ("T" + e->Name, name);
    }
    EXPECT_EQ(Messages.Count(), 0);
    EXPECT_EQ(Scheme.Elements.Count(), 12);
}

// Start refuses a run that a zero resistance makes impossible, naming element and parameter,
// before anything is built.
TEST_F(MainWindowLogicTest, StartRefusesAZeroResistanceWithAMessage)
{
    // The gain is element 0, so the EMF placed next is element 1 in the message.
    Put("TGain", 20, 20);
    TBaseElement* emf = Put("TControlledVoltage", 200, 20);
    // A zero internal resistance, which the pre-run check must refuse.
    emf->FindParam("Rвн")->Value = 0.0;
    ExpectStartRefused("Управляемая ЭДС (элемент 1): параметр Rвн должен быть конечным числом, не равным нулю.");
}

// A scheme file holding transfer functions, each denominator with its order + 1 ones.
TStringList TransferFunctionFile(std::initializer_list<int> orders)
{
    TStringList file;
    file.Lines = {"Tor_Mavix Ver 1.0", "Lines:", "EOL", "Connections:", "EOC"};
    for (const int order : orders) {
        // "Den=1" is followed by order more ones, so order 2 gives "Den=1 1 1", three
        // coefficients.
        std::string den = "Den=1";
        for (int i = 0; i < order; ++i)
            den += " 1";
        // One element row at 10,10 with gain, numerator, the denominator and empty initial
        // conditions.
        file.Lines.insert(file.Lines.end(), {"TransferFunction:10,10,0,0,0", "K=1", "Num=1", den, "IC="});
    }
    // Closes the elements section and ends the file.
    file.Lines.insert(file.Lines.end(), {"EOE", "", "EOT"});
    return file;
}

// A damaged file's denominator can ask for any order; the square matrices of its realisation
// are refused at Start, before anything is allocated (46341 squared passes INT_MAX, and 46340
// squared entries would need some 80 GB).
TEST_F(MainWindowLogicTest, StartRefusesATransferFunctionOfAnOrderNoMatrixCanHold)
{
    struct Case {
        int Order;
        const char* Expected;
    };
    // 1000 is the largest order accepted, with empty text. 1001 and above are refused by the same
    // rule, 46340 included even though its squared size still fits in int.
    const Case cases[] = {
        {1000, ""},
        {1001, "Передаточная функция (элемент 0): порядок 1001 больше допустимого 1000."},
        {46340, "Передаточная функция (элемент 0): порядок 46340 больше допустимого 1000."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Order);
        TScheme scheme;
        // A local scheme loaded with the palette kinds, so each case starts with no elements.
        LoadSchemeFromStrings(scheme, TransferFunctionFile({c.Order}), PaletteKinds());
        ASSERT_EQ(scheme.DynamicBlocks.Count(), 1);
        ASSERT_EQ(scheme.DynamicBlocks[0]->GetOrder(), c.Order);
        EXPECT_EQ(scheme.CheckBeforeRun(), c.Expected);
    }
    // CheckBeforeRun returns its text without reporting it.
    EXPECT_EQ(Messages.Count(), 0);

    // The fixture's scheme goes through Start, which reports the same text. 46341 is past the
    // point where the order squared overflows int.
    LoadSchemeFromStrings(Scheme, TransferFunctionFile({46341}), Scheme.Kinds);
    ExpectStartRefused("Передаточная функция (элемент 0): порядок 46341 больше допустимого 1000.");
}

// Blocks each within their own bound still share one dense state matrix.
TEST_F(MainWindowLogicTest, StartRefusesDynamicBlocksOfTooManyStatesTogether)
{
    struct Case {
        std::initializer_list<int> Orders;
        const char* Expected;
    };
    // Two blocks of 1000 reach the total limit of 2000 exactly and pass; one more state makes
    // 2001.
    const Case cases[] = {
        {{1000, 1000}, ""},
        {{1000, 1000, 1}, "Суммарный порядок динамических блоков 2001 больше допустимого 2000."},
        {{1000, 1000, 1000}, "Суммарный порядок динамических блоков 3000 больше допустимого 2000."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Orders.size());
        TScheme scheme;
        LoadSchemeFromStrings(scheme, TransferFunctionFile(c.Orders), PaletteKinds());
        ASSERT_EQ(scheme.DynamicBlocks.Count(), static_cast<int>(c.Orders.size()));
        EXPECT_EQ(scheme.CheckBeforeRun(), c.Expected);
    }
    // A block's own refusal comes first.
    TScheme scheme;
    // The total here is 3001, yet the message names element 2 and its own order.
    LoadSchemeFromStrings(scheme, TransferFunctionFile({1000, 1000, 1001}), PaletteKinds());
    EXPECT_EQ(scheme.CheckBeforeRun(), "Передаточная функция (элемент 2): порядок 1001 больше допустимого 1000.");
    EXPECT_EQ(Messages.Count(), 0);

    LoadSchemeFromStrings(Scheme, TransferFunctionFile({1000, 1000, 1}), Scheme.Kinds);
    ExpectStartRefused("Суммарный порядок динамических блоков 2001 больше допустимого 2000.");
}

TEST(RunGuardedTest, ShowsWhatACommandThrows)
{
    TRecordingMessageService messages;
    TScopedMessageService scope(messages);
    // The second command throws nothing and adds no message.
    RunGuarded([] { throw std::runtime_error("Сбой команды"); });
    RunGuarded([] {});
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Messages[0].Text, "Сбой команды");
    EXPECT_EQ(messages.Messages[0].Flags, MB_ICONERROR);
}

TEST(RunGuardedTest, FailuresWithoutTextAndFailedChecksAreReportedInRussian)
{
    TRecordingMessageService messages;
    TScopedMessageService scope(messages);
    // A thrown int carries no text, so the generic Russian message stands in for it.
    RunGuarded([] { throw 42; });
    RunGuarded([] { Check(false, "y>=0 && y<ysize"); });
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_EQ(messages.Messages[0].Text, "Неизвестная ошибка");
    EXPECT_EQ(messages.Messages[1].Text, "Нарушено внутреннее условие: y>=0 && y<ysize");
}

} // namespace
