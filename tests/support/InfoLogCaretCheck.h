#pragma once

// Where the Info log draws its caret, checked from outside: written from the rules, not from the
// log's own code. A caret with nothing selected is drawn where the next character typed shows; at
// a break between pieces, which stands at two places of the document, that is the start of the
// piece after it, where the log puts what is typed there. Where the log's
// rows about the caret are the plain editor's, the same stretches of the line, the caret moves by
// rows as the plain editor's does and is drawn at the same spot of its row.

#include "infolog/InfoLog.h"
#include "platform/text/LongLines.h"
#include "support/InfoLogExceptions.h"

#include <QPlainTextEdit>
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
    // but after a tab on its row (kExceptions).
    const QTextCursor plainCursor = plain.textCursor();
    const std::optional<Row> logRow = rowAt(*logView.document(), breaks, cursor.position());
    if (plainCursor.hasSelection() || plainCursor.position() != caret || !logRow ||
        logRow != rowAt(*plain.document(), Breaks(), plainCursor.position()))
        return out.str();
    const QString before = text.mid(logRow->start, caret - logRow->start);
    if (before.contains(u'\t') ||
        std::ranges::any_of(before, [](QChar c) { return c.isHighSurrogate(); })) {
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

} // namespace log_caret
