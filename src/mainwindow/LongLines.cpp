/*
 * Finds where a text's lines are cut into pieces of at most kLongestPiece characters. `started`
 * counts the characters of the current line that come before text, so with started = 3 the first
 * cut comes 3 characters sooner.
 */
#include "mainwindow/LongLines.h"

#include <algorithm>

QList<qsizetype> longLineCuts(QStringView text, qsizetype started) {
    QList<qsizetype> cuts;
    if (text.isEmpty())
        return cuts;
    // Where the current piece starts: before text when text continues it.
    qsizetype pieceStart = -started;
    while (pieceStart < text.size()) {
        const qsizetype newline = text.indexOf(u'\n', std::max<qsizetype>(pieceStart, 0));
        const qsizetype lineEnd = newline < 0 ? text.size() : newline;
        while (lineEnd - pieceStart > kLongestPiece) {
            qsizetype cut = std::max<qsizetype>(pieceStart + kLongestPiece, 0);
            // A cut never splits a surrogate pair: it moves back one so that the whole pair begins
            // the next piece.
            if (cut > 0 && text[cut].isLowSurrogate() && text[cut - 1].isHighSurrogate())
                --cut;
            cuts.append(cut);
            pieceStart = cut;
        }
        pieceStart = lineEnd + 1;
    }
    return cuts;
}
