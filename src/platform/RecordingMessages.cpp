/*
 * Records message boxes, plain messages and printed text for tests. Each box takes its answer from
 * the front of the scripted Answers queue. Every method holds the one mutex, so reports may come
 * from several threads.
 */
#include "platform/RecordingMessages.h"

int TRecordingMessageService::MessageBox(const std::string& text, const std::string& caption, int flags)
{
    const std::lock_guard<std::mutex> lock(Mutex);
    Messages.push_back({text, caption, flags, false});
    // With no scripted answer left, the box still counts as recorded and returns the default for
    // its flags.
    if (Answers.empty())
        return DefaultMessageAnswer(flags);
    const int answer = Answers.front();
    Answers.pop_front();
    return answer;
}

void TRecordingMessageService::ShowMessage(const std::string& text)
{
    const std::lock_guard<std::mutex> lock(Mutex);
    Messages.push_back({text, ApplicationTitle(), MB_OK, true});
}

void TRecordingMessageService::Print(const std::string& text)
{
    const std::lock_guard<std::mutex> lock(Mutex);
    FPrinted.push_back(text);
}

int TRecordingMessageService::Count() const
{
    const std::lock_guard<std::mutex> lock(Mutex);
    return static_cast<int>(Messages.size());
}

std::vector<std::string> TRecordingMessageService::Texts() const
{
    const std::lock_guard<std::mutex> lock(Mutex);
    std::vector<std::string> texts;
    for (const auto& m : Messages)
        texts.push_back(m.Text);
    return texts;
}

std::vector<std::string> TRecordingMessageService::Printed() const
{
    const std::lock_guard<std::mutex> lock(Mutex);
    return FPrinted;
}

std::string TRecordingMessageService::PrintedText() const
{
    // The lock is taken only inside Printed, so the joining works on a copy; ["a", "b"] gives
    // "a\nb\n".
    std::string text;
    for (const std::string& line : Printed())
        text += line + '\n';
    return text;
}

void TRecordingMessageService::Clear()
{
    const std::lock_guard<std::mutex> lock(Mutex);
    Messages.clear();
    FPrinted.clear();
    Answers.clear();
}
