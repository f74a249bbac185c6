#pragma once

// Where the Info log draws its caret, checked from outside: written from the rules, not from the
// log's own code. A caret with nothing selected is drawn where the next character typed shows; at
// a break between pieces, which stands at two places of the document, that is the start of the
// piece after it, where the log puts what is typed there. Where the log's
// rows about the caret are the plain editor's, the same stretches of the line, the caret moves by
// rows as the plain editor's does and is drawn at the same spot of its row.

#include "infolog/InfoLog.h"
#include "platform/text/LongLines.h"
#include "support/InfoLogActions.h"
#include "support/InfoLogExceptions.h"

#include <QPlainTextEdit>
#include <QPoint>
#include <QRect>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

namespace log_caret {

// The log's pieces as the document of the editor that shows it holds them: the breaks between
// pieces, in the log's positions, each a block separator of the document that ends no line of
// the log's text.
class Breaks {
public:
    Breaks(const QTextDocument& document, const QString& text) {
        qsizetype at = 0;
        for (QTextBlock block = document.begin(); block.next().isValid(); block = block.next()) {
            at += block.length() - 1;
            if (at < text.size() && text[at] != u'\n')
                cuts_.append(at);
            else
                ++at;
        }
    }
    Breaks() = default; // the plain editor's document: none

    bool at(qsizetype position) const { return std::ranges::binary_search(cuts_, position); }
    // Whether the line is broken after `from`, up to `to`.
    bool between(qsizetype from, qsizetype to) const {
        const auto first = std::ranges::upper_bound(cuts_, from);
        return first != cuts_.end() && *first <= to;
    }
    // The log's position of a document's position: the breaks before it are no characters.
    qsizetype logPosition(int documentPosition) const {
        qsizetype separators = 0;
        while (separators < cuts_.size() && cuts_[separators] + separators < documentPosition)
            ++separators;
        return documentPosition - separators;
    }
    // The document's position of a log position, at a break the end of the piece before it or
    // the start of the piece after it.
    int documentPosition(qsizetype position, bool after) const {
        const auto before = std::ranges::lower_bound(cuts_, position) - cuts_.begin();
        return int(position + before + (after && at(position) ? 1 : 0));
    }

private:
    QList<qsizetype> cuts_;
};

// A row of an editor as the stretch of the log's positions it shows.
struct Row {
    qsizetype start = 0, end = 0;
    bool operator==(const Row&) const = default;
};

// The row that holds a document's position as a text cursor there is drawn on it
// (QTextLayout::lineForTextPosition); nothing where its block is not laid out.
inline std::optional<Row> rowAt(const QTextDocument& document, const Breaks& breaks, int position) {
    const QTextBlock block = document.findBlock(position);
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    if (!line.isValid())
        return std::nullopt;
    const qsizetype start = breaks.logPosition(block.position() + line.textStart());
    return Row{start, start + line.textLength()};
}

// What a key that moves by rows reads: the caret's row and the rows above and below it (none
// before the first row and after the last), the caret, the anchor and the column Up and Down keep.
struct AboutCaret {
    std::array<std::optional<Row>, 3> rows;
    qsizetype caret = 0, anchor = 0;
    int column = 0;
    bool operator==(const AboutCaret&) const = default;
};

inline AboutCaret aboutCaret(const QPlainTextEdit& view, const Breaks& breaks) {
    const QTextDocument& document = *view.document();
    const QTextCursor cursor = view.textCursor();
    AboutCaret about{.rows = {},
                     .caret = breaks.logPosition(cursor.position()),
                     .anchor = breaks.logPosition(cursor.anchor()),
                     .column = cursor.verticalMovementX()};
    const QTextBlock block = cursor.block();
    const QTextLine line = block.layout()->lineForTextPosition(cursor.positionInBlock());
    if (!line.isValid())
        return about;
    const int start = block.position() + line.textStart();
    const int end = start + line.textLength();
    const Row none{-1, -1};
    about.rows = {
        start > 0 ? rowAt(document, breaks, start - 1) : none, rowAt(document, breaks, start),
        end + 1 < document.characterCount()
            ? rowAt(document, breaks, end == block.position() + block.length() - 1 ? end + 1 : end)
            : none};
    return about;
}

// Whether a key that moves by rows meets the same rows in the log as in the plain editor, from the
// same caret, anchor and column: the rows about the caret are the same stretches of the line. What
// an input method composes takes room on the caret's row, which the stretches do not show: beside
// a break it stands at the start of a piece in the log and inside a row in the plain editor.
inline bool rowsAgreeAboutCaret(const QPlainTextEdit& logView, const QPlainTextEdit& plain,
                                const QString& text) {
    const auto composing = [](const QPlainTextEdit& view) {
        return !view.textCursor().block().layout()->preeditAreaText().isEmpty();
    };
    if (composing(logView) || composing(plain))
        return false;
    const AboutCaret log = aboutCaret(logView, Breaks(*logView.document(), text));
    return std::ranges::all_of(log.rows, [](const auto& row) { return row.has_value(); }) &&
           log == aboutCaret(plain, Breaks());
}

// Where End and Shift+End take the log's caret from where it stands, nothing composed: to the end
// of the log's own row the caret stands on, but before a blank that ends a row the line goes on
// after (a wrapped row, or a piece's last row), as Qt's End stops on a wrapped row
// (QTextCursor::EndOfLine); after a run without blanks, at its end. Nothing where the caret's
// block is not laid out.
inline std::optional<qsizetype> endOfRow(const QPlainTextEdit& logView, const QString& text) {
    const Breaks breaks(*logView.document(), text);
    const std::optional<Row> row =
        rowAt(*logView.document(), breaks, logView.textCursor().position());
    if (!row)
        return std::nullopt;
    // A row that a line separator ends, ends before it, as every row does before a blank that
    // ends it where the line goes on.
    const bool lineGoesOn = row->end < text.size() && text[row->end] != u'\n';
    const bool endsBefore = row->end > row->start && (text[row->end - 1] == QChar::LineSeparator ||
                                                      (lineGoesOn && text[row->end - 1].isSpace()));
    return endsBefore ? row->end - 1 : row->end;
}

// Whether the plain editor draws a character of two UTF-16 units on the caret's row, before the
// caret, as two replacement glyphs: its layout holds a format range that starts or ends between
// the two halves (an input method's empty composition leaves one at the caret, where an emoji
// typed next then falls), and Qt shapes each half alone.
inline bool plainSplitsAPair(const QPlainTextEdit& plain, const Row& row) {
    const QTextBlock block = plain.textCursor().block();
    const QString text = block.text();
    const auto splits = [&](int at) {
        const qsizetype position = block.position() + at;
        return at > 0 && at < text.size() && position > row.start &&
               position < plain.textCursor().position() && text[at - 1].isHighSurrogate() &&
               text[at].isLowSurrogate();
    };
    return std::ranges::any_of(block.layout()->formats(), [&](const QTextLayout::FormatRange& f) {
        return splits(f.start) || splits(f.start + f.length);
    });
}

// What is wrong with where the log draws its caret, nothing selected and nothing composed; empty
// when nothing is. `text` is the log's; the tally counts the carets not compared.
inline std::string caretFault(const InfoLogArea& log, const QPlainTextEdit& logView,
                              const QPlainTextEdit& plain, const QString& text,
                              log_differential::Tally& tally) {
    const QTextCursor cursor = logView.textCursor();
    if (cursor.hasSelection() || !cursor.block().layout()->preeditAreaText().isEmpty())
        return {};
    std::ostringstream out;
    const qsizetype caret = log.caret();
    const Breaks breaks(*logView.document(), text);
    // A character typed at a break shows at the start of the piece after it.
    if (breaks.at(caret)) {
        QTextCursor falls(logView.document());
        falls.setPosition(breaks.documentPosition(caret, true));
        const QRect drawn = logView.cursorRect(), shows = logView.cursorRect(falls);
        if (drawn != shows)
            out << "\n  the caret at " << caret << ", where the line is broken, is drawn at ("
                << drawn.x() << ", " << drawn.y() << "), and a character typed there shows at ("
                << shows.x() << ", " << shows.y() << ")";
    }
    // Where the caret stands alike on the same row of both editors, it is drawn at the same spot,
    // but after a tab on its row or a pair the plain editor splits (kExceptions).
    const QTextCursor plainCursor = plain.textCursor();
    const std::optional<Row> logRow = rowAt(*logView.document(), breaks, cursor.position());
    if (plainCursor.hasSelection() || plainCursor.position() != caret || !logRow ||
        logRow != rowAt(*plain.document(), Breaks(), plainCursor.position()))
        return out.str();
    const QString before = text.mid(logRow->start, caret - logRow->start);
    if (before.contains(u'\t') || plainSplitsAPair(plain, *logRow)) {
        tally.meet(log_differential::Exception::CaretAfterATabOrAnEmoji);
        return out.str();
    }
    // To a pixel: laid out in a piece and in the line whole, the same row's caret may round to
    // neighbouring pixels (AxIns@9995("0Q") on W12295.28: 420 against 421).
    if (std::abs(logView.cursorRect().x() - plain.cursorRect().x()) > 1)
        out << "\n  the caret at " << caret << " is drawn " << logView.cursorRect().x()
            << " from the left of its row, " << logRow->start << " to " << logRow->end
            << ", in the log and " << plain.cursorRect().x() << " in the plain editor";
    return out.str();
}

// Where an editor's view stands: the row at its top, as the stretch of the log's positions it
// shows, and where the caret is drawn in the viewport.
struct View {
    Row top;
    QRect caret;
    int height = 0;     // the viewport's
    int row = 0;        // a row's height
    bool atEnd = false; // scrolled as far down as it goes, where it scrolls
    // The line is broken into pieces below the top row and above the caret, or on its row.
    bool breakAboveCaret = false;

    bool caretShown() const { return caret.top() >= 0 && caret.bottom() < height; }
};

// `text` is the editor's, whose lines the document holds whole or, the log's, in pieces.
inline View viewOf(const QPlainTextEdit& view, const QString& text) {
    const Breaks breaks(*view.document(), text);
    const int row = view.fontMetrics().lineSpacing();
    const QTextCursor top = view.cursorForPosition(QPoint(0, row / 2));
    const Row topRow = rowAt(*view.document(), breaks, top.position()).value_or(Row{-1, -1});
    return {.top = topRow,
            .caret = view.cursorRect(),
            .height = view.viewport()->height(),
            .row = row,
            .atEnd = view.verticalScrollBar()->maximum() > 0 &&
                     view.verticalScrollBar()->value() == view.verticalScrollBar()->maximum(),
            .breakAboveCaret =
                topRow.start >= 0 &&
                breaks.between(topRow.start, breaks.logPosition(view.textCursor().position()))};
}

// The stretch of the text before an edit that the edit changed: between what the two texts share
// at their start and at their end.
struct Stretch {
    qsizetype start, end;
};
inline Stretch changedBetween(const QString& before, const QString& after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before[start] == after[start])
        ++start;
    qsizetype end = 0;
    while (end < shorter - start &&
           before[before.size() - 1 - end] == after[after.size() - 1 - end])
        ++end;
    return {start, before.size() - end};
}

// Where a position of the text before an edit stands in the text after it. A position inside what
// went has none; one where text came in and went none, two: before and after what came.
inline std::array<qsizetype, 2> movedBy(const QString& before, const QString& after,
                                        qsizetype position) {
    const Stretch changed = changedBetween(before, after);
    return {position <= changed.start ? position : -1,
            position >= changed.end ? position + after.size() - before.size() : -1};
}

// What is wrong with how the log's view moved over an action, beside the plain editor's; empty
// when nothing is. Where the plain editor's view holds still (the row at its top starts where it
// did, the edit counted) with its caret in view before and after, and the log showed its caret
// before: the log's caret's row moves on the screen as far as the plain editor's caret row does,
// within a row (the log's rows differ from the plain editor's where it breaks a line), and the
// log's top row still holds the character that began it, unless the log scrolled toward its caret
// just far enough to show it on the view's first or last row. A log whose view stood at its end and
// stands there still followed the end (kExceptions), and is not judged.
inline std::string viewFault(const View& logBefore, const View& logAfter, const View& plainBefore,
                             const View& plainAfter, const QString& textBefore,
                             const QString& textAfter, log_differential::Tally& tally) {
    if (!plainBefore.caretShown() || !plainAfter.caretShown() || !logBefore.caretShown() ||
        plainBefore.top.start < 0 || logBefore.top.start < 0 ||
        !std::ranges::any_of(movedBy(textBefore, textAfter, plainBefore.top.start),
                             [&](qsizetype at) { return at == plainAfter.top.start; }))
        return {};
    if (logBefore.atEnd && logAfter.atEnd) {
        tally.meet(log_differential::Exception::ViewFollowsTheEnd);
        return {};
    }
    // An edit on the log's top row wraps that row anew, as it would the plain editor's
    // (kExceptions).
    if (const Stretch changed = changedBetween(textBefore, textAfter);
        changed.start <= logBefore.top.end && changed.end >= logBefore.top.start &&
        textBefore != textAfter) {
        tally.meet(log_differential::Exception::EditOnTheTopRow);
        return {};
    }
    // Below a break the log's rows are the piece's own, not the plain editor's, and an edit there
    // moves them otherwise (kExceptions).
    if (logBefore.breakAboveCaret) {
        tally.meet(log_differential::Exception::ViewAcrossABreak);
        return {};
    }
    // The log's rows are not the plain editor's where it holds a line in pieces (a piece's last
    // row may end short), so the caret's new place may be out of the log's view alone: the log
    // then scrolls toward it, as far as shows it on the first or the last row (kExceptions).
    const auto topMoved = movedBy(textBefore, textAfter, logBefore.top.start);
    const qsizetype topWas = topMoved[0] >= 0 ? topMoved[0] : topMoved[1];
    if (topWas >= 0 && ((logAfter.caret.top() < logAfter.row && logAfter.top.start < topWas) ||
                        (logAfter.caret.bottom() >= logAfter.height - logAfter.row &&
                         logAfter.top.start > topWas))) {
        tally.meet(log_differential::Exception::LogScrolledToItsCaret);
        return {};
    }
    std::ostringstream out;
    const int logMoved = logAfter.caret.top() - logBefore.caret.top();
    const int plainMoved = plainAfter.caret.top() - plainBefore.caret.top();
    if (std::abs(logMoved - plainMoved) > logAfter.row)
        out << "\n  the plain editor's view holds still and its caret's row moves "
            << double(plainMoved) / plainAfter.row << " rows, the log's caret's row "
            << double(logMoved) / logAfter.row << " rows (" << logBefore.caret.top() << " to "
            << logAfter.caret.top() << ")";
    const bool holds =
        std::ranges::any_of(movedBy(textBefore, textAfter, logBefore.top.start), [&](qsizetype at) {
            return at >= 0 && logAfter.top.start <= at &&
                   (at < logAfter.top.end || at == logAfter.top.start);
        });
    if (!holds)
        out << "\n  the plain editor's view holds still, and the log's top row, "
            << logBefore.top.start << " to " << logBefore.top.end << ", is " << logAfter.top.start
            << " to " << logAfter.top.end
            << " after it: " << log_differential::quoted(textAfter.mid(logAfter.top.start, 40));
    return out.str();
}

} // namespace log_caret
