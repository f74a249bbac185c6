#pragma once

// Where the Info log's judge (InfoLogDifferential.h) aims a click in either editor: the character
// scrolled into view as the user scrolls to it, and the point on it that puts the caret on the side
// asked for, with whether the view's own hit test puts the caret there.

#include "support/InfoLogActions.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

namespace log_differential {

// One of the two editors, as the user reaches it: what takes the focus for keys, the editor whose
// viewport takes the clicks, and where its caret stands at a position of the text.
struct Editor {
    QWidget* focus;
    QPlainTextEdit* view;
    std::function<QRect(qsizetype)> caretRect;
};

// Where a click on a character aims: a quarter of its width in from the side the caret is to go,
// which lands on that side also where the character's true edges lie between whole pixels.
struct Aim {
    QPoint point;
    // Whether the view's own hit test puts the caret there: on a wrapped row Qt puts a click
    // after a tab at the row's end instead, in a plain editor as in the log.
    bool landsThere;
};

// Scrolls a character into view, as the user does with the scroll bar, and tells where a click
// on it aims. Empty when the view cannot show the character, or the text no longer holds it (the
// oldest lines dropped when an input method committed before the click). With wholePixelIn, the
// point stands at least a pixel in from the side, inside a character too narrow for a quarter.
inline std::optional<Aim> aimAt(const Editor& editor, const QString& text, Place place,
                                bool wholePixelIn = false) {
    if (place.at > text.size())
        return std::nullopt;
    QPlainTextEdit& view = *editor.view;
    QScrollBar* bar = view.verticalScrollBar();
    const int height = view.viewport()->height();
    QRect caret = editor.caretRect(place.at);
    bool remeasured = false;
    for (int step = 0; step < 1000 && (caret.top() < 0 || caret.bottom() >= height); ++step) {
        const int before = bar->value();
        const int rows = (caret.center().y() - height / 2) / view.fontMetrics().lineSpacing();
        bar->setValue(before + (rows != 0 ? rows : caret.top() < 0 ? -1 : 1));
        QApplication::processEvents(); // painted, as the user sees it
        if (bar->value() == before) {
            if (remeasured)
                break;
            // Qt's plain editor takes in the height of lines laid out since the text last
            // changed only when it measures its scroll range again, as it does when resized.
            view.resize(view.width(), view.height() + 1);
            view.resize(view.width(), view.height() - 1);
            remeasured = true;
        }
        caret = editor.caretRect(place.at);
    }
    const int top = std::max(caret.top(), 0), bottom = std::min(caret.bottom(), height - 1);
    if (top > bottom)
        return std::nullopt;
    // The character ends where the next one starts on its row; the last of a row ends one
    // advance further.
    const qsizetype at = place.at;
    const qsizetype next =
        std::min(at + (at < text.size() && text[at].isHighSurrogate() ? 2 : 1), text.size());
    const QRect nextCaret = editor.caretRect(next);
    const int right =
        nextCaret.top() == caret.top() && nextCaret.left() > caret.left()
            ? nextCaret.left()
            : caret.left() + view.fontMetrics().horizontalAdvance(text.mid(at, next - at));
    const int quarter = std::max((right - caret.left()) / 4, wholePixelIn ? 1 : 0);
    // The right half of a line's end is the row's right, past all its text.
    const bool lineEnd = at == text.size() || text[at] == u'\n';
    const QPoint point(place.after ? (lineEnd ? view.viewport()->width() - 2 : right - quarter)
                                   : caret.left() + quarter,
                       (top + bottom) / 2);
    // While an input method composes, Qt's hit test counts what it composes as characters,
    // which no text cursor can stand at: the click is then judged on its point (leftOut).
    if (!view.textCursor().block().layout()->preeditAreaText().isEmpty())
        return Aim{point, false};
    const QTextCursor hitCursor = view.cursorForPosition(point);
    const QRect hit = view.cursorRect(hitCursor);
    // Qt may give a blank after a tab no room on the row, the two sides of the blank sharing a
    // spot: there only the position tells which side Qt took, read where the view holds each
    // line whole.
    const qsizetype aimed = place.after ? (lineEnd ? at : next) : at;
    const bool shared = aimed > 0 && text[aimed - 1] == u'\t' &&
                        view.document()->characterCount() == text.size() + 1;
    return Aim{point,
               hit.top() == caret.top() &&
                   std::abs(hit.left() - (place.after && !lineEnd ? right : caret.left())) <= 1 &&
                   (!shared || hitCursor.position() == aimed)};
}

} // namespace log_differential
