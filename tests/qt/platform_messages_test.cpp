/*
 * Exercises the Qt message service and the guarded application. BuildBox turns Windows MessageBox
 * flags into a box's icon, buttons, default button and the answer of each button. MessageBox shows
 * that box modally and returns the answer pressed, even when called from another thread, where the
 * box still appears on the GUI thread. Qt's translations and the guarded event dispatch are
 * checked too. OnNextBox polls for the next modal box and acts on it, because every call under
 * test blocks until its box is closed.
 */
#include "platform/Check.h"
#include "platform/Messages.h"
#include "platform/RecordingMessages.h"
#include "platform/qt/TGuardedApplication.h"
#include "platform/qt/TQtMessageService.h"
#include "platform/qt/TQtTranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTranslator>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <stdexcept>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

struct TShown {
    QString Caption;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    bool OnGuiThread = false;
};

// Acts on the next message box as soon as it is on the screen.
void OnNextBox(const std::function<void(QMessageBox&)>& act, TShown* shown = nullptr)
{
    // Polls every 5 ms until a modal box is on screen, then stops and deletes itself.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act, shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        timer->stop();
        timer->deleteLater();
        if (shown)
            *shown = {box->windowTitle(), box->text(), box->icon(),
                      box->thread() == QCoreApplication::instance()->thread()};
        act(*box);
    });
    timer->start();
}

void Click(QMessageBox& box, const char* caption)
{
    for (QAbstractButton* button : box.buttons())
        if (button->text() == QString::fromUtf8(caption)) {
            button->click();
            return;
        }
    // A missing caption counts as a failure, and the box is closed anyway so the blocking call can
    // return.
    ADD_FAILURE() << "no button " << caption;
    box.close();
}

class QtMessages : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_NE(qApp, nullptr); }
};

TEST_F(QtMessages, FlagsChooseIconButtonsDefaultAndTheAnswerOfClosing)
{
    struct TButton {
        QMessageBox::StandardButton Button;
        const char* Caption;
        int Answer;
    };
    const TButton ok{QMessageBox::Ok, "ОК", 1};
    const TButton cancel{QMessageBox::Cancel, "Отмена", 2};
    const TButton yes{QMessageBox::Yes, "Да", 6};
    const TButton no{QMessageBox::No, "Нет", 7};
    const TButton abort{QMessageBox::Abort, "Прервать", 3};
    const TButton retry{QMessageBox::Retry, "Повтор", 4};
    const TButton ignore{QMessageBox::Ignore, "Пропустить", 5};
    struct TCase {
        int Flags;
        QMessageBox::Icon Icon;
        std::vector<TButton> Buttons;
        QMessageBox::StandardButton Default;
        int Closed;
    };
    // For example 0x20 | 4 | 0x100 means the question icon, Yes and No, and the second button as
    // default, which is No. The last column is the answer when the box closes without a button:
    // Cancel where the box has one, otherwise No, OK or Abort.
    const TCase cases[] = {
        {16, QMessageBox::Critical, {ok}, QMessageBox::Ok, 1},
        {52, QMessageBox::Warning, {yes, no}, QMessageBox::Yes, 7},
        {48 | 3, QMessageBox::Warning, {yes, no, cancel}, QMessageBox::Yes, 2},
        {0x20 | 4 | 0x100, QMessageBox::Question, {yes, no}, QMessageBox::No, 7},
        {0x40 | 1, QMessageBox::Information, {ok, cancel}, QMessageBox::Ok, 2},
        {2 | 0x200, QMessageBox::NoIcon, {abort, retry, ignore}, QMessageBox::Ignore, 3},
        {5, QMessageBox::NoIcon, {retry, cancel}, QMessageBox::Retry, 2},
        {0, QMessageBox::NoIcon, {ok}, QMessageBox::Ok, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Flags);
        const auto box = TQtMessageService::BuildBox("Текст", "ZEMRIKA", c.Flags);
        EXPECT_EQ(box->windowTitle(), QString("ZEMRIKA"));
        EXPECT_EQ(box->text(), QString::fromUtf8("Текст"));
        EXPECT_EQ(box->icon(), c.Icon);
        ASSERT_EQ(box->buttons().size(), static_cast<qsizetype>(c.Buttons.size()));
        for (const TButton& b : c.Buttons) {
            ASSERT_NE(box->button(b.Button), nullptr) << b.Caption;
            EXPECT_EQ(box->button(b.Button)->text(), QString::fromUtf8(b.Caption));
            EXPECT_EQ(TQtMessageService::AnswerOf(*box, b.Button), b.Answer) << b.Caption;
        }
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(c.Default));
        EXPECT_EQ(TQtMessageService::AnswerOf(*box, -1), c.Closed);  // closed otherwise
    }
}

TEST_F(QtMessages, TheShownBoxReturnsThePressedButton)
{
    TQtMessageService service;
    struct TCase {
        int Flags;
        const char* Press;  // null: close the box
        int Expected;
    };
    // Closing answers as in the BuildBox cases: No for Yes and No, Cancel where present, and OK
    // when OK is the only button.
    const TCase cases[] = {
        {52, "Да", IDYES},       {52, "Нет", IDNO},           {52, nullptr, IDNO},
        {48 | 3, "Да", IDYES},   {48 | 3, "Отмена", IDCANCEL}, {48 | 3, nullptr, IDCANCEL},
        {16, "ОК", IDOK},        {16, nullptr, IDOK},
    };
    for (const TCase& c : cases) {
        TShown shown;
        OnNextBox(
            [&](QMessageBox& box) {
                if (c.Press)
                    Click(box, c.Press);
                else
                    box.close();
            },
            &shown);
        EXPECT_EQ(service.MessageBox("Сохранить схему в файл ?", "Тальверин", c.Flags),
                  c.Expected)
            << c.Flags << " " << (c.Press ? c.Press : "closed");
        EXPECT_EQ(shown.Caption, QString::fromUtf8("Тальверин"));
        EXPECT_EQ(shown.Text, QString::fromUtf8("Сохранить схему в файл ?"));
    }
}

TEST_F(QtMessages, PlainMessageAndAppMessageBoxCarryTheApplicationTitle)
{
    TQtMessageService service;
    // The service is installed for ShowMessage and AppMessageBox, and the previous one is put back
    // at the end.
    TMessageService* previous = SetMessageService(&service);
    SetApplicationTitle("ZEMRIKA");

    TShown shown;
    OnNextBox([](QMessageBox& box) { Click(box, "ОК"); }, &shown);
    // ShowMessage gives a plain box with no icon, under the application title.
    ShowMessage("Это не есть файл-схема для данной программы");
    EXPECT_EQ(shown.Caption, QString("ZEMRIKA"));
    EXPECT_EQ(shown.Icon, QMessageBox::NoIcon);

    OnNextBox([](QMessageBox& box) { Click(box, "ОК"); }, &shown);
    // Flag 16 gives the critical icon and the single OK answer.
    EXPECT_EQ(AppMessageBox("Ошибка в параметре!", 16), IDOK);
    EXPECT_EQ(shown.Caption, QString("ZEMRIKA"));
    EXPECT_EQ(shown.Icon, QMessageBox::Critical);

    SetMessageService(previous);
}

TEST_F(QtMessages, AQuestionFromAnotherThreadIsAskedOnTheGuiThread)
{
    TQtMessageService service;
    TShown shown;
    OnNextBox([](QMessageBox& box) { Click(box, "Нет"); }, &shown);
    std::atomic<int> answer{0};
    std::atomic<bool> done{false};
    // The worker blocks in MessageBox while the main thread runs an event loop, so the box can
    // appear and the OnNextBox timer can answer it.
    std::thread worker([&] {
        answer = service.MessageBox("Изменить?", "ZEMRIKA", 52);
        done = true;
    });
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done)
            loop.quit();
    });
    poll.start(5);
    // The loop runs until the worker has its answer; the box itself must be made on the GUI
    // thread.
    loop.exec();
    worker.join();
    EXPECT_EQ(answer, IDNO);
    EXPECT_TRUE(shown.OnGuiThread);
    EXPECT_EQ(shown.Text, QString::fromUtf8("Изменить?"));
}

}  // namespace

namespace {

TEST(QtTranslations, QtsOwnDialogsSpeakRussianWhenItsTranslationsAreInstalled)
{
    // The test needs a translator that is not null, one that has been installed into the
    // application.
    QTranslator* translator = InstallQtTranslations(*qApp);
    ASSERT_NE(translator, nullptr) << "the setup script installs Qt's translations";
    // The texts of the file dialog and of the standard buttons.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As").toStdString(), "Сохранить как");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Отмена");
    // Once the translator is removed and deleted, the English source text comes back.
    QCoreApplication::removeTranslator(translator);
    delete translator;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Cancel");
}

// An object whose event handler fails the way a command can.
class TThrowingObject : public QObject {
public:
    std::function<void()> Fail;
    // Every event runs Fail, so the handler returns only if Fail does not throw.
    bool event(QEvent*) override
    {
        Fail();
        return true;
    }
};

// What escapes an event handler ends in a box, in Russian, and the program goes on.
TEST(GuardedApplication, AFailureInAnEventHandlerIsShownAndTheProgramGoesOn)
{
    // The test runner must have made the application a TGuardedApplication, whose event dispatch
    // catches what escapes a handler.
    ASSERT_NE(dynamic_cast<TGuardedApplication*>(QCoreApplication::instance()), nullptr);
    TRecordingMessageService messages;
    // While the scope lasts, messages are recorded rather than shown.
    TScopedMessageService scope(messages);
    TThrowingObject object;
    const std::function<void()> failures[] = {
        [] { throw std::bad_alloc(); },
        [] { throw std::runtime_error("vector::_M_range_check"); },
        [] { Check(false, "n >= 0"); },
    };
    for (const auto& fail : failures) {
        object.Fail = fail;
        QEvent event(QEvent::User);
        // sendEvent returns false after the failure is caught, and the loop goes on to the next
        // case.
        EXPECT_FALSE(QCoreApplication::sendEvent(&object, &event));
    }
    // Running out of memory, any other standard exception and a failed Check each give their own
    // text, the last one followed by the condition it was given.
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Недостаточно памяти", "Неизвестная ошибка",
                                                          "Нарушено внутреннее условие: n >= 0"}));
    // Every message is shown with the error icon.
    for (const TRecordedMessage& m : messages.Messages)
        EXPECT_EQ(m.Flags, MB_ICONERROR);
}

} // namespace
