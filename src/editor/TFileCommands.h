#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "editor/EditorTexts.h"

class TMainWindowLogic;

// New, Open, Save, Save As and the question before closing, with the Modified and Saved
// rules; the window supplies the file dialogs.
class TFileCommands {
public:
    // askFileName(save) is the save or the open dialog: the name picked, empty when cancelled.
    using TAskFileName = std::function<std::string(bool save)>;
    TFileCommands(TMainWindowLogic& logic, TAskFileName askFileName);

    // The current file: where Save writes without asking.
    const std::string& FileName() const { return FFileName; }

    void New();
    void Open();
    // True when the file was written.
    bool Save();
    bool SaveAs();
    // The question before the window closes: true when it may close.
    bool CanClose();
    // Empties the scheme; Modified := 1.
    void ClearScheme();

private:
    // True when the caller may go on: nothing to save, No, or Yes and the file was written.
    bool AskToSave(std::string_view question, const std::string& caption);
    void SetFile(const std::string& name, bool saveEnabled);

    TMainWindowLogic& Logic;
    TAskFileName AskFileName;
    std::string FFileName;
};
