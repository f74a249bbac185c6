#pragma once

#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QTextBlock;
class QTextCursor;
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
// breaks are: it makes every change of the document (and takes back, or takes in, any it did not
// make), turns the log's positions into the document's and back, and reads the log's text and
// lines. It keeps the breaks as log positions, so their count is the document's blocks less the
// log's lines by construction, and a log position is found in time that grows with the logarithm
// of the breaks. A line's pieces always keep the rules of LongLines.h, whatever edits made it.
// Inside a run without blanks the rules leave a cut free, and one inserted character would move
// every later cut of the run were each piece as long as it may be: an edit keeps every break that
// still keeps the rules, and cuts anew only the pieces about it. A new cut falls at or after the
// edit wherever the rules allow one there, so that the rows above the edit, and the view that shows
// them, stay as a plain editor leaves them. Its pieces so depend on the edits
// that made a line, so an edit tells which breaks it moved, for Undo and Redo to put them back:
// taking an edit back gives back the rows it had.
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

    // The breaks in a stretch of the log, from `from` to `to`, both in; ascending.
    struct Breaks {
        qsizetype from = 0, to = -1;
        std::vector<qsizetype> at;
    };
    // The breaks an edit moved: those in a stretch before it and in the same stretch after it.
    // Before the stretch the breaks stayed where they were; after it they moved with the text.
    struct BreakChange {
        Breaks before, after;
    };

    // Replaces the log's characters from `from` to `to` by text, its long lines cut into pieces,
    // as one change of the document; returns how many characters of the log it inserted (a CR LF
    // becomes one line break, as the document takes it). At a break the text goes in at the start
    // of the piece after it, where the caret shows. The lines the text brings whole are cut as
    // they go in; the pieces of the first and the last line it touches are cut again from the
    // first whose cut it may move, only until a break still keeping the rules stands past the
    // change, so that an edit costs a few pieces' work whatever its lines' length. cursorsStay:
    // the text goes in after the cursors at `from`, as Qt's Undo puts back what was removed from a
    // caret at its start. breaks: the breaks to stand in their stretch once the text is in, in
    // place of cutting again, as Undo and Redo put back those an edit moved.
    qsizetype replace(qsizetype from, qsizetype to, const StyledText& text,
                      bool cursorsStay = false, const Breaks* breaks = nullptr);
    // The breaks the last replace() moved.
    const BreakChange& lastBreakChange() const { return moved_; }
    // Two edits as one, the second made right after the first, where the first's stretch after it
    // and the second's before it meet, as they do for characters typed or deleted side by side.
    static BreakChange followedBy(const BreakChange& first, const BreakChange& second);
    void clear();
    // Removes the log's characters before a position, as the program drops its oldest lines.
    // Where at least as many go as stay, the document is made afresh from what stays, its pieces
    // as they were (see clear()), and every cursor of the document goes to its start; returns
    // whether it was.
    bool removeStart(qsizetype to);

    // A change of the document made elsewhere than here (Qt's editor writing into it by itself,
    // on a road the log does not take) would move the log's text and its breaks behind the log's
    // back. Told of each change as the document reports it (QTextDocument::contentsChange), the
    // log follows one that the document's history cannot take back (Qt writes so with its history
    // off, as setPlainText() and clear() do): the breaks within it go, its block breaks are line
    // breaks of the log, and it returns the change in the log's positions, for the log to take it
    // in as its own. A change of styles or layout alone changes no character and is left be.
    struct Change {
        qsizetype at, removed, added;
    };
    std::optional<Change> takeIn(int position, int removed, int added);
    // Once the document has told its layout of a change: takes back a change its history holds,
    // and cuts into pieces what takeIn took in. Returns whether it took one back.
    bool refuseForeignChange();
    // How many changes of the document the log did not make, taken back or taken in.
    qsizetype foreignChanges() const { return foreign_; }

    // Told of each change of the log's text once it is made, in the log's positions: `removed`
    // characters at `at` gave way to `added`, with cursorsStay as replace() took it.
    using Listener =
        std::function<void(qsizetype at, qsizetype removed, qsizetype added, bool cursorsStay)>;
    void setListener(Listener listener) { listener_ = std::move(listener); }

private:
    class OwnChange;

    template <typename OnText, typename OnNewline>
    void walk(qsizetype from, qsizetype to, OnText onText, OnNewline onNewline) const;
    // The document position of the block break that stands at breaks_[index].
    int separatorAt(std::size_t index) const;
    std::size_t breaksBefore(qsizetype logPosition) const;
    std::size_t separatorsBefore(int documentPosition) const;
    // Whether the separator before a block is a break between pieces.
    bool brokenBefore(const QTextBlock& block) const;
    // The start of a piece, and whether it starts its line.
    struct PieceStart {
        qsizetype at;
        bool lineStart;
    };
    PieceStart pieceHolding(qsizetype position) const;
    // The first piece whose cut a change at `from` may move: the one that holds `from`, or one
    // before it in its line whose longest reach gets there.
    PieceStart recutStart(qsizetype from) const;
    // Inserts text at the cursor, which stands at log position `from`, cutting its long lines as
    // they go in; returns the breaks made.
    std::vector<qsizetype> insertCut(QTextCursor& at, qsizetype from, const StyledText& text);
    // Whether the lines a change brings whole stand cut as they came in, or as Qt wrote them.
    enum class Inside { Cut, Whole };
    // Cuts the pieces of the lines a change from `from` to `end` touched as their text asks, from
    // `start` (recutStart(from)) on; returns the last position where it may have moved a break.
    qsizetype recut(PieceStart start, qsizetype from, qsizetype end, Inside inside);
    void putBack(const Breaks& breaks);
    void removeBreaks(qsizetype from, qsizetype to);
    void removeBreak(std::size_t index);
    void addBreak(qsizetype at);

    QTextDocument& document_;
    std::vector<qsizetype> breaks_; // in log positions, ascending
    BreakChange moved_;             // by the last replace()
    int count_;                     // the document's characters, as last told
    bool own_ = false;              // the change under way is the log's own
    std::optional<std::pair<qsizetype, qsizetype>> toRecut_; // what takeIn took in
    qsizetype foreign_ = 0;
    Listener listener_;
};
