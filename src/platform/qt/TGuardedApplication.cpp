#include "platform/qt/TGuardedApplication.h"

#include "platform/Check.h"
#include "platform/Messages.h"

bool TGuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        AppMessageBox(CurrentErrorText(), MB_ICONERROR);
    }
    return false;
}
