#include "editor/TFileCommands.h"

#include "editor/TMainWindowLogic.h"
#include "editor/TSchemeFile.h"
#include "framework/TScheme.h"
#include "platform/Messages.h"
#include "platform/TStringList.h"

TFileCommands::TFileCommands(TMainWindowLogic& logic, TAskFileName askFileName)
    : Logic(logic), AskFileName(std::move(askFileName))
{
}

void TFileCommands::SetFile(const std::string& name, bool saveEnabled)
{
    FFileName = name;
    Logic.SaveEnabled = saveEnabled;
    if (Logic.OnCommandsChanged)
        Logic.OnCommandsChanged();
}

bool TFileCommands::AskToSave(std::string_view question, const std::string& caption)
{
    if (Logic.Scheme.Modified != 1)
        return true;
    switch (AppMessageBox(std::string(question), caption, MB_YESNOCANCEL)) {
    case IDYES: return SaveAs();
    case IDNO: return true;
    default: return false;
    }
}

void TFileCommands::ClearScheme()
{
    TScheme& scheme = Logic.Scheme;
    scheme.Gate.Edit(TEditMark::Set, [&scheme] {
        scheme.ClearSelection();
        scheme.Clear();
    });
}

void TFileCommands::New()
{
    if (!Logic.Scheme.Gate.Open() || !AskToSave(SaveQuestion, ApplicationTitle()))
        return;
    if (Logic.ReplaceScheme())
        SetFile("", false);
}

void TFileCommands::Open()
{
    // Cancel keeps the scheme as it is, as it does before New and closing.
    if (!Logic.Scheme.Gate.Open() || !AskToSave(OpenQuestion, ApplicationTitle()))
        return;
    const std::string name = AskFileName ? AskFileName(false) : std::string();
    if (name.empty())
        return;
    TStringList lines;
    if (!lines.LoadFromFile(name)) {
        AppMessageBox(std::string(FileNotReadText) + name, MB_ICONERROR);
        return;
    }
    // A file that is not a scheme leaves the open one as it was.
    if (!IsSchemeFile(lines)) {
        ShowMessage(std::string(NotASchemeText));
        return;
    }
    if (Logic.ReplaceScheme([&] { LoadSchemeFromStrings(Logic.Scheme, lines, Logic.Scheme.Kinds); }))
        SetFile(name, true);
}

bool TFileCommands::Save()
{
    if (FFileName.empty())
        return SaveAs();
    return SaveScheme(Logic.Scheme, FFileName);
}

bool TFileCommands::SaveAs()
{
    Logic.Saved = false;
    const std::string name = AskFileName ? AskFileName(true) : std::string();
    if (name.empty() || !SaveScheme(Logic.Scheme, name))
        return false;
    SetFile(name, true);
    Logic.Saved = true;
    return true;
}

bool TFileCommands::CanClose()
{
    return AskToSave(SaveQuestion, std::string(CloseCaption));
}
