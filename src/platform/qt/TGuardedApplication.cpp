/*
 * Delivers each event through RunGuarded, so handled stays false when delivery throws.
 */
#include "platform/qt/TGuardedApplication.h"

#include "platform/Messages.h"

bool TGuardedApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    RunGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
