#pragma once

// What an assistive tool does through the accessible interface of either editor, as the Info
// log's judge (InfoLogDifferential.h) plays it: the reads about an offset by every boundary, the
// reads at each caret place of a stretch, and the writes, which the plain editor takes in steps
// as the log does.

#include "support/InfoLogActions.h"
#include "support/InfoLogExceptions.h"
#include "support/InfoLogInputMethod.h"
#include "support/InfoLogState.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace log_differential {

// Qt's interface for a plain editor reads the stretch before one that starts at the text's start
// by setting a text cursor to position -1 (QAccessibleTextWidget::textBeforeOffset), which Qt
// refuses with a warning, the cursor staying, so that it answers with that stretch itself: the
// whole text before any offset, the first line, sentence or word before one inside it. While
// such reads are made, that warning, Qt's own, is not printed; any other still is.
class QuietBeforeTheStart {
public:
    QuietBeforeTheStart() { outer() = qInstallMessageHandler(filter); }
    ~QuietBeforeTheStart() { qInstallMessageHandler(outer()); }
    QuietBeforeTheStart(const QuietBeforeTheStart&) = delete;
    QuietBeforeTheStart& operator=(const QuietBeforeTheStart&) = delete;

private:
    static void filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type != QtWarningMsg ||
            message != QLatin1String("QTextCursor::setPosition: Position '-1' out of range"))
            outer()(type, context, message);
    }
    static QtMessageHandler& outer() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
};

// The reads before, at and after an offset, by each boundary.
inline void readAt(const QAccessibleTextInterface& text, int at, bool rows, bool words,
                   Reads& reads) {
    const QuietBeforeTheStart quiet;
    int start = -1, end = -1;
    using Read =
        QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    static const std::pair<const char*, Read> ways[] = {
        {"at", &QAccessibleTextInterface::textAtOffset},
        {"before", &QAccessibleTextInterface::textBeforeOffset},
        {"after", &QAccessibleTextInterface::textAfterOffset}};
    static const std::pair<const char*, QAccessible::TextBoundaryType> boundaries[] = {
        {"character", QAccessible::CharBoundary},    {"word", QAccessible::WordBoundary},
        {"sentence", QAccessible::SentenceBoundary}, {"paragraph", QAccessible::ParagraphBoundary},
        {"row", QAccessible::LineBoundary},          {"whole", QAccessible::NoBoundary}};
    for (const auto& [way, read] : ways) {
        for (const auto& [name, boundary] : boundaries) {
            if ((boundary == QAccessible::LineBoundary && !rows) ||
                ((boundary == QAccessible::CharBoundary || boundary == QAccessible::WordBoundary) &&
                 !words))
                continue;
            const QString got = (text.*read)(at, boundary, &start, &end);
            reads.push_back({std::string("text ") + way + ' ' + std::to_string(at) + " by " + name,
                             QStringLiteral("%1~%2 ").arg(start).arg(end) + got});
        }
    }
}

// Every read of the text interface about an offset, and of the text from there to another;
// by rows, and by characters and words, only where asked.
inline Reads readThrough(QAccessibleInterface& accessible, int at, int to, bool rows, bool words) {
    const QAccessibleTextInterface& text = *accessible.textInterface();
    int start = -1, end = -1;
    text.selection(0, &start, &end);
    Reads reads{
        {"characterCount", QString::number(text.characterCount())},
        {"value", accessible.text(QAccessible::Value)},
        {"text " + std::to_string(at) + '~' + std::to_string(to), text.text(at, to)},
        {"cursorPosition", QString::number(text.cursorPosition())},
        {"selection", QStringLiteral("%1: %2~%3").arg(text.selectionCount()).arg(start).arg(end)}};
    readAt(text, at, rows, words, reads);
    return reads;
}

// The reads by each boundary at every caret place from one offset to the other, as a screen
// reader going through the text makes them.
inline Reads readEach(QAccessibleInterface& accessible, int from, int to, bool rows, bool words) {
    const QAccessibleTextInterface& text = *accessible.textInterface();
    Reads reads;
    for (int at = std::min(from, to); at <= std::max(from, to); ++at)
        if (const QString next = text.text(at, at + 1);
            next.isEmpty() || !next.front().isLowSurrogate())
            readAt(text, at, rows, words, reads);
    return reads;
}

// What an assistive tool reads or writes through the editor's accessible interface: the
// plain editor's is Qt's, the log's its own. Reads by rows are made only while the log holds
// every line whole. The plain editor takes a replacement in one step and a new value as the
// user's step (kExceptions), and what the assistive tool writes there as the program's
// change while an input method composes.
inline Reads throughAccessible(const Action& action, QPlainTextEdit* view,
                               const QPlainTextEdit& logView, QPlainTextEdit& plainView,
                               InputMethod& inputMethod, Tally& tally) {
    QAccessibleInterface& accessible = *QAccessible::queryAccessibleInterface(view);
    QAccessibleTextInterface& text = *accessible.textInterface();
    QAccessibleEditableTextInterface& edit = *accessible.editableTextInterface();
    const bool plain = view == &plainView;
    const int at = int(action.place.at), to = int(action.to.at);
    if (action.entry == "read" || action.entry == "readEach") {
        const bool rows =
            logView.document()->blockCount() == rawText(*plainView.document()).count(u'\n') + 1;
        const bool composing = !shownComposition(*plainView.document()).isEmpty();
        if (plain && !rows)
            tally.meet(Exception::AccessibleRowsBesideBreaks);
        if (plain && composing)
            tally.meet(Exception::AccessibleReadsWhileComposing);
        return action.entry == "read"
                   ? readThrough(accessible, at, to, rows && !composing, !composing)
                   : readEach(accessible, at, to, rows && !composing, !composing);
    }
    // Where the plain editor takes a change as one step that Qt's interface makes in two or
    // with its history forgotten. Undo leaves the caret where the step's edit block began:
    // at the end of the stretch replaced, where Qt's second Undo of a replacement leaves it.
    const auto oneStep = [&](Exception exception, int end, const std::function<void()>& change) {
        tally.meet(exception);
        QTextCursor block(plainView.document());
        block.setPosition(end);
        block.beginEditBlock();
        change();
        block.endEditBlock();
    };
    const auto change = [&] {
        if (action.entry == "insert")
            edit.insertText(at, action.text);
        else if (action.entry == "delete")
            edit.deleteText(at, to);
        else if (action.entry == "replace" && plain && at != to)
            oneStep(Exception::AccessibleReplacement, std::max(at, to),
                    [&] { edit.replaceText(at, to, action.text); });
        else if (action.entry == "replace")
            edit.replaceText(at, to, action.text);
        else if (!plain)
            accessible.setText(QAccessible::Value, action.text);
        else {
            const int count = text.characterCount();
            if (count > 0)
                oneStep(Exception::AccessibleNewValue, count,
                        [&] { edit.replaceText(0, count, action.text); });
            else
                edit.insertText(0, action.text);
            text.setCursorPosition(0);
        }
    };
    if (plain)
        inputMethod.composeThroughProgram(change);
    else
        change();
    return {};
}

} // namespace log_differential
