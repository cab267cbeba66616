#pragma once
#include <QApplication>
#include <QTimer>

#include <functional>
#include <memory>

// Answers the modal dialog of type T that the next call opens: answer runs on it once the
// dialog's own event loop has started. Seen() tells whether such a dialog came up.
template <class T>
class TModalAnswer {
public:
    explicit TModalAnswer(std::function<void(T&)> answer) : Shown(std::make_shared<bool>(false))
    {
        QTimer::singleShot(0, [shown = Shown, answer = std::move(answer)] {
            auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            *shown = true;
            answer(*dialog);
        });
    }
    bool Seen() const { return *Shown; }

private:
    std::shared_ptr<bool> Shown;
};
