#pragma once
#include <QLineEdit>
#include <QString>

// How far the edit's text reaches when the cursor stands at its end, less where it starts:
// the text's own width when all of it is in view, less when the edit scrolled to show the
// end. The edit scrolls as it paints, so each position is painted before it is read.
inline int ViewedTextWidth(QLineEdit& edit)
{
    const int position = edit.cursorPosition();
    const auto cursorLeft = [&edit](int at) {
        edit.setCursorPosition(at);
        edit.grab();
        return edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    };
    const int start = cursorLeft(0);
    const int width = cursorLeft(static_cast<int>(edit.text().size())) - start;
    edit.setCursorPosition(position);
    return width;
}

// The whole text can be read without scrolling, wherever the cursor stands.
inline bool ShowsWholeText(QLineEdit& edit)
{
    return ViewedTextWidth(edit) == edit.fontMetrics().horizontalAdvance(edit.text());
}
