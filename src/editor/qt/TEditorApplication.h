#pragma once
#include <QApplication>

// The editor's application object: an exception that escapes any event handler is shown in a
// message box and the program goes on with its unsaved scheme.
class TEditorApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};
