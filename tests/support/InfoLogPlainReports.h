#pragma once

// The plain editor's stand-in for what the program does to the Info log beside it (the judge,
// InfoLogDifferential.h): its reports appended at the end as steps of their own, Undo taken past
// them as the log's Undo passes them, and the log's capacity held by dropping the oldest lines
// under a note.

#include "infolog/InfoLog.h"
#include "support/InfoLogActions.h"
#include "support/InfoLogEvents.h"
#include "support/InfoLogState.h"

#include <QObject>
#include <QPlainTextEdit>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace log_differential {

// Whether an action presses Undo, or Redo, by its key or from the context menu.
inline bool isUndo(const Action& a) {
    return (a.kind == Action::Key && boundTo(a.key, {QKeySequence::Undo})) ||
           (a.kind == Action::Menu && a.entry == "edit-undo");
}

inline bool isRedo(const Action& a) {
    return (a.kind == Action::Key && boundTo(a.key, {QKeySequence::Redo})) ||
           (a.kind == Action::Menu && a.entry == "edit-redo");
}

// The text of the note the log puts first when it drops its oldest lines.
inline const QString kDropNote = QStringLiteral("Earlier entries of this log were removed.\n");

// The program's reports and the log's capacity in the plain editor.
class PlainReports {
public:
    explicit PlainReports(QPlainTextEdit& plain) : plain_(plain) {
        // Any step the plain editor makes leaves it nothing to bring again, as it does the log.
        QObject::connect(plain.document(), &QTextDocument::undoCommandAdded, &plain,
                         [this] { redoLost_ = false; });
    }

    qsizetype capacity() const { return capacity_; }
    void setCapacity(qsizetype capacity) { capacity_ = capacity; }
    // Whether the log's Redo may bring again steps that the plain editor's has lost
    // (undoPastReports); not once either makes a step.
    bool redoLost() const { return redoLost_; }

    // The program's report in the plain editor: appended at its end as the log appends it, oldest
    // lines dropped by the log's rule. The user's caret and selection follow the change as a plain
    // editor's cursor follows a change another cursor makes: set again, the caret would forget
    // the column the keys Up and Down keep it in.
    void report(const QString& text) {
        QTextDocument& document = *plain_.document();
        const Drop drop = holdToCapacity(text.size());
        append(text);
        if (drop == Drop::Everything)
            dropUnderNote(rawText(document).size() + kDropNote.size() - capacity_);
        if (drop != Drop::Nothing)
            forgetHistory();
    }

    // What the log does when text would pass its capacity: the oldest whole lines go and the note
    // stands first; a text to come that holds the first line kept empties it, the note put before
    // what is left once the text has come. After an edit the text to come is none.
    enum class Drop { Nothing, Lines, Everything };
    Drop holdToCapacity(qsizetype appending) {
        const qsizetype length = rawText(*plain_.document()).size();
        const qsizetype excess = length + appending - capacity_ + kDropNote.size();
        if (excess <= kDropNote.size())
            return Drop::Nothing;
        const bool lineKept =
            excess <= length && firstLineFrom(rawText(*plain_.document()), excess) >= 0;
        if (!lineKept && appending > 0) {
            QTextCursor all(plain_.document());
            all.select(QTextCursor::Document);
            all.removeSelectedText();
            return Drop::Everything;
        }
        dropUnderNote(excess);
        if (appending == 0)
            forgetHistory();
        return Drop::Lines;
    }

    // The log forgets its Undo history when the program removes any of its text.
    void forgetHistory() {
        plain_.document()->clearUndoRedoStacks();
        reportCommands_.clear();
        redoLost_ = false;
    }

    // The program's reports stand in the plain editor's history, which a plain editor keeping
    // them out of its Undo would not hold: each is one step there, of commands from after
    // `first` to `last`, counted from the history's start. Undo takes the reports on top off
    // before the user's step is taken back and appends them again after it (undoPastReports);
    // the plain editor's Undo is offered where a step that is no report's is left.
    bool canUndo(bool redo) const {
        const QTextDocument& document = *plain_.document();
        if (redo)
            return document.isRedoAvailable() || redoLost_;
        int reports = 0;
        for (const ReportCommands& report : reportCommands_)
            reports += report.last - report.first;
        return document.availableUndoSteps() > reports;
    }

    // Whether the reports appended since the user's last step stand on top of the plain editor's
    // history, and where the first of them starts.
    std::optional<qsizetype> reportsOnTop() const {
        std::optional<qsizetype> start;
        int top = plain_.document()->availableUndoSteps();
        for (auto report = reportCommands_.rbegin();
             report != reportCommands_.rend() && report->last == top; ++report) {
            start = report->at;
            top = report->first;
        }
        return start;
    }

    // A press of Undo in the plain editor, past the reports appended since the step it takes
    // back: where there is a step of the user's to take back, the reports are taken off its
    // history first and appended again after the press as they were, the user's caret and
    // selection kept where the press left them; the plain editor's Redo then has nothing, where
    // the log's has the step (redoLost_). A key with nothing of the user's to take back does
    // nothing; the menu then offers no Undo. Returns whether the reports were taken off.
    bool undoPastReports(bool key, const std::function<void()>& press) {
        QTextDocument& document = *plain_.document();
        if (!reportsOnTop() || !canUndo(false)) {
            if (!reportsOnTop() || !key)
                press();
            return false;
        }
        const bool hadRedo = document.isRedoAvailable() || redoLost_;
        // Assistive technology hears the press alone, which the log's Undo tells.
        std::vector<QString> takenOff;
        std::optional<Hearing::Deaf> deaf(std::in_place);
        while (reportsOnTop()) {
            document.undo();
            takenOff.insert(takenOff.begin(), reportCommands_.back().text);
            reportCommands_.pop_back();
        }
        const int steps = document.availableUndoSteps();
        deaf.reset();
        press();
        deaf.emplace();
        const bool undone = document.availableUndoSteps() != steps;
        const QTextCursor pressed = plain_.textCursor();
        const int anchor = pressed.anchor(), caret = pressed.position();
        for (const QString& report : takenOff)
            append(report);
        // Set again once the reports are back, the caret measures the column Up and Down keep in
        // its rows as they then stand, as Qt's Undo measures it where the caret goes.
        QTextCursor kept(&document);
        kept.setPosition(anchor);
        kept.setPosition(caret, QTextCursor::KeepAnchor);
        plain_.setTextCursor(kept);
        redoLost_ = hadRedo || undone;
        return true;
    }

private:
    // Appends a report at the plain editor's end as a step of its own (reportCommands_). Qt's
    // document joins no edit to a step made before it last counted as unmodified: typing just
    // after the report starts a step, as it would after the user's step before the report.
    void append(const QString& report) {
        if (report.isEmpty())
            return;
        QTextDocument& document = *plain_.document();
        const int commands = document.availableUndoSteps();
        QTextCursor end(&document);
        end.movePosition(QTextCursor::End);
        const qsizetype at = end.position();
        end.beginEditBlock();
        end.insertText(report);
        end.endEditBlock();
        document.setModified(false);
        reportCommands_.push_back({commands, document.availableUndoSteps(), at, report});
    }

    // Where the first line to start at or after a position starts, or -1 if none does.
    static qsizetype firstLineFrom(const QString& text, qsizetype position) {
        if (position <= 0)
            return 0;
        const qsizetype newline = text.indexOf(u'\n', position - 1);
        return newline < 0 ? -1 : newline + 1;
    }

    // The first line kept is the first to start at or after `excess` characters; a line longer
    // than the whole log loses its start, never half a character.
    void dropUnderNote(qsizetype excess) {
        const QString text = rawText(*plain_.document());
        qsizetype cut = std::clamp<qsizetype>(excess, 0, text.size());
        if (const qsizetype lineStart = firstLineFrom(text, cut); lineStart >= 0)
            cut = lineStart;
        else if (cut < text.size() && text[cut].isLowSurrogate())
            ++cut;
        // The column Up and Down keep, where the start of the caret's line went, is taken again
        // where the caret then stands, as the log takes it.
        const bool caretLineCut = plain_.textCursor().block().position() < cut;
        QTextCursor edit(plain_.document());
        edit.setPosition(int(cut), QTextCursor::KeepAnchor);
        edit.removeSelectedText();
        edit.insertText(kDropNote);
        if (caretLineCut) {
            QTextCursor caret = plain_.textCursor();
            caret.setVerticalMovementX(-1);
            plain_.setTextCursor(caret);
        }
    }

    QPlainTextEdit& plain_;
    qsizetype capacity_ = kLogCapacity;
    struct ReportCommands {
        int first, last;
        qsizetype at; // where the report starts
        QString text;
    };
    std::vector<ReportCommands> reportCommands_;
    bool redoLost_ = false;
};

} // namespace log_differential
