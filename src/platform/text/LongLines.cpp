#include "platform/text/LongLines.h"

#include <algorithm>

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// The ends of a piece that starts at `start`, in a line that goes on past its longest reach, where
// before(at) is the line's character before `at` and no cut may fall before `least`.
template <typename Before> PieceEnds endsFrom(qsizetype start, qsizetype least, Before before) {
    const qsizetype longest = start + kLongestPiece;
    const qsizetype earliest = std::max(start + kShortestPiece, least);
    for (qsizetype cut = longest; cut >= earliest; --cut)
        if (isBlank(before(cut)))
            return {earliest - start, cut - start, true};
    return {earliest - start, std::max(longest, least) - start, false};
}

} // namespace

bool splitsCharacter(QStringView text, qsizetype at) {
    return at > 0 && at < text.size() && text[at].isLowSurrogate() &&
           text[at - 1].isHighSurrogate();
}

bool PieceEnds::allow(QStringView line, qsizetype at) const {
    return at >= earliest && at <= latest &&
           (afterBlank ? isBlank(line[at - 1]) : !splitsCharacter(line, at));
}

qsizetype PieceEnds::firstFrom(QStringView line, qsizetype at) const {
    for (at = std::max(at, earliest); at < latest; ++at)
        if (allow(line, at))
            return at;
    return latest;
}

std::optional<PieceEnds> pieceEnds(QStringView line) {
    if (line.size() <= kLongestPiece)
        return std::nullopt;
    return endsFrom(0, 0, [&](qsizetype at) { return line[at - 1]; });
}

QList<qsizetype> longLineCuts(QStringView text, qsizetype pieceSoFar, QChar lastSoFar) {
    QList<qsizetype> cuts;
    if (text.isEmpty())
        return cuts;
    // No cut falls before the text's start, so of the piece so far only its last character counts.
    const auto before = [&](qsizetype at) { return at > 0 ? text[at - 1] : lastSoFar; };
    qsizetype pieceStart = -pieceSoFar; // where the current piece starts
    while (pieceStart < text.size()) {
        const auto start = text.begin() + std::max<qsizetype>(pieceStart, 0);
        const qsizetype lineEnd =
            std::find_if(start, text.end(), [](QChar c) { return endsLine(c); }) - text.begin();
        while (lineEnd - pieceStart > kLongestPiece) {
            qsizetype cut = pieceStart + endsFrom(pieceStart, 0, before).latest;
            if (splitsCharacter(text, cut))
                --cut;
            cuts.append(cut);
            pieceStart = cut;
        }
        pieceStart = lineEnd + 1;
    }
    return cuts;
}
