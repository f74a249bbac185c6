#pragma once

#include <QList>
#include <QStringView>

// Qt lays a line of text out whole, in time and memory that grow with its length, and faster than
// that where it wraps at words. The Info log, on the screen and on paper, therefore shows a line
// longer than this as pieces of at most this many characters, each below the one before.
constexpr qsizetype kLongestPiece = 10'000;
// No piece but a line's last is shorter than this, so that a word or two never stand alone on a
// row of their own inside a line.
constexpr qsizetype kShortestPiece = kLongestPiece / 2;

// Whether a character ends a line where a text document takes it in: LF, CR (CR LF is one end)
// and U+2029 each end a block.
bool endsLine(QChar c);

// Where text must be cut so that no piece of its lines is longer than kLongestPiece; its first line
// continues a piece that holds pieceSoFar already. A line ends wherever a text document ends a
// block: at LF, CR (CR LF is one end) and U+2029. Each piece is as long as it may be: a cut falls
// just after the last blank that leaves a piece of at least kShortestPiece, so that the piece ends
// where the line could wrap anyway; only where no blank does, it falls inside the run of characters
// without a blank, at kLongestPiece, and never between the two halves of a character. Cutting a
// line so from its start makes its pieces a function of its text alone.
QList<qsizetype> longLineCuts(QStringView text, QStringView pieceSoFar = {});
