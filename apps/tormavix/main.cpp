#include "blocks/qt/TTFParamsDialog.h"
#include "editor/TPalette.h"
#include "editor/qt/TEditorForm.h"
#include "framework/TElementKinds.h"
#include "framework/TScheme.h"
#include "framework/qt/TElementParamsDialog.h"
#include "platform/FileIO.h"
#include "platform/Check.h"
#include "platform/Messages.h"
#include "platform/qt/TGuardedApplication.h"
#include "platform/qt/TQtMessageService.h"
#include "platform/qt/TQtTranslations.h"

int main(int argc, char** argv)
{
    // A result file beyond the size limit then fails as a write error, and the unsaved scheme
    // survives.
    IgnoreFileSizeSignal();
    TGuardedApplication app(argc, argv);
    InstallQtTranslations(app);
    QApplication::setApplicationName("ZEMRIKA");
    SetApplicationTitle("ZEMRIKA");
    TQtMessageService messages;
    SetMessageService(&messages);
    TElementKinds kinds;
    RegisterPaletteKinds(kinds);
    try {
        TScheme scheme(kinds);
        InstallSignalBlocksUi(scheme.Dialogs);
        InstallElementParamsUi(scheme.Dialogs);
        TEditorForm window(scheme);
        window.show();
        app.exec();
    } catch (...) {
        AppMessageBox(CurrentErrorText(), MB_ICONERROR);
    }
    SetMessageService(nullptr);
    return 0;
}
