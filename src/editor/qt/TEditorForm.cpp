#include "editor/qt/TEditorForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QFileDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QMetaObject>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>

#include "editor/TMainFormData.h"
#include "editor/TPalette.h"
#include "editor/TStatusTexts.h"
#include "editor/qt/TSchemeArea.h"
#include "editor/qt/TSimParams.h"
#include "editor/qt/TToolIcons.h"
#include "framework/TBaseElement.h"
#include "framework/TScheme.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "platform/TControl.h"
#include "platform/qt/QtText.h"
#include "simulation/TSimulator.h"

namespace {

// Qt reads a filter's patterns from the parentheses that end its text. A description that
// ends with its own patterns is shown as it stands; otherwise those parentheses give way to
// Qt's form of the patterns ("*.*" meant every file, "*" here).
QStringList NameFilters(std::string_view filter)
{
    QStringList result;
    for (const TFileFilter& f : ParseFileFilter(filter)) {
        QStringList patterns;
        for (const std::string& p : f.Patterns)
            patterns << (p == "*.*" ? QStringLiteral("*") : ToQt(p));
        QString description = ToQt(f.Description).trimmed();
        const qsizetype open = description.lastIndexOf('(');
        if (open >= 0 && description.endsWith(')')) {
            const QString inside = description.mid(open + 1, description.size() - open - 2);
            if (inside.split(QRegularExpression(QStringLiteral("[ ;]+")), Qt::SkipEmptyParts) == patterns) {
                result << description;
                continue;
            }
            description = description.left(open).trimmed();
        }
        result << description + " (" + patterns.join(' ') + ")";
    }
    return result;
}

} // namespace

TEditorForm::TEditorForm(TScheme& scheme, QWidget* parent)
    : QMainWindow(parent),
      FLogic(std::make_unique<TMainWindowLogic>(scheme, [this](TRunController::TCall call) {
          // Dropped when the window is gone; only the GUI thread runs it.
          QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
      })),
      FFiles(std::make_unique<TFileCommands>(*FLogic, [this](bool save) { return FromQt(AskFileName(save)); }))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ToQt(MainFormCaption));
    setWindowIcon(ApplicationIcon());
    resize(MainFormWidth, MainFormHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    scheme.Area().SetBounds(0, 0, SchemeAreaSize, SchemeAreaSize);
    scheme.Area().SetColor(clWhite);

    BuildMenus();
    BuildPalette();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildToolBar());
    FScrollBox = new QScrollArea(central);
    FScrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    FScrollBox->setFrameShape(QFrame::NoFrame);
    FScrollBox->setBackgroundRole(QPalette::Base);
    FScrollBox->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    FArea = new TSchemeArea(*FLogic);
    FArea->setFixedSize(SchemeAreaSize, SchemeAreaSize);
    FScrollBox->setWidget(FArea);
    layout->addWidget(FScrollBox, 1);
    setCentralWidget(central);
    BuildStatusBar();

    FSimStatusTimer = new QTimer(this);
    FSimStatusTimer->setObjectName(QStringLiteral("SimStatusTimer"));
    FSimStatusTimer->setInterval(SimStatusInterval);
    connect(FSimStatusTimer, &QTimer::timeout, this, [this] { RunGuarded([this] { UpdateSimStatus(); }); });

    FLogic->OnCommandsChanged = [this] { UpdateCommands(); };
    UpdateCommands();
}

TEditorForm::~TEditorForm()
{
    FLogic->OnCommandsChanged = nullptr;
    FLogic->Run.Close();
}

QAction* TEditorForm::Action(TCommand command) const
{
    auto it = Actions.find(command);
    return it == Actions.end() ? nullptr : it->second;
}

QToolButton* TEditorForm::ToolButton(TCommand command) const
{
    auto it = Buttons.find(command);
    return it == Buttons.end() ? nullptr : it->second;
}

QMenu* TEditorForm::Menu(std::string_view caption) const
{
    auto it = Menus.find(caption);
    return it == Menus.end() ? nullptr : it->second;
}

void TEditorForm::BuildMenus()
{
    const auto rows = MainMenuRows();
    // A row is a submenu when the form gives it items or the palette fills it.
    std::set<std::string_view> paletteMenus;
    for (const TPaletteRow& row : PaletteRows())
        paletteMenus.insert(row.Submenu);
    std::vector<QMenu*> open;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TMenuRow& row = rows[i];
        open.resize(static_cast<std::size_t>(row.Depth));
        const bool hasItems = (i + 1 < rows.size() && rows[i + 1].Depth > row.Depth) || paletteMenus.count(row.Caption);
        if (row.Depth == 0 || hasItems) {
            QMenu* menu = row.Depth == 0 ? menuBar()->addMenu(ToQt(row.Caption)) : open.back()->addMenu(ToQt(row.Caption));
            Menus.emplace(std::string(row.Caption), menu);
            open.push_back(menu);
            if (row.Command != TCommand::None)
                Actions[row.Command] = menu->menuAction();
            menu->menuAction()->setEnabled(row.Enabled);
            continue;
        }
        if (row.Caption == "-") {
            open.back()->addSeparator();
            continue;
        }
        QAction* action = open.back()->addAction(ToQt(row.Caption));
        if (!row.Shortcut.empty())
            action->setShortcut(QKeySequence(ToQt(row.Shortcut), QKeySequence::PortableText));
        action->setEnabled(row.Enabled);
        if (row.Command == TCommand::None)
            continue;
        Actions[row.Command] = action;
        const TCommand command = row.Command;
        connect(action, &QAction::triggered, this, [this, command] { Execute(command); });
    }
    for (const TActionRow& row : SimActionRows())
        if (QAction* action = Action(row.Command)) {
            action->setToolTip(ToQt(row.Hint));
            action->setProperty("category", ToQt(SimActionCategory));
        }
}

void TEditorForm::BuildPalette()
{
    for (const TPaletteRow& row : PaletteRows()) {
        QMenu* menu = Menu(row.Submenu);
        QAction* action = menu->addAction(ToQt(row.Caption));
        action->setData(ToQt(row.ClassName));
        const std::string name(row.ClassName);
        connect(action, &QAction::triggered, this, [this, name] {
            RunGuarded([&] { PaletteItemClick(name, FArea->mapFromGlobal(QCursor::pos())); });
        });
        FPaletteActions.push_back(action);
    }
}

QWidget* TEditorForm::BuildToolBar()
{
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(ToolBarHeight);
    panel->setFrameShape(QFrame::StyledPanel);
    for (const TToolButtonRow& row : ToolBarButtons()) {
        auto* button = new QToolButton(panel);
        button->setGeometry(row.Left, 0, row.Width, ToolButtonSize);
        button->setIcon(ToolIcon(row.Command));
        button->setToolTip(ToQt(row.Hint));
        button->setAutoRaise(true);
        const TCommand command = row.Command;
        connect(button, &QToolButton::clicked, this, [this, command] { Execute(command); });
        Buttons[command] = button;
    }
    return panel;
}

namespace {

// The width a panel needs for a text in its present font.
int PanelNeed(const QLabel& label, const QString& text)
{
    return QFontMetrics(label.font()).horizontalAdvance(text) + 2 * label.frameWidth() + label.indent() + 4;
}

// The panels' widths were made for a narrower font than ours: at the window's own width the
// later captions fell off the right end. The strip's font is made small enough for each
// caption to fit its width, not below 7 pt.
void FitCaptions(QWidget& strip, const std::vector<QLabel*>& panels)
{
    const auto rows = StatusPanelRows();
    double ratio = 1.0;
    for (std::size_t i = 0; i < panels.size(); ++i)
        if (!rows[i].Bevel && rows[i].Width > 0)
            ratio = std::max(ratio, static_cast<double>(PanelNeed(*panels[i], panels[i]->text())) / rows[i].Width);
    QFont font = strip.font();
    if (ratio > 1.0 && font.pointSizeF() > 0) {
        font.setPointSizeF(std::max(7.0, font.pointSizeF() / ratio));
        strip.setFont(font);
    }
}

// The panels' strip lays them out again whenever its width changes.
class TPanelStrip : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> OnResize;

protected:
    void resizeEvent(QResizeEvent*) override
    {
        if (OnResize)
            OnResize();
    }
};

} // namespace

void TEditorForm::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    auto* strip = new TPanelStrip(bar);
    for (const TStatusPanelRow& row : StatusPanelRows()) {
        auto* label = new QLabel(ToQt(row.Text), strip);
        label->setFrameStyle(row.Bevel ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
        label->setIndent(2);
        Panels.push_back(label);
    }
    FitCaptions(*strip, Panels);
    LayOutPanels();
    strip->OnResize = [this] { LayOutPanels(); };
    bar->addWidget(strip, 1);
}

void TEditorForm::LayOutPanels()
{
    // Every panel keeps its width whatever it shows, side by side as the status bar always
    // had them; the last one reaches to the end of the bar. A message there that the rest of
    // the bar cannot hold takes a line of its own under the others, the bar's whole width.
    const auto rows = StatusPanelRows();
    QWidget* strip = Panels.empty() ? nullptr : Panels.front()->parentWidget();
    if (!strip)
        return;
    int left = 0;
    int height = 19;
    for (QLabel* label : Panels)
        height = std::max(height, QFontMetrics(label->font()).height() + 2 * label->frameWidth() + 2);
    int lines = 1;
    for (std::size_t i = 0; i < Panels.size(); ++i) {
        QLabel* label = Panels[i];
        if (i + 1 < Panels.size()) {
            label->setGeometry(left, 0, rows[i].Width, height);
            left += rows[i].Width;
            continue;
        }
        const int rest = std::max(rows[i].Width, strip->width() - left);
        if (PanelNeed(*label, label->text()) <= rest || label->text().isEmpty()) {
            label->setGeometry(left, 0, rest, height);
        } else {
            label->setGeometry(0, height, strip->width(), height);
            lines = 2;
        }
    }
    strip->setMinimumHeight(lines * height);
}

void TEditorForm::SetPanelText(int index, std::string_view text)
{
    QLabel* label = Panels.at(static_cast<std::size_t>(index));
    const QString shown = ToQt(text);
    if (label->text() == shown)
        return;
    label->setText(shown);
    if (index + 1 == static_cast<int>(Panels.size()))
        LayOutPanels();
    // A text longer than its panel is cut at the panel's edge; the hint holds it whole.
    label->setToolTip(PanelNeed(*label, shown) > label->width() ? shown : QString());
}

void TEditorForm::SetPanelNumber(int index, double value)
{
    QLabel* label = Panels.at(static_cast<std::size_t>(index));
    const std::string whole = FloatToStr(value);
    // A number too long for its panel keeps its leading digits, rounded, and its exponent.
    const std::string shown = FloatToStrWithin(
        value, [&](const std::string& text) { return PanelNeed(*label, ToQt(text)) <= label->width(); });
    SetPanelText(index, shown);
    label->setToolTip(shown == whole ? QString() : ToQt(whole));
}

void TEditorForm::UpdateCommands()
{
    const TWindowState state = FLogic->State();
    for (const auto& [command, action] : Actions)
        action->setEnabled(CommandEnabled(command, state));
    for (const auto& [command, button] : Buttons)
        button->setEnabled(CommandEnabled(command, state));
    const bool palette = CommandEnabled(TCommand::Palette, state);
    for (QAction* action : FPaletteActions)
        action->setEnabled(palette);
    if (state.Run != LastRunState) {
        const TRunState previous = LastRunState;
        LastRunState = state.Run;
        RunStateChanged(previous);
    }
}

void TEditorForm::RunStateChanged(TRunState previous)
{
    if (LastRunState == TRunState::Idle && previous != TRunState::Idle) {
        FSimStatusTimer->stop();
        TSimulator& sim = Scheme().Simulator();
        SetPanelNumber(ModelTimePanel, ModelTimeShown(sim.PublishedModelTime(), sim.T));
        SetPanelText(ViewerWaitPanel, "");
    }
}

void TEditorForm::Execute(TCommand command)
{
    if (!CommandEnabled(command, FLogic->State()))
        return;
    RunGuarded([&] {
        switch (command) {
        // The panels show the parameters of the scheme now open.
        case TCommand::New:
            FFiles->New();
            ShowParameterPanels();
            break;
        case TCommand::Open:
            FFiles->Open();
            ShowParameterPanels();
            break;
        case TCommand::Save: FFiles->Save(); break;
        case TCommand::SaveAs: FFiles->SaveAs(); break;
        case TCommand::Exit: close(); break;
        case TCommand::AddInput: FLogic->EnterPinMode(true); break;
        case TCommand::DeleteInput: FLogic->EnterPinMode(false); break;
        case TCommand::Rotate: FLogic->RotateSelected(); break;
        case TCommand::XFlip: FLogic->FlipSelected(true); break;
        case TCommand::YFlip: FLogic->FlipSelected(false); break;
        case TCommand::DeleteSelected: FLogic->DeleteSelected(); break;
        case TCommand::Refresh: FLogic->Refresh(); break;
        case TCommand::Start: StartActionExecute(); break;
        case TCommand::Pause: PauseActionExecute(); break;
        case TCommand::Stop: StopActionExecute(); break;
        case TCommand::SimSetup: SimSetupClick(); break;
        default: break;
        }
    });
}

void TEditorForm::ShowParameterPanels()
{
    const TSimulator& sim = Scheme().Simulator();
    SetPanelNumber(DurationPanel, sim.T);
    SetPanelNumber(StepPanel, sim.h);
    SetPanelNumber(GraphStepPanel, sim.GS);
}

void TEditorForm::StartActionExecute()
{
    ShowParameterPanels();
    if (!FLogic->Run.Start())
        return;
    if (!FSimStatusTimer->isActive())
        FSimStatusTimer->start();
    UpdateSimStatus();
}

void TEditorForm::PauseActionExecute() { FLogic->Run.Pause(); }

void TEditorForm::StopActionExecute() { FLogic->Run.Stop(); }

void TEditorForm::UpdateSimStatus()
{
    const TRunState state = FLogic->Run.State();
    if (state != TRunState::Running && state != TRunState::Stopping)
        return;
    TSimulator& sim = Scheme().Simulator();
    SetPanelNumber(ModelTimePanel, ModelTimeShown(sim.PublishedModelTime(), sim.T));
    SetPanelText(ViewerWaitPanel, FLogic->Run.WaitingForViewer() ? ViewerWaitText : "");
}

void TEditorForm::SimSetupClick()
{
    if (!Scheme().Gate.Open())
        return;
    TSimulator& sim = Scheme().Simulator();
    TSimParams dialog(this, sim);
    dialog.OnStored = [this] { ShowParameterPanels(); };
    // The five values are in the file: new ones count for the save question.
    Scheme().Gate.Gesture([&] {
        const double before[] = {sim.T, sim.h, sim.pr, sim.TNC, sim.GS};
        dialog.exec();
        const double after[] = {sim.T, sim.h, sim.pr, sim.TNC, sim.GS};
        return std::memcmp(before, after, sizeof before) != 0;
    });
}

TBaseElement* TEditorForm::PaletteItemClick(const std::string& className, QPoint cursor)
{
    return FLogic->PaletteItemClick(className, {cursor.x(), cursor.y()});
}

QString TEditorForm::AskFileName(bool save)
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(ToQt(SchemeFileExtension));
    dialog.setNameFilters(NameFilters(save ? SaveDialogFilter : OpenDialogFilter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

void TEditorForm::closeEvent(QCloseEvent* event)
{
    bool close = true;
    RunGuarded([&] { close = FFiles->CanClose(); });
    if (!close) {
        event->ignore();
        return;
    }
    // A run ends with the window; a viewer it opened stays for the user to close.
    FLogic->Run.Close();
    event->accept();
}
