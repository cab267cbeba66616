#pragma once
#include <functional>
#include <string>

// Every message to the user goes through here, so the Qt side shows a box and tests record
// the texts and script the answers.

enum : int {
    MB_OK = 0x0,
    MB_YESNO = 0x4,
    MB_YESNOCANCEL = 0x3,
    MB_ICONERROR = 0x10,
    MB_ICONEXCLAMATION = 0x30,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

class TMessageService {
public:
    virtual ~TMessageService() = default;
    // flags as the message-box flags above (16: error with OK; 52: exclamation with Yes/No).
    virtual int MessageBox(const std::string& text, const std::string& caption, int flags) = 0;
    // The plain message without icon.
    virtual void ShowMessage(const std::string& text) = 0;
    // A line of a run's report, which must not wait for anyone: standard output, flushed
    // after each text so that it interleaves with the viewer's output.
    virtual void Print(const std::string& text);
};

// The application title shown as the caption of every message box; set at start-up, before
// any other thread runs.
const std::string& ApplicationTitle();
void SetApplicationTitle(const std::string& title);

// Installs the service (null restores the default, which prints boxes to standard error and
// answers as if OK/Yes had been pressed). Returns the previous one.
TMessageService* SetMessageService(TMessageService* service);
TMessageService& MessageService();

// The answer of a box nobody sees: IDYES for Yes/No(/Cancel) boxes, else IDOK.
int DefaultMessageAnswer(int flags);

int AppMessageBox(const std::string& text, int flags);
int AppMessageBox(const std::string& text, const std::string& caption, int flags);
void ShowMessage(const std::string& text);

// Runs a command and shows what it throws in an error box (worded by CurrentErrorText), so
// that a failed command ends with a message and the user keeps the work.
void RunGuarded(const std::function<void()>& command);
