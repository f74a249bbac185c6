#pragma once

// What the Info log and the plain editor beside it must agree on after each action of the judge
// (InfoLogDifferential.h), read from either document, and how one state differs from the other,
// told with the text about the first difference.

#include "infolog/InfoLog.h"
#include "support/InfoLogActions.h"
#include "support/InfoLogEvents.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace log_differential {

// The text as the document holds it, a line separator (Shift+Return) kept as itself: a plain
// editor's toPlainText makes it a newline.
inline QString rawText(const QTextDocument& document) {
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        text += (block == document.begin() ? QString() : QStringLiteral("\n")) + block.text();
    return text;
}

// What an input method composes, wherever the document shows it: Qt's editor leaves it in the
// block it was composed in when the caret leaves that block by a change of the text.
inline QString shownComposition(const QTextDocument& document) {
    QString shown;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        shown += block.layout()->preeditAreaText();
    return shown;
}

// What an assistive tool read through the accessible interface, each read named.
using Reads = std::vector<std::pair<std::string, QString>>;

// What the two editors must agree on.
struct State {
    QString text;
    qsizetype caret = 0, anchor = 0, length = 0;
    QString clipboard, selection;
    // The changes the log took back or in as ones it did not make; the plain editor's is how many
    // the judge allows: those the log counted as Qt's editor's slots wrote behind its back.
    qsizetype refused = 0;
    std::string menu{}; // the context menu's entries, where one was chosen
    QString composed{}; // what an input method composes, as the editor shows it
    Reads reads{};
    Told told{};
};

// X11's selection, where the platform has one.
inline QString selectionText() {
    const QClipboard* board = QApplication::clipboard();
    return board->supportsSelection() ? board->text(QClipboard::Selection) : QString();
}

// The log's state, as the editor that shows it holds it.
inline State logState(const InfoLogArea& log, const QPlainTextEdit& logView) {
    return {.text = log.logText(),
            .caret = log.caret(),
            .anchor = log.anchor(),
            .length = log.logLength(),
            .clipboard = QApplication::clipboard()->text(),
            .selection = selectionText(),
            .refused = log.refusedChanges(),
            .composed = shownComposition(*logView.document())};
}

// The plain editor's state, with how many changes the log is allowed to have taken back.
inline State plainState(const QPlainTextEdit& plain, qsizetype refusalsAllowed) {
    const QString text = rawText(*plain.document());
    const QTextCursor caret = plain.textCursor();
    return {.text = text,
            .caret = caret.position(),
            .anchor = caret.anchor(),
            .length = text.size(),
            .clipboard = QApplication::clipboard()->text(),
            .selection = selectionText(),
            .refused = refusalsAllowed,
            .composed = shownComposition(*plain.document())};
}

// The text around a position, the position marked with "|".
inline std::string around(const QString& text, qsizetype at) {
    const qsizetype from = std::clamp<qsizetype>(at - 30, 0, text.size());
    const QString before = text.mid(from, std::min(at, text.size()) - from);
    const QString after = text.mid(std::min(at, text.size()), 30);
    const std::string left = quoted(before), right = quoted(after);
    return left.substr(0, left.size() - 1) + '|' + right.substr(1);
}

inline std::string firstDifference(const QString& log, const QString& plain) {
    qsizetype at = 0;
    while (at < log.size() && at < plain.size() && log[at] == plain[at])
        ++at;
    std::ostringstream out;
    out << "first differs at " << at << " of " << log.size() << " (log) and " << plain.size()
        << " (plain)\n    log:   " << around(log, at) << "\n    plain: " << around(plain, at);
    return out.str();
}

// How the log's state differs from the plain editor's; empty when it does not. With carets false,
// the caret and the anchor are left out, and so is what assistive technology is told of them.
inline std::string difference(const State& log, const State& plain, bool carets = true) {
    std::ostringstream out;
    if (log.text != plain.text)
        out << "\n  text " << firstDifference(log.text, plain.text);
    if (carets && (log.caret != plain.caret || log.anchor != plain.anchor))
        out << "\n  caret, anchor: log " << log.caret << ", " << log.anchor << "; plain "
            << plain.caret << ", " << plain.anchor
            << "\n    log caret:   " << around(log.text, log.caret)
            << "\n    plain caret: " << around(plain.text, plain.caret);
    if (log.length != log.text.size())
        out << "\n  logLength() " << log.length << ", the text's length " << log.text.size();
    if (log.clipboard != plain.clipboard)
        out << "\n  clipboard " << firstDifference(log.clipboard, plain.clipboard);
    if (log.selection != plain.selection)
        out << "\n  X11 selection " << firstDifference(log.selection, plain.selection);
    if (log.refused != plain.refused)
        out << "\n  the log took back " << log.refused << " changes it did not make, not "
            << plain.refused;
    if (log.menu != plain.menu)
        out << "\n  context menu: log " << log.menu << "; plain " << plain.menu;
    if (log.composed != plain.composed)
        out << "\n  composing: log \"" << log.composed.toStdString() << "\"; plain \""
            << plain.composed.toStdString() << '"';
    writeToldDifference(out, log.told, plain.told, carets);
    for (std::size_t i = 0; i < log.reads.size() && i < plain.reads.size(); ++i) {
        if (log.reads[i] != plain.reads[i]) {
            out << "\n  accessible " << log.reads[i].first << ": "
                << firstDifference(log.reads[i].second, plain.reads[i].second);
            break;
        }
    }
    return out.str();
}

} // namespace log_differential
