/*
 * Builds and runs modal message boxes from the numeric flags by table lookup. BuildBox takes the
 * icon from flags' bits 4 to 7, the button set from bits 0 to 3 and the default button from bits 8
 * to 11. AnswerOf maps what exec() returned back to a numeric answer. MessageBox runs
 * ShowOnGuiThread directly on the GUI thread and waits for it from any other thread.
 */
#include "platform/qt/TQtMessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMetaObject>
#include <QPushButton>
#include <QThread>

#include <vector>

#include "platform/PlatformTexts.h"
#include "platform/qt/QtText.h"

namespace {

// Links a Qt standard button to the number returned for it and to the caption it shows.
struct TButtonRule {
    QMessageBox::StandardButton Button;
    int Answer;
    const char* Caption;
};

constexpr TButtonRule ButtonRules[] = {
    {QMessageBox::Ok, IDOK, MessageBoxOkText},
    {QMessageBox::Cancel, IDCANCEL, MessageBoxCancelText},
    {QMessageBox::Abort, 3, MessageBoxAbortText},
    {QMessageBox::Retry, 4, MessageBoxRetryText},
    {QMessageBox::Ignore, 5, MessageBoxIgnoreText},
    {QMessageBox::Yes, IDYES, MessageBoxYesText},
    {QMessageBox::No, IDNO, MessageBoxNoText},
};

// Escape is the button that closing the box counts as.
struct TButtonSet {
    std::vector<QMessageBox::StandardButton> Buttons;
    QMessageBox::StandardButton Escape;
};

// By the low four bits of the flags.
const TButtonSet ButtonSets[] = {
    {{QMessageBox::Ok}, QMessageBox::Ok},
    {{QMessageBox::Ok, QMessageBox::Cancel}, QMessageBox::Cancel},
    {{QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}, QMessageBox::Abort},
    {{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, QMessageBox::Cancel},
    {{QMessageBox::Yes, QMessageBox::No}, QMessageBox::No},
    {{QMessageBox::Retry, QMessageBox::Cancel}, QMessageBox::Cancel},
};

struct TIconRule {
    int Flag;
    QMessageBox::Icon Icon;
};

constexpr TIconRule IconRules[] = {
    {0x10, QMessageBox::Critical},
    {0x20, QMessageBox::Question},
    {0x30, QMessageBox::Warning},
    {0x40, QMessageBox::Information},
};

const TButtonSet& ButtonSetOf(int flags)
{
    // For example, flags 0x24 give index 4, the Yes/No set; any index from 6 to 15 falls back to
    // OK alone.
    const auto index = static_cast<std::size_t>(flags & 0xF);
    return index < std::size(ButtonSets) ? ButtonSets[index] : ButtonSets[0];
}

QMessageBox::Icon IconOf(int flags)
{
    // Only an exact match of the whole 0xF0 field picks an icon, so 0x50 gets no icon.
    for (const TIconRule& rule : IconRules)
        if ((flags & 0xF0) == rule.Flag)
            return rule.Icon;
    return QMessageBox::NoIcon;
}

}  // namespace

std::unique_ptr<QMessageBox> TQtMessageService::BuildBox(const std::string& text,
                                                         const std::string& caption, int flags,
                                                         QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(ToQt(caption));
    box->setText(ToQt(text));
    box->setIcon(IconOf(flags));
    const TButtonSet& set = ButtonSetOf(flags);
    for (const QMessageBox::StandardButton button : set.Buttons) {
        QPushButton* added = box->addButton(button);
        // Replaces Qt's own caption with the program's text for that button.
        for (const TButtonRule& rule : ButtonRules)
            if (rule.Button == button)
                added->setText(ToQt(rule.Caption));
    }
    // For example, 0x100 gives index 1, the second button; an index past the set's end picks the
    // first.
    const auto defaultIndex = static_cast<std::size_t>((flags >> 8) & 0xF);
    box->setDefaultButton(set.Buttons[defaultIndex < set.Buttons.size() ? defaultIndex : 0]);
    box->setEscapeButton(box->button(set.Escape));
    return box;
}

int TQtMessageService::AnswerOf(const QMessageBox& box, int execResult)
{
    // The box.button check makes sure exec()'s value is a button this box actually has.
    for (const TButtonRule& rule : ButtonRules)
        if (execResult == rule.Button && box.button(rule.Button))
            return rule.Answer;
    // Closed some other way: the escape button's answer.
    const QAbstractButton* escape = box.escapeButton();
    for (const TButtonRule& rule : ButtonRules)
        if (escape && escape == box.button(rule.Button))
            return rule.Answer;
    return IDCANCEL;
}

int TQtMessageService::ShowOnGuiThread(const std::string& text, const std::string& caption,
                                       int flags)
{
    const std::unique_ptr<QMessageBox> box = BuildBox(text, caption, flags, Parent.data());
    return AnswerOf(*box, box->exec());
}

int TQtMessageService::MessageBox(const std::string& text, const std::string& caption,
                                  int flags)
{
    // Without an application object no box can be shown, so the default answer stands.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return DefaultMessageAnswer(flags);
    if (QThread::currentThread() == app->thread())
        return ShowOnGuiThread(text, caption, flags);
    // The queued call blocks this thread until the lambda has finished, so the references it
    // captures stay valid; answer keeps the default if the lambda never runs.
    int answer = DefaultMessageAnswer(flags);
    QMetaObject::invokeMethod(
        app, [&] { answer = ShowOnGuiThread(text, caption, flags); },
        Qt::BlockingQueuedConnection);
    return answer;
}

void TQtMessageService::ShowMessage(const std::string& text)
{
    MessageBox(text, ApplicationTitle(), MB_OK);
}
