#include <QAction>
#include <QImage>
#include <QMouseEvent>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "editor/qt/TSchemeArea.h"
#include "RunFakes.h"
#include "editor_fixture.h"
#include "framework/TBaseElement.h"
#include "framework/TConnector.h"
#include "platform/FileIO.h"
#include "simulation/TViewerStarter.h"

namespace {

// The window with its file dialogs answered by one name.
class TNamedFileForm : public TEditorForm {
public:
    TNamedFileForm(TScheme& scheme, std::string name) : TEditorForm(scheme), Name(std::move(name)) {}

protected:
    QString AskFileName(bool) override { return QString::fromStdString(Name); }

private:
    std::string Name;
};

class EditorFileTest : public EditorWindowTest {
protected:
    // A fresh program: a new scheme and a new window whose file dialogs answer `file`.
    void StartAgain(const std::string& file = {})
    {
        Form.reset();
        Scheme = std::make_unique<TScheme>(Kinds);
        Form = std::make_unique<TNamedFileForm>(*Scheme, file.empty() ? Folder.File("divider.tmv") : file);
        Form->show();
    }
    void Mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(p), QPointF(Form->Area()->mapToGlobal(p)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(Form->Area(), &event);
    }
    void Drag(QPoint from, QPoint to)
    {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    // Chosen from the palette, then dropped with a click where the mouse is.
    TBaseElement* Place(const char* className, QPoint at)
    {
        TBaseElement* e = Form->PaletteItemClick(className, {at.x(), at.y()});
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        return e;
    }
    static QPoint Link(TConnector* terminal) { return {terminal->GetLink().x, terminal->GetLink().y}; }
    std::string RunAndRead()
    {
        Form->Action(TCommand::Start)->trigger();
        EXPECT_TRUE(Await([&] { return !Form->Logic().Run.RunExists(); }));
        std::string table;
        EXPECT_TRUE(ReadFileBytes("graf.dat", table));
        std::filesystem::remove("graf.dat");
        return table;
    }
};

TEST_F(EditorFileTest, ADividerDrawnSavedAndOpenedAgainGivesTheSameCurve)
{
    StartAgain();
    TBaseElement* source = Place("TVoltageSource", {150, 200});
    TBaseElement* upper = Place("TResistor", {320, 120});
    TBaseElement* lower = Place("TResistor", {320, 300});
    ASSERT_TRUE(source && upper && lower);
    Drag(Link(source->Connectors[0]), Link(upper->Connectors[0]));
    Drag(Link(upper->Connectors[1]), Link(lower->Connectors[1]));
    Drag(Link(lower->Connectors[0]), Link(source->Connectors[1]));
    for (TConnector* t : {source->Connectors[0], source->Connectors[1], upper->Connectors[0], upper->Connectors[1],
                          lower->Connectors[0], lower->Connectors[1]})
        ASSERT_TRUE(t->IsConnected());
    lower->FindParam("R")->Value = 2000.0;
    Sim().T = 0.01;
    Sim().GS = 0.001;
    const std::string before = RunAndRead();
    // 12 V into 1 kOhm over 2 kOhm: the lower resistor's end sits at 8 V.
    EXPECT_NE(before.find("     8.0000"), std::string::npos) << before;

    Form->Action(TCommand::SaveAs)->trigger();
    EXPECT_EQ(Scheme->Modified, 0);
    EXPECT_TRUE(Form->Action(TCommand::Save)->isEnabled());
    EXPECT_TRUE(Form->close());
    EXPECT_EQ(Messages.Count(), 0);

    StartAgain();
    EXPECT_FALSE(Form->Action(TCommand::Save)->isEnabled());
    Form->Action(TCommand::Open)->trigger();
    EXPECT_EQ(Messages.Count(), 0);
    EXPECT_EQ(Scheme->Elements.Count(), 3);
    EXPECT_EQ(Scheme->Modified, 0);
    EXPECT_TRUE(Form->Action(TCommand::Save)->isEnabled());
    EXPECT_DOUBLE_EQ(Sim().T, 0.01);
    EXPECT_EQ(RunAndRead(), before);
}

// The induction-motor example opened in the window runs to the slip of its load: the
// equivalent circuit's 213.46 rad/s within 0.15 % on its graph receiver's input. The folder
// named by ZEM_KINDS_SHOTS keeps the window's picture.
TEST_F(EditorFileTest, InductionMotorExampleOpensAndRunsInTheWindow)
{
    StartAgain(std::string(ZEM_EXAMPLES) + "/induction_motor.tmv");
    Form->Action(TCommand::Open)->trigger();
    ASSERT_EQ(Scheme->Elements.Count(), 5);
    TAbsentViewer viewer;
    Sim().Viewer = &viewer;
    Sim().KeepPoints = true;
    Form->Action(TCommand::Start)->trigger();
    ASSERT_TRUE(Await([&] { return !Form->Logic().Run.RunExists(); }));
    Sim().Viewer = nullptr;
    EXPECT_EQ(Messages.Count(), 0);
    const TSimulator& s = Sim();
    ASSERT_EQ(s.Points().Count(), 300);
    const TEquationCounts& n = s.Counts();
    EXPECT_NEAR(s.Points().Values(299)[n.nd + n.ns + n.nn], 213.4635, 213.4635 * 1.5e-3);
    QApplication::processEvents();
    if (const char* folder = std::getenv("ZEM_KINDS_SHOTS")) {
        EXPECT_TRUE(Form->grab().toImage().save(QString::fromStdString(std::string(folder) + "/induction-example.png")));
    }
}

} // namespace
