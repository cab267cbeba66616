#pragma once
#include "platform/Messages.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

// Message boxes on the screen. The flags choose the icon (0x10 error, 0x20 question, 0x30
// exclamation, 0x40 information), the buttons (0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore,
// 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel) and the default button (0x100 second, 0x200
// third); the answer is the pressed button's number (1 OK, 2 Cancel, 3 Abort, 4 Retry,
// 5 Ignore, 6 Yes, 7 No). Closing a box counts as its Cancel, or as No, OK or Abort when it
// has no Cancel, so that closing never confirms anything. A call from another thread waits
// for the box on the GUI thread. A run's printed lines stay on standard output.
class TQtMessageService : public TMessageService {
public:
    explicit TQtMessageService(QWidget* parent = nullptr) : Parent(parent) {}

    int MessageBox(const std::string& text, const std::string& caption, int flags) override;
    // No icon, OK, the application title as caption.
    void ShowMessage(const std::string& text) override;

    // The box as MessageBox shows it.
    static std::unique_ptr<QMessageBox> BuildBox(const std::string& text,
                                                 const std::string& caption, int flags,
                                                 QWidget* parent = nullptr);
    // The answer for what exec() returned.
    static int AnswerOf(const QMessageBox& box, int execResult);

private:
    int ShowOnGuiThread(const std::string& text, const std::string& caption, int flags);

    QPointer<QWidget> Parent;
};
