#pragma once

// Where the Info log's judge (InfoLogDifferential.h) writes to the plain editor in place of Qt's
// own writes, which would tell the two editors apart by Qt's faults or by what the log refuses:
// Return on an empty line, and the slots of Qt's editor that write text.

#include "support/InfoLogActions.h"
#include "support/InfoLogExceptions.h"
#include "support/InfoLogInputMethod.h"
#include "support/InfoLogPlainReports.h"

#include <QKeyCombination>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <string>

namespace log_differential {

// Whether a key would break the plain editor's empty line, where Qt's editor first sets the
// line's formats back to plain as a step of its own (kExceptions).
inline bool breaksEmptyLine(const QPlainTextEdit& plain, QKeyCombination key) {
    return boundTo(key, {QKeySequence::InsertParagraphSeparator}) &&
           plain.textCursor().block().text().isEmpty();
}

// Breaks the plain editor's line at the caret as Qt's editor does once it has set the line's
// formats back, the selection replaced: one step.
inline void breakEmptyLineInPlain(QPlainTextEdit& plain, Tally& tally) {
    tally.meet(Exception::ReturnOnEmptyLine);
    QTextCursor caret = plain.textCursor();
    caret.insertBlock(QTextBlockFormat(), QTextCharFormat());
    plain.setTextCursor(caret);
}

// Calls one of Qt's editor's slots that write text, as code holding the editor as a
// QPlainTextEdit does. The log takes setPlainText and clear in as the program's own text,
// forgetting its history as the plain editor forgets its own, and a paste as the user's,
// what an input method composes kept in view at the caret through it in both (kExceptions);
// what Qt writes through the document's history it takes back, and Qt's undo and redo reach
// none of its steps (kExceptions): the plain editor then is given nothing, or a copy for a
// cut.
inline void callSlot(const Action& action, QPlainTextEdit* view, QPlainTextEdit& plain,
                     PlainReports& reports, InputMethod& inputMethod, Tally& tally) {
    const std::string& name = action.entry;
    const bool forgets = name == "setPlainText" || name == "clear";
    if (view == &plain && name == "paste") {
        inputMethod.composeThroughProgram([&] { plain.paste(); });
        return;
    }
    if (view != &plain || forgets) {
        if (action.recipe.empty())
            QMetaObject::invokeMethod(view, name.c_str());
        else
            QMetaObject::invokeMethod(view, name.c_str(), Q_ARG(QString, action.text));
        if (view == &plain && forgets)
            reports.forgetHistory();
        return;
    }
    const bool undoes = name == "undo" || name == "redo";
    tally.meet(undoes ? Exception::SlotUndoReachesNoStep : Exception::SlotWriteTakenBack);
    if (name == "cut")
        plain.copy();
    // The selection that Qt's write replaced goes with it; the caret stays.
    if (name == "cut" || name == "insertPlainText") {
        QTextCursor caret = plain.textCursor();
        caret.clearSelection();
        plain.setTextCursor(caret);
    }
}

} // namespace log_differential
