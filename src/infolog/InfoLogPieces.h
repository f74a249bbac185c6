#pragma once

#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <algorithm>
#include <functional>
#include <vector>

class QTextDocument;

// A stretch of the log's text with its styles, as runs of one style each.
struct StyledRun {
    QString text;
    QTextCharFormat style;
};
using StyledText = QList<StyledRun>;
qsizetype lengthOf(const StyledText& text);
// Adds text in style at the end, to the last run where it has that style.
void append(StyledText& text, QStringView more, const QTextCharFormat& style);

// The Info log's document holds a line longer than kLongestPiece as pieces, one block each
// (LongLines.h), so that only the pieces in view are ever laid out. The break between two pieces
// is a block break of the document but no character of the log. This class alone knows where the
// breaks are: it makes every change of the document (and takes back any it did not make), turns the
// log's positions into the document's and back, and reads the log's text and lines. It keeps the
// breaks as log positions, so their count is the document's blocks less the log's lines by
// construction, and a log position is found in time that grows with the logarithm of the breaks.
class InfoLogPieces {
public:
    explicit InfoLogPieces(QTextDocument& document);

    qsizetype logLength() const;

    // A log position where a line is broken stands at two places of the document: the end of the
    // piece before the break and the start of the one after it.
    enum class Side { Before, After };
    int documentPosition(qsizetype logPosition, Side side = Side::After) const;
    qsizetype logPosition(int documentPosition) const;
    // Whether the line is broken into pieces at a position.
    bool breaksAt(qsizetype logPosition) const {
        return std::binary_search(breaks_.begin(), breaks_.end(), logPosition);
    }

    QString text(qsizetype from, qsizetype to) const;
    StyledText styledText(qsizetype from, qsizetype to) const;
    // The style of the character at a position, and the style that text typed at a position
    // takes: the character's before it, as in any editor.
    QTextCharFormat styleAt(qsizetype position) const;
    QTextCharFormat styleForTyping(qsizetype position) const;
    // Where the line holding a position starts and ends (before its newline).
    qsizetype lineStart(qsizetype position) const;
    qsizetype lineEnd(qsizetype position) const;
    // The first position at or after `position` where a line starts, or -1 if none does.
    qsizetype nextLineStart(qsizetype position) const;

    // Replaces the log's characters from `from` to `to` by text, its long lines cut into pieces,
    // as one change of the document; returns how many characters of the log it inserted (a CR LF
    // becomes one line break, as the document takes it). cursorsStay: the text goes in after the
    // cursors at `from`, as Qt's Undo puts back what was removed from a caret at its start.
    qsizetype replace(qsizetype from, qsizetype to, const StyledText& text,
                      bool cursorsStay = false);
    void clear();
    // Removes the log's characters before a position, as the program drops its oldest lines.
    // Where at least as many go as stay, the document is made afresh from what stays, its pieces
    // as they were (see clear()), and every cursor of the document goes to its start; returns
    // whether it was.
    bool removeStart(qsizetype to);

    // Takes back a change of the document made elsewhere than here (Qt's editor writing into it
    // by itself, on a road the log does not take), as soon as the document reports a change:
    // such a change would move the log's text and its breaks behind the log's back. Returns
    // whether there was one; counts them.
    bool refuseForeignChange();
    qsizetype refusedChanges() const { return refused_; }

    // Told of each change of the log's text once it is made, in the log's positions: `removed`
    // characters at `at` gave way to `added`, with cursorsStay as replace() took it.
    using Listener =
        std::function<void(qsizetype at, qsizetype removed, qsizetype added, bool cursorsStay)>;
    void setListener(Listener listener) { listener_ = std::move(listener); }

private:
    template <typename OnText, typename OnNewline>
    void walk(qsizetype from, qsizetype to, OnText onText, OnNewline onNewline) const;
    // The document position of the block break that stands at breaks_[index].
    int separatorAt(std::size_t index) const;
    std::size_t breaksBefore(qsizetype logPosition) const;
    std::size_t separatorsBefore(int documentPosition) const;
    // Joins again the pieces about the breaks between two positions that stand at a line's start
    // or end or beside another break, so that no piece is empty.
    void joinEmptyPieces(qsizetype from, qsizetype to);
    // Cuts again the piece holding a position once it grew past the longest (typing into it, or
    // a removal that joined it to the next), so that no block costs more to lay out than a piece.
    void cutLongPiece(qsizetype position);

    QTextDocument& document_;
    std::vector<qsizetype> breaks_; // in log positions, ascending
    qsizetype refused_ = 0;
    Listener listener_;
};
