#include "platform/Messages.h"

#include <atomic>
#include <cstdio>
#include <iostream>
#include <mutex>

#include "platform/Check.h"

namespace {

// Without a window the user still learns what happened, and a question gets the answer
// that lets the work go on.
class TConsoleMessageService : public TMessageService {
public:
    int MessageBox(const std::string& text, const std::string& caption, int flags) override
    {
        Show(caption, text);
        return DefaultMessageAnswer(flags);
    }
    void ShowMessage(const std::string& text) override { Show(ApplicationTitle(), text); }

private:
    void Show(const std::string& caption, const std::string& text)
    {
        const std::lock_guard<std::mutex> lock(Mutex);
        std::cerr << caption << ": " << text << std::endl;
    }
    std::mutex Mutex;
};

TConsoleMessageService& ConsoleService()
{
    static TConsoleMessageService service;
    return service;
}

std::atomic<TMessageService*> InstalledService{nullptr};

std::string& Title()
{
    static std::string title = "ZEMRIKA";
    return title;
}

} // namespace

void TMessageService::Print(const std::string& text)
{
    // One write per line, so that lines of two threads do not mix.
    const std::string line = text + '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

int DefaultMessageAnswer(int flags)
{
    const int buttons = flags & 0xF;
    return (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? IDYES : IDOK;
}

const std::string& ApplicationTitle()
{
    return Title();
}

void SetApplicationTitle(const std::string& title)
{
    Title() = title;
}

TMessageService* SetMessageService(TMessageService* service)
{
    return InstalledService.exchange(service);
}

TMessageService& MessageService()
{
    TMessageService* service = InstalledService.load();
    return service ? *service : ConsoleService();
}

int AppMessageBox(const std::string& text, int flags)
{
    return AppMessageBox(text, ApplicationTitle(), flags);
}

int AppMessageBox(const std::string& text, const std::string& caption, int flags)
{
    return MessageService().MessageBox(text, caption, flags);
}

void ShowMessage(const std::string& text)
{
    MessageService().ShowMessage(text);
}

void RunGuarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (...) {
        AppMessageBox(CurrentErrorText(), MB_ICONERROR);
    }
}
