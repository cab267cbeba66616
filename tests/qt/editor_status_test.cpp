#include <QAction>
#include <QFontMetrics>
#include <QLabel>

#include <string>

#include "editor/TMainFormData.h"
#include "editor_fixture.h"
#include "platform/FileIO.h"
#include "platform/Numbers.h"
#include "simulation/TViewerStarter.h"

namespace {

// The window whose file dialogs answer one name.
class TOpeningForm : public TEditorForm {
public:
    TOpeningForm(TScheme& scheme, std::string name) : TEditorForm(scheme), Name(std::move(name)) {}

protected:
    QString AskFileName(bool) override { return QString::fromStdString(Name); }

private:
    std::string Name;
};

// The divider example with the given duration, step and graph step.
std::string DividerWith(const std::string& t, const std::string& h, const std::string& gs)
{
    std::string text;
    EXPECT_TRUE(ReadFileBytes(std::string(ZEM_EXAMPLES) + "/divider.tmv", text));
    const auto replaceLine = [&](const std::string& key, const std::string& value) {
        const std::size_t at = text.find("\n" + key + "=");
        ASSERT_NE(at, std::string::npos) << key;
        const std::size_t end = text.find('\n', at + 1);
        text.replace(at + 1, end - at - 1, key + "=" + value);
    };
    replaceLine("T", t);
    replaceLine("h", h);
    replaceLine("GS", gs);
    return text;
}

class EditorStatusTest : public EditorWindowTest {
protected:
    void Open(const std::string& contents)
    {
        const std::string file = Folder.File("scheme.tmv");
        ASSERT_TRUE(WriteFileAtomic(file, contents));
        Form.reset();
        Scheme = std::make_unique<TScheme>(Kinds);
        Form = std::make_unique<TOpeningForm>(*Scheme, file);
        Form->show();
        Form->Action(TCommand::Open)->trigger();
        ASSERT_EQ(Messages.Count(), 0) << Messages.Texts().front();
    }

    // Each panel where the form data puts it, as wide as it says, the last one to the bar's
    // end; a number panel shows what fits of its value, rounded, with the whole value as its
    // hint.
    void ExpectPanels()
    {
        const auto rows = StatusPanelRows();
        int left = 0;
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            SCOPED_TRACE(i);
            const QLabel* panel = Form->StatusPanel(i);
            EXPECT_EQ(panel->x(), left);
            if (i + 1 < static_cast<int>(rows.size()))
                EXPECT_EQ(panel->width(), rows[static_cast<std::size_t>(i)].Width);
            else
                EXPECT_GE(panel->width(), rows[static_cast<std::size_t>(i)].Width);
            left += panel->width();
            const int room = panel->contentsRect().width() - panel->indent();
            EXPECT_LE(QFontMetrics(panel->font()).horizontalAdvance(panel->text()), room) << panel->text().toStdString();
        }
    }

    void ExpectNumber(int panel, double value)
    {
        const QLabel* label = Form->StatusPanel(panel);
        const std::string shown = label->text().toStdString();
        const std::string whole = FloatToStr(value);
        EXPECT_NEAR(StrToD(shown.c_str()), value, std::abs(value) * 5e-3) << shown;
        EXPECT_EQ(label->toolTip().toStdString(), shown == whole ? "" : whole) << shown;
    }
};

// Times that the step accumulates to show their leading digits, rounded, never widening the
// panel or pushing the next one off the bar.
TEST_F(EditorStatusTest, PanelsKeepTheirWidthsAndShowTheLeadingDigits)
{
    ASSERT_NO_FATAL_FAILURE(Open(DividerWith("0.00770999999999985", "1.23456789012345E-5", "0.538480000000184")));
    EXPECT_DOUBLE_EQ(Sim().T, 0.00770999999999985);
    ExpectPanels();
    ExpectNumber(DurationPanel, 0.00770999999999985);
    ExpectNumber(StepPanel, 1.23456789012345e-5);
    ExpectNumber(GraphStepPanel, 0.538480000000184);
    // The exponent stays, whatever digits go.
    EXPECT_NE(Form->StatusPanel(StepPanel)->text().toStdString().find("E-5"), std::string::npos);
    EXPECT_EQ(Form->StatusPanel(GraphStepPanel)->text().left(5).toStdString(), "0.538");

    TAbsentViewer viewer;
    Sim().Viewer = &viewer;
    Form->Action(TCommand::Start)->trigger();
    ASSERT_TRUE(Await([&] { return !Form->Logic().Run.RunExists(); }));
    Sim().Viewer = nullptr;
    ExpectPanels();
    ExpectNumber(ModelTimePanel, 0.00770999999999985);

    // A wider window gives the panels no other widths.
    Form->resize(1200, 500);
    QApplication::processEvents();
    ExpectPanels();
}

// New and Open show the parameters of the scheme they leave open, before any Start.
TEST_F(EditorStatusTest, NewAndOpenShowTheSchemesParameters)
{
    ASSERT_NO_FATAL_FAILURE(Open(DividerWith("0.25", "1E-5", "0.001")));
    EXPECT_EQ(Form->StatusPanel(DurationPanel)->text().toStdString(), "0.25");
    EXPECT_EQ(Form->StatusPanel(StepPanel)->text().toStdString(), "1E-5");
    EXPECT_EQ(Form->StatusPanel(GraphStepPanel)->text().toStdString(), "0.001");
    Scheme->Modified = 0;
    Form->Action(TCommand::New)->trigger();
    EXPECT_EQ(Form->StatusPanel(DurationPanel)->text().toStdString(), FloatToStr(Sim().T));
    EXPECT_EQ(Form->StatusPanel(StepPanel)->text().toStdString(), FloatToStr(Sim().h));
    EXPECT_EQ(Form->StatusPanel(GraphStepPanel)->text().toStdString(), FloatToStr(Sim().GS));
    ExpectPanels();
}

} // namespace
