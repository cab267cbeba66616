#pragma once
#include <QMainWindow>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/TCommandRules.h"
#include "editor/TFileCommands.h"
#include "editor/TMainWindowLogic.h"

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QTimer;
class QToolButton;
class TBaseElement;
class TScheme;
class TSchemeArea;

// The main window of the editor: menus, tool bar, the scheme area in its scroll box, the
// status panels and the simulation commands. It converts events and shows state; what the
// commands do is TMainWindowLogic's. (The editor's form of old was TForm1; the viewer's
// window has that name in the same library.)
class TEditorForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TEditorForm(TScheme& scheme, QWidget* parent = nullptr);
    ~TEditorForm() override;

    TMainWindowLogic& Logic() { return *FLogic; }
    TFileCommands& Files() { return *FFiles; }
    TScheme& Scheme() { return FLogic->Scheme; }

    // The action that menus, keys and the matching tool button trigger.
    QAction* Action(TCommand command) const;
    QToolButton* ToolButton(TCommand command) const;
    // The menu or submenu with this caption ("&Элементы", "Двигатель").
    QMenu* Menu(std::string_view caption) const;
    const std::vector<QAction*>& PaletteActions() const { return FPaletteActions; }
    QLabel* StatusPanel(int index) const { return Panels.at(static_cast<std::size_t>(index)); }
    TSchemeArea* Area() const { return FArea; }
    QScrollArea* ScrollBox() const { return FScrollBox; }
    QTimer* SimStatusTimer() const { return FSimStatusTimer; }

    // Commands.
    void StartActionExecute();
    void PauseActionExecute();
    void StopActionExecute();
    void SimSetupClick();
    void UpdateSimStatus();
    // A palette click with the cursor at `cursor` in scheme-area coordinates.
    TBaseElement* PaletteItemClick(const std::string& className, QPoint cursor);
    void UpdateCommands();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The file name the user picks, empty when cancelled.
    virtual QString AskFileName(bool save);

private:
    void BuildMenus();
    void BuildPalette();
    QWidget* BuildToolBar();
    void BuildStatusBar();
    void LayOutPanels();
    void SetPanelText(int index, std::string_view text);
    void SetPanelNumber(int index, double value);
    void Execute(TCommand command);
    void ShowParameterPanels();
    void RunStateChanged(TRunState previous);

    std::unique_ptr<TMainWindowLogic> FLogic;
    std::unique_ptr<TFileCommands> FFiles;
    std::map<TCommand, QAction*> Actions;
    std::map<TCommand, QToolButton*> Buttons;
    std::map<std::string, QMenu*, std::less<>> Menus;
    std::vector<QAction*> FPaletteActions;
    std::vector<QLabel*> Panels;
    TSchemeArea* FArea = nullptr;
    QScrollArea* FScrollBox = nullptr;
    QTimer* FSimStatusTimer = nullptr;
    TRunState LastRunState = TRunState::Idle;
};
