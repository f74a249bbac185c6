#pragma once

#include <QList>
#include <QStringView>
#include <optional>

// Qt lays a line of text out whole, in time and memory that grow with its length, and faster than
// that where it wraps at words. The Info log, on the screen and on paper, therefore shows a line
// longer than this as pieces of at most this many characters, each below the one before.
constexpr qsizetype kLongestPiece = 10'000;
// No piece but a line's last is shorter than this, so that a word or two never stand alone on a
// row of their own inside a line.
constexpr qsizetype kShortestPiece = kLongestPiece / 2;

// Whether a character ends a line where a text document takes it in: LF, CR (CR LF is one end)
// and U+2029 each end a block.
inline bool endsLine(QChar c) { return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator; }

// Where a piece may end: just after a blank that leaves a piece of at least kShortestPiece, so that
// the piece ends where the line could wrap anyway; only where no blank does, anywhere inside the
// run of characters without a blank from there to kLongestPiece, never between the two halves of a
// character.
struct PieceEnds {
    qsizetype earliest, latest; // the latest is the one after the last blank, if any
    bool afterBlank;
    // Whether the piece may end `at` characters from its start.
    bool allow(QStringView line, qsizetype at) const;
    // The first end at or after `at` the piece may take, or the latest.
    qsizetype firstFrom(QStringView line, qsizetype at) const;
};
// Where the piece at the start of `line` may end; `line` is the line's text from there, at least
// kLongestPiece + 1 characters of it where it goes on that far. Nothing where the rest of the line
// fits one piece: that is the line's last.
std::optional<PieceEnds> pieceEnds(QStringView line);
// Whether a cut `at` characters into text falls between the two halves of a character.
bool splitsCharacter(QStringView text, qsizetype at);

// Where text must be cut so that no piece of its lines is longer than kLongestPiece; its first line
// continues a piece that holds pieceSoFar characters already, the last of them lastSoFar. A line
// ends wherever a text document ends a block. Each piece is as long as it may be (the latest of its
// PieceEnds), and no cut falls before the text's start, which the document holds already. Cutting
// a line so from its start makes pieces that keep the rules whatever text follows them in the
// line.
QList<qsizetype> longLineCuts(QStringView text, qsizetype pieceSoFar = 0, QChar lastSoFar = {});
