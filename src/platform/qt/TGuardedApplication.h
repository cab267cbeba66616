#pragma once
#include <QApplication>

// The application object of both programs: an exception that escapes any event handler is
// shown in a message box and the program goes on (the editor with its unsaved scheme, the
// viewer with its graph), where Qt would end the process.
class TGuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};
