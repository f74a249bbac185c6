#pragma once

#include <QList>
#include <QStringView>

// Qt lays a line of text out whole, in time and memory that grow with its length, and faster than
// that where it wraps at words. The Info log, on the screen and on paper, therefore shows a line
// longer than this as pieces of at most this many characters, each below the one before.
constexpr qsizetype kLongestPiece = 10'000;

// Where text must be cut so that no piece of its lines is longer than kLongestPiece; its first line
// continues a piece that holds pieceSoFar already. A cut falls just after a blank, so that the
// piece ends where the line could wrap anyway; only a run of more than kLongestPiece characters
// without a blank is cut inside it, and never between the two halves of a character.
QList<qsizetype> longLineCuts(QStringView text, QStringView pieceSoFar = {});
