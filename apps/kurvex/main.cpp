#include "platform/qt/TGuardedApplication.h"

#include "platform/Check.h"
#include "platform/Messages.h"
#include "platform/qt/TQtMessageService.h"
#include "platform/qt/TQtTranslations.h"
#include "viewer/qt/TForm1.h"

int main(int argc, char** argv)
{
    TGuardedApplication app(argc, argv);
    InstallQtTranslations(app);
    SetApplicationTitle("kurvex");
    // A file that exists but cannot be read is reported in a box before the window shows.
    TQtMessageService messages;
    SetMessageService(&messages);
    int result = 1;
    try {
        TForm1 window;
        window.show();
        result = app.exec();
    } catch (...) {
        AppMessageBox(CurrentErrorText(), MB_ICONERROR);
    }
    SetMessageService(nullptr);
    return result;
}
