#include "editor/qt/TEditorApplication.h"

#include "editor/TMainWindowLogic.h"

bool TEditorApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    RunGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
