#include <QAction>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "editor/TMainFormData.h"
#include "editor/TStatusTexts.h"
#include "editor/qt/TSchemeArea.h"
#include "editor/qt/TSimParams.h"
#include "LineEditView.h"
#include "RunFakes.h"
#include "editor_fixture.h"
#include "framework/TConnector.h"
#include "framework/TElectricLine.h"
#include "simulation/TSimThread.h"
#include "simulation/TViewerStarter.h"

namespace {

class EditorRunTest : public EditorWindowTest {
protected:
    void Trigger(TCommand command) { Form->Action(command)->trigger(); }
    bool Enabled(TCommand command) { return Form->Action(command)->isEnabled(); }
    std::string Panel(int i) { return Form->StatusPanel(i)->text().toStdString(); }
    TSimThread* Run() { return static_cast<TSimThread*>(Form->Logic().Run.Thread()); }

    struct TExpect {
        bool start, pause, stop, setup;
    };
    void ExpectRunCommands(TExpect e, const char* when)
    {
        EXPECT_EQ(Enabled(TCommand::Start), e.start) << when;
        EXPECT_EQ(Enabled(TCommand::Pause), e.pause) << when;
        EXPECT_EQ(Enabled(TCommand::Stop), e.stop) << when;
        EXPECT_EQ(Enabled(TCommand::SimSetup), e.setup) << when;
        EXPECT_EQ(Form->ToolButton(TCommand::Start)->isEnabled(), e.start) << when;
        EXPECT_EQ(Form->ToolButton(TCommand::Stop)->isEnabled(), e.stop) << when;
    }
};

TEST_F(EditorRunTest, StartPauseResumeAndStopThroughTheActions)
{
    Sim().T = 1000.0;
    Sim().GS = 1.0;
    Trigger(TCommand::Start);
    ASSERT_EQ(Form->Logic().Run.State(), TRunState::Running);
    ExpectRunCommands({false, true, true, false}, "running");
    EXPECT_EQ(Panel(1), "1000");
    EXPECT_EQ(Panel(3), "1E-5");
    EXPECT_EQ(Panel(7), "1");
    EXPECT_TRUE(Form->SimStatusTimer()->isActive());
    // The scheme is read-only while the run exists.
    for (TCommand c : {TCommand::New, TCommand::Open, TCommand::AddInput, TCommand::DeleteSelected})
        EXPECT_FALSE(Enabled(c)) << int(c);
    EXPECT_TRUE(Enabled(TCommand::Refresh));
    EXPECT_FALSE(Form->PaletteActions().front()->isEnabled());

    ASSERT_TRUE(Await([&] { return Sim().PublishedModelTime() > 0.002; }));
    Trigger(TCommand::Pause);
    ExpectRunCommands({true, false, true, false}, "paused");
    TSimThread* run = Run();
    ASSERT_TRUE(Await([&] { return run->Parked(); }));
    const double frozen = Sim().PublishedModelTime();
    const std::string shown = Panel(5);
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(Await([&] { return timer.elapsed() > 700; })); // more than one status tick
    EXPECT_EQ(Sim().PublishedModelTime(), frozen);
    EXPECT_EQ(Panel(5), shown);

    Trigger(TCommand::Start);
    ExpectRunCommands({false, true, true, false}, "resumed");
    EXPECT_EQ(Run(), run) << "resuming is the same run, not a new build";
    ASSERT_TRUE(Await([&] { return Sim().PublishedModelTime() > frozen; }));

    Trigger(TCommand::Pause);
    ASSERT_TRUE(Await([&] { return run->Parked(); }));
    Trigger(TCommand::Stop);
    ExpectRunCommands({false, false, false, false}, "stopping");
    ASSERT_TRUE(Await([&] { return !Form->Logic().Run.RunExists(); }));
    ExpectRunCommands({true, false, false, true}, "stopped");
    EXPECT_TRUE(Enabled(TCommand::New));
    EXPECT_FALSE(Form->SimStatusTimer()->isActive());
    // The points so far: the header, then a float time per point (no consumer); one point
    // per started model second.
    const double reached = Sim().PublishedModelTime();
    const auto points = static_cast<std::uintmax_t>(reached) + 1;
    const auto bytes = std::filesystem::file_size("graf.grp");
    EXPECT_TRUE(bytes == 12 + 4 * points || bytes == 12 + 4 * (points - 1)) << bytes << " at " << reached;
    EXPECT_LT(reached, 1000.0);
    EXPECT_EQ(Messages.Count(), 0);
}

TEST_F(EditorRunTest, RunThatEndsByItselfRestoresTheCommands)
{
    Sim().T = 0.02;
    Trigger(TCommand::Start);
    ASSERT_TRUE(Await([&] { return !Form->Logic().Run.RunExists(); }));
    ExpectRunCommands({true, false, false, true}, "ended");
    // The time accumulated past T is shown as T.
    EXPECT_EQ(Panel(5), "0.02");
    EXPECT_GT(Sim().PublishedModelTime(), 0.02 - 1e-12);
    EXPECT_TRUE(std::filesystem::exists("graf.dat"));
}

TEST_F(EditorRunTest, ImpossibleParametersAreRefusedWithAMessage)
{
    Sim().GS = 0.0;
    Trigger(TCommand::Start);
    EXPECT_FALSE(Form->Logic().Run.RunExists());
    ASSERT_EQ(Messages.Count(), 1);
    EXPECT_EQ(Messages.Messages[0].Text, "Шаг вывода графиков (GS) должен быть конечным числом больше нуля.");
    ExpectRunCommands({true, false, false, true}, "refused");
}

TEST_F(EditorRunTest, RunEndedByANonFiniteValueIsShown)
{
    auto* source = dynamic_cast<TTestNanSource*>(Form->PaletteItemClick("TTestNanSource", {200, 200}));
    ASSERT_NE(source, nullptr);
    Scheme->Area().SetCaptureControl(nullptr);
    const TPoint a = source->Connector1->GetLink();
    const TPoint b = source->Connector2->GetLink();
    source->Connector1->ConnectTo(TElectricLine::CreateChain(*Scheme, {a.x - 60, a.y}, a));
    source->Connector2->ConnectTo(TElectricLine::CreateChain(*Scheme, b, {b.x + 60, b.y}));
    Trigger(TCommand::Start);
    ASSERT_TRUE(Await([&] { return !Form->Logic().Run.RunExists(); }));
    ExpectRunCommands({true, false, false, true}, "failed");
    ASSERT_EQ(Messages.Count(), 1);
    const std::string& text = Messages.Messages[0].Text;
    EXPECT_EQ(text.rfind("Моделирование прервано при t = 0: ", 0), 0u) << text;
    EXPECT_EQ(Messages.Messages[0].Flags, MB_ICONERROR);
    EXPECT_TRUE(std::filesystem::exists("graf.grp")) << "what was recorded is still written";
}

TEST_F(EditorRunTest, ReadOnlyWhileRunning)
{
    TBaseElement* box = Form->PaletteItemClick("TTestBox", {100, 100});
    Scheme->Area().SetCaptureControl(nullptr);
    Form->show();
    Sim().T = 1000.0;
    Trigger(TCommand::Start);
    // A palette entry, a drag of an element, pin mode: nothing changes.
    Form->PaletteActions().front()->trigger();
    EXPECT_EQ(Scheme->Elements.Count(), 1);
    auto send = [this](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, at, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(Form->Area(), &event);
    };
    send(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
    send(QEvent::MouseMove, {140, 130}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {140, 130}, Qt::NoButton);
    EXPECT_EQ(Scheme->Area().CaptureControl(), nullptr);
    EXPECT_FALSE(box->Selected);
    Form->Logic().EnterPinMode(true);
    EXPECT_EQ(Scheme->Area().ScreenCursor(), crDefault);
    EXPECT_EQ(box->Left(), 66);
    Trigger(TCommand::Stop);
    ASSERT_TRUE(Await([&] { return !Form->Logic().Run.RunExists(); }));
}

TEST_F(EditorRunTest, StartEndsAPlacementInProgress)
{
    Form->PaletteItemClick("TTestBox", {100, 100});
    ASSERT_NE(Scheme->Area().CaptureControl(), nullptr);
    Sim().T = 1000.0;
    Trigger(TCommand::Start);
    EXPECT_EQ(Scheme->Area().CaptureControl(), nullptr);
    Trigger(TCommand::Stop);
    ASSERT_TRUE(Await([&] { return !Form->Logic().Run.RunExists(); }));
}

TEST_F(EditorRunTest, StopWhileTheViewerIsOpenKeepsTheWindowAlive)
{
    TUserViewer viewer;
    Sim().Viewer = &viewer;
    Sim().T = 0.01;
    ASSERT_NE(Form->PaletteItemClick("TPlotter", {100, 100}), nullptr);
    Scheme->Area().SetCaptureControl(nullptr);
    Trigger(TCommand::Start);
    ASSERT_TRUE(Await([&] { return viewer.IsOpen(); }));
    Trigger(TCommand::Stop);
    // The event loop keeps running (Await itself turns it) while the run waits.
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(Await([&] { return timer.elapsed() > 100; }));
    EXPECT_EQ(Form->Logic().Run.State(), TRunState::Stopping);
    viewer.Close();
    ASSERT_TRUE(Await([&] { return !Form->Logic().Run.RunExists(); }));
    ExpectRunCommands({true, false, false, true}, "after the viewer");
    Sim().Viewer = nullptr;
}

TEST_F(EditorRunTest, ClosingTheWindowEndsTheRunAndLeavesTheViewerOpen)
{
    TUserViewer viewer;
    Sim().Viewer = &viewer;
    Sim().T = 0.01;
    Form->PaletteItemClick("TPlotter", {100, 100});
    Scheme->Area().SetCaptureControl(nullptr);
    Scheme->Modified = 0;
    Form->show();
    Trigger(TCommand::Start);
    ASSERT_TRUE(Await([&] { return viewer.IsOpen(); }));
    EXPECT_TRUE(Form->close());
    EXPECT_FALSE(Form->Logic().Run.RunExists());
    EXPECT_TRUE(viewer.IsOpen());
    EXPECT_EQ(Messages.Count(), 0);
    viewer.Close();
    EXPECT_TRUE(viewer.WaitAllReturned());
    Sim().Viewer = nullptr;
}

TEST_F(EditorRunTest, ClosingWithChangesAsksFirst)
{
    struct Case {
        int answer;
        bool closes;
    };
    const Case cases[] = {{IDCANCEL, false}, {IDNO, true}};
    for (const Case& c : cases) {
        Form->show();
        Scheme->Modified = 1;
        Messages.Clear();
        Messages.Answers.push_back(c.answer);
        EXPECT_EQ(Form->close(), c.closes);
        ASSERT_EQ(Messages.Count(), 1);
        EXPECT_EQ(Messages.Messages[0].Text, "Сохранить схему в файл ?");
        EXPECT_EQ(Messages.Messages[0].Caption, "Тальверин");
        EXPECT_EQ(Messages.Messages[0].Flags, MB_YESNOCANCEL);
    }
}

// Works on the modal dialog once it is up.
void WithDialog(const std::function<void(TSimParams&)>& act)
{
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<TSimParams*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

TEST_F(EditorRunTest, ParameterDialogStoresAllFiveOrNothing)
{
    Form->show();
    Scheme->Modified = 0;
    bool stayedOpen = false;
    QWidget* focused = nullptr;
    WithDialog([&](TSimParams& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Параметры моделирования");
        EXPECT_EQ(dialog.Edit(0)->text().toStdString(), "1");
        EXPECT_EQ(dialog.Edit(1)->text().toStdString(), "1E-5");
        dialog.Edit(0)->setText("0,5");
        dialog.Edit(1)->setText("0.002");
        dialog.OkButton->click();
        stayedOpen = dialog.isVisible();
        focused = dialog.focusWidget();
        EXPECT_EQ(focused, dialog.Edit(0));
        EXPECT_EQ(focused->objectName().toStdString(), "TimeEdit");
        dialog.CancelButton->click();
    });
    Form->Action(TCommand::SimSetup)->trigger();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Sim().T, 1.0);
    EXPECT_EQ(Sim().h, 1e-5) << "a good step next to a bad duration is not kept";
    EXPECT_EQ(Panel(1), "0");
    EXPECT_EQ(Scheme->Modified, 0);

    WithDialog([&](TSimParams& dialog) {
        const char* const texts[] = {"2", "0.0001", "1E-8", "1e-5", "0.05"};
        for (int i = 0; i < 5; ++i)
            dialog.Edit(static_cast<std::size_t>(i))->setText(texts[i]);
        dialog.OkButton->click();
    });
    Form->Action(TCommand::SimSetup)->trigger();
    EXPECT_EQ(Sim().T, 2.0);
    EXPECT_EQ(Sim().h, 1e-4);
    EXPECT_EQ(Sim().pr, 1e-8);
    EXPECT_EQ(Sim().TNC, 1e-5);
    EXPECT_EQ(Sim().GS, 0.05);
    EXPECT_EQ(Panel(1), "2");
    EXPECT_EQ(Panel(3), "0.0001"); // fixed notation down to 1E-5
    EXPECT_EQ(Panel(7), "0.05");
    EXPECT_EQ(Panel(5), "0");
    // The five values are in the scheme file: new ones count for the save question.
    EXPECT_EQ(Scheme->Modified, 1);

    Scheme->Modified = 0;
    WithDialog([&](TSimParams& dialog) { dialog.OkButton->click(); });
    Form->Action(TCommand::SimSetup)->trigger();
    EXPECT_EQ(Scheme->Modified, 0) << "an OK that changes nothing";
}

// Numbers as long as FloatToStr writes them are shown whole, from the first digit on.
TEST_F(EditorRunTest, ParameterDialogShowsLongNumbersWhole)
{
    Form->show();
    Sim().T = 0.00770999999999985;
    Sim().h = 1.23456789012345e-5;
    Sim().pr = -1.23456789012345e-300;
    Sim().GS = 0.538480000000184;
    bool seen = false;
    WithDialog([&](TSimParams& dialog) {
        seen = true;
        for (std::size_t i = 0; i < SimParamCount; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(ShowsWholeText(*dialog.Edit(i))) << dialog.Edit(i)->text().toStdString();
        }
        EXPECT_EQ(dialog.Edit(0)->text().toStdString(), "0.00770999999999985");
        dialog.CancelButton->click();
    });
    Form->Action(TCommand::SimSetup)->trigger();
    EXPECT_TRUE(seen);
}

TEST_F(EditorRunTest, ParameterDialogNamesAndFocusesTheFieldThatStartWouldRefuse)
{
    struct Case {
        std::size_t edit;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {0, "abc", "Длительность моделирования: «abc» не является числом."},
        {1, "0,5", "Шаг моделирования: «0,5» не является числом."},
        {1, "0", "Шаг моделирования (h) должен быть конечным числом больше нуля."},
        {1, "-1E-5", "Шаг моделирования (h) должен быть конечным числом больше нуля."},
        {4, "0", "Шаг вывода графиков (GS) должен быть конечным числом больше нуля."},
    };
    Form->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Messages.Clear();
        bool stayedOpen = false;
        QWidget* focused = nullptr;
        QLineEdit* edit = nullptr;
        WithDialog([&](TSimParams& dialog) {
            edit = dialog.Edit(c.edit);
            edit->setText(c.text);
            dialog.OkButton->click();
            stayedOpen = dialog.isVisible();
            focused = dialog.focusWidget();
            dialog.CancelButton->click();
        });
        Form->Action(TCommand::SimSetup)->trigger();
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(focused, edit);
        ASSERT_EQ(Messages.Count(), 1);
        EXPECT_EQ(Messages.Messages[0].Text, c.message);
        EXPECT_EQ(Sim().T, 1.0);
        EXPECT_EQ(Sim().h, 1e-5);
        EXPECT_EQ(Sim().GS, 0.01);
    }
}

} // namespace

namespace {

TEST_F(EditorRunTest, WhileTheRunWaitsForTheGraphWindowTheStatusBarSaysSo)
{
    TUserViewer viewer;
    Sim().Viewer = &viewer;
    Sim().T = 0.01;
    Form->PaletteItemClick("TPlotter", {100, 100});
    Scheme->Area().SetCaptureControl(nullptr);
    Form->show();
    EXPECT_EQ(Panel(ViewerWaitPanel), "");
    Trigger(TCommand::Start);
    ASSERT_TRUE(Await([&] { return viewer.IsOpen(); }));
    ASSERT_TRUE(Await([&] {
        Form->UpdateSimStatus();
        return Panel(ViewerWaitPanel) == ViewerWaitText;
    }));
    {
        // At the window's own width the message takes a line of its own, whole.
        QLabel* wait = Form->StatusPanel(ViewerWaitPanel);
        EXPECT_LE(QFontMetrics(wait->font()).horizontalAdvance(wait->text()) + wait->indent(),
                  wait->contentsRect().width());
        EXPECT_LE(wait->mapTo(Form.get(), QPoint(wait->width(), 0)).x(), Form->width());
        EXPECT_EQ(Form->StatusPanel(GraphStepPanel)->width(), StatusPanelRows()[GraphStepPanel].Width);
    }
    EXPECT_FALSE(Form->Action(TCommand::Start)->isEnabled());
    viewer.Close();
    EXPECT_TRUE(viewer.WaitAllReturned());
    ASSERT_TRUE(Await([&] { return !Form->Logic().Run.RunExists(); }));
    EXPECT_EQ(Panel(ViewerWaitPanel), "");
    Sim().Viewer = nullptr;
}

// A long number keeps its panel's width: it shows its leading digits, rounded, and the whole
// number as the panel's hint.
TEST_F(EditorRunTest, StatusPanelsKeepTheirWidthsForLongNumbers)
{
    Form->show();
    WithDialog([&](TSimParams& dialog) {
        dialog.Edit(0)->setText("123.456789012345");
        dialog.Edit(1)->setText("1.23456789012345E-5");
        dialog.Edit(4)->setText("0.0123456789012345");
        dialog.OkButton->click();
    });
    Form->Action(TCommand::SimSetup)->trigger();
    EXPECT_EQ(Panel(1).rfind("123.", 0), 0u) << Panel(1);
    EXPECT_EQ(Form->StatusPanel(1)->toolTip().toStdString(), "123.456789012345");
    const auto rows = StatusPanelRows();
    int right = -1;
    for (int i = 0; i <= ViewerWaitPanel; ++i) {
        QLabel* panel = Form->StatusPanel(i);
        SCOPED_TRACE(panel->text().toStdString());
        const QFontMetrics metrics(panel->font());
        EXPECT_LE(metrics.horizontalAdvance(panel->text()) + panel->indent(), panel->contentsRect().width());
        EXPECT_LE(metrics.height(), panel->contentsRect().height());
        EXPECT_GT(panel->x(), right) << "panels stand side by side";
        if (i < ViewerWaitPanel) {
            EXPECT_EQ(panel->width(), rows[static_cast<std::size_t>(i)].Width);
        }
        right = panel->geometry().right();
    }
}

// At the window's own width every caption and the value after it can be read.
TEST_F(EditorRunTest, StatusCaptionsFitTheWindowsOwnWidth)
{
    Form->show();
    ASSERT_EQ(Form->width(), MainFormWidth);
    for (int i = 0; i <= GraphStepPanel; ++i) {
        QLabel* panel = Form->StatusPanel(i);
        SCOPED_TRACE(panel->text().toStdString());
        const QFontMetrics metrics(panel->font());
        EXPECT_LE(metrics.horizontalAdvance(panel->text()) + panel->indent(), panel->contentsRect().width());
        EXPECT_LE(panel->mapTo(Form.get(), QPoint(panel->width(), 0)).x(), MainFormWidth);
    }
}

TEST_F(EditorRunTest, FileDialogsListEachFilterOnce)
{
    QStringList filters;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        dialog->reject();
    });
    Trigger(TCommand::SaveAs);
    EXPECT_EQ(filters, (QStringList{"Tor_Mavix 1.0 file ( *.tmv)", "All Files (*)"}));
}

} // namespace
