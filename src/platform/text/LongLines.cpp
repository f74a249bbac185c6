#include "platform/text/LongLines.h"

#include <algorithm>

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

} // namespace

bool endsLine(QChar c) { return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator; }

QList<qsizetype> longLineCuts(QStringView text, QStringView pieceSoFar) {
    QList<qsizetype> cuts;
    if (text.isEmpty())
        return cuts;
    // Positions below 0 reach back into the piece so far.
    const auto before = [&](qsizetype at) {
        return at > 0 ? text[at - 1] : pieceSoFar[pieceSoFar.size() + at - 1];
    };
    qsizetype pieceStart = -pieceSoFar.size(); // where the current piece starts
    while (pieceStart < text.size()) {
        const auto start = text.begin() + std::max<qsizetype>(pieceStart, 0);
        const qsizetype lineEnd = std::find_if(start, text.end(), endsLine) - text.begin();
        while (lineEnd - pieceStart > kLongestPiece) {
            const qsizetype longest = pieceStart + kLongestPiece;
            // The last blank that leaves a piece no shorter than the shortest; the text already in
            // the document cannot be cut, so no cut falls before the text's start.
            qsizetype cut = longest;
            const qsizetype earliest = std::max<qsizetype>(pieceStart + kShortestPiece, 0);
            while (cut >= earliest && !isBlank(before(cut)))
                --cut;
            if (cut < earliest) {
                cut = std::max<qsizetype>(longest, 0);
                if (cut > 0 && text[cut].isLowSurrogate() && text[cut - 1].isHighSurrogate())
                    --cut;
            }
            cuts.append(cut);
            pieceStart = cut;
        }
        pieceStart = lineEnd + 1;
    }
    return cuts;
}
