#include "platform/Messages.h"
#include "platform/RecordingMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

class TTitle {
public:
    explicit TTitle(const std::string& title) : Previous(ApplicationTitle()) { SetApplicationTitle(title); }
    ~TTitle() { SetApplicationTitle(Previous); }

private:
    std::string Previous;
};

TEST(Messages, WithoutAWindowTheTextGoesToStandardErrorAndWorkGoesOn)
{
    TTitle title("ZEMRIKA");
    const struct {
        int Flags;
        int Answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_ICONERROR, IDOK},                       // 16
        {MB_YESNO | MB_ICONEXCLAMATION, IDYES},     // 52
        {MB_YESNOCANCEL | MB_ICONEXCLAMATION, IDYES},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        const int answer = AppMessageBox("Ошибка в параметре!", c.Flags);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "ZEMRIKA: Ошибка в параметре!\n") << c.Flags;
        EXPECT_EQ(answer, c.Answer) << c.Flags;
    }
    testing::internal::CaptureStderr();
    ShowMessage("Это не есть файл-схема для данной программы");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ZEMRIKA: Это не есть файл-схема для данной программы\n");
    testing::internal::CaptureStderr();
    AppMessageBox("Ошибка загрузки линий", "Ошибка", MB_ICONERROR);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Ошибка: Ошибка загрузки линий\n");
}

TEST(Messages, RecordingServiceRecordsAndAnswersFromItsScript)
{
    TTitle title("Тальверин");
    TRecordingMessageService recorder;
    recorder.Answers = {IDNO, IDCANCEL};
    {
        TScopedMessageService installed(recorder);
        EXPECT_EQ(AppMessageBox("Сохранить схему в файл ?", MB_YESNOCANCEL), IDNO);
        EXPECT_EQ(AppMessageBox("В базе данных уже есть тип компонента КД102А. Изменить?", 52), IDCANCEL);
        EXPECT_EQ(AppMessageBox("again", 52), IDYES) << "empty script: Yes";
        EXPECT_EQ(AppMessageBox("Ошибка в параметре!", 16), IDOK) << "empty script: OK";
        ShowMessage("plain");
        EXPECT_EQ(AppMessageBox("own caption", "Ошибка", 16), IDOK);
    }
    ASSERT_EQ(recorder.Count(), 6);
    EXPECT_EQ(recorder.Messages[0].Caption, "Тальверин");
    EXPECT_EQ(recorder.Messages[0].Flags, MB_YESNOCANCEL);
    EXPECT_EQ(recorder.Messages[1].Flags, 52);
    EXPECT_FALSE(recorder.Messages[1].Plain);
    EXPECT_TRUE(recorder.Messages[4].Plain);
    EXPECT_EQ(recorder.Messages[4].Caption, "Тальверин");
    EXPECT_EQ(recorder.Messages[5].Caption, "Ошибка");
    EXPECT_EQ(recorder.Texts()[3], "Ошибка в параметре!");
    EXPECT_TRUE(recorder.Answers.empty());

    // Uninstalled: nothing more is recorded.
    testing::internal::CaptureStderr();
    AppMessageBox("after", 16);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(recorder.Count(), 6);
}

TEST(Messages, ScopedServicesNestAndRestore)
{
    TRecordingMessageService outer, inner;
    TMessageService* before = &MessageService();
    {
        TScopedMessageService a(outer);
        {
            TScopedMessageService b(inner);
            AppMessageBox("inner", 16);
        }
        AppMessageBox("outer", 16);
    }
    EXPECT_EQ(&MessageService(), before);
    EXPECT_EQ(inner.Texts(), std::vector<std::string>{"inner"});
    EXPECT_EQ(outer.Texts(), std::vector<std::string>{"outer"});

    TRecordingMessageService other;
    EXPECT_EQ(SetMessageService(&other), nullptr) << "the default was installed";
    EXPECT_EQ(&MessageService(), &other);
    EXPECT_EQ(SetMessageService(nullptr), &other);
    EXPECT_EQ(&MessageService(), before);
}

TEST(Messages, ReportsFromSeveralThreadsAreAllRecorded)
{
    TRecordingMessageService recorder;
    constexpr int Threads = 4, PerThread = 200;
    for (int i = 0; i < Threads * PerThread / 2; ++i)
        recorder.Answers.push_back(IDNO);
    TScopedMessageService installed(recorder);
    std::vector<std::thread> threads;
    std::vector<int> noCount(Threads, 0);
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([t, &noCount] {
            for (int i = 0; i < PerThread; ++i)
                if (AppMessageBox("step " + std::to_string(i), 52) == IDNO)
                    ++noCount[static_cast<size_t>(t)];
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(recorder.Count(), Threads * PerThread);
    int no = 0;
    for (int n : noCount)
        no += n;
    EXPECT_EQ(no, Threads * PerThread / 2) << "each scripted answer used once";
}

} // namespace
