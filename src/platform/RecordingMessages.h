#pragma once
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Messages.h"

// For tests: records every message and answers from a script.

struct TRecordedMessage {
    std::string Text;
    std::string Caption;
    int Flags = MB_OK;
    bool Plain = false; // ShowMessage rather than a message box
};

class TRecordingMessageService : public TMessageService {
public:
    // Read them after the threads that report have finished, or through the helpers below.
    std::vector<TRecordedMessage> Messages;
    // Answers of the next boxes, front first; when empty a box gets DefaultMessageAnswer.
    std::deque<int> Answers;

    int MessageBox(const std::string& text, const std::string& caption, int flags) override;
    void ShowMessage(const std::string& text) override;
    void Print(const std::string& text) override;

    // Boxes and plain messages; printed texts are not counted among them.
    int Count() const;
    std::vector<std::string> Texts() const;
    // The printed texts in order, and all of them with their line ends as standard output
    // would show them.
    std::vector<std::string> Printed() const;
    std::string PrintedText() const;
    void Clear();

private:
    mutable std::mutex Mutex;
    std::vector<std::string> FPrinted;
};

// Installs a service for the lifetime of the object and then puts the previous one back.
class TScopedMessageService {
public:
    explicit TScopedMessageService(TMessageService& service) : Previous(SetMessageService(&service)) {}
    ~TScopedMessageService() { SetMessageService(Previous); }
    TScopedMessageService(const TScopedMessageService&) = delete;
    TScopedMessageService& operator=(const TScopedMessageService&) = delete;

private:
    TMessageService* Previous;
};
