#include "platform/text/LongLines.h"

#include <algorithm>
#include <array>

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

// Where the lines of a text end, found by Qt's own searches for each character that ends a line
// rather than by testing every character, since a stored log brings millions of them: forward,
// vectorised, to tell whether one comes within a piece's reach, then back from the reach to the
// last. Each character's next place is kept until the search passes it, so that one that never
// comes is looked for once.
class LineEnds {
public:
    explicit LineEnds(QStringView text) : text_(text) {}

    // The last line end from `from` to `to`, both included, or -1.
    qsizetype lastIn(qsizetype from, qsizetype to) {
        qsizetype last = -1;
        for (std::size_t i = 0; i < kEnds.size(); ++i) {
            if (next_[i] < from) {
                next_[i] = text_.indexOf(kEnds[i], from);
                if (next_[i] < 0)
                    next_[i] = text_.size();
            }
            if (next_[i] <= to)
                last = std::max(last, text_.lastIndexOf(kEnds[i], to));
        }
        return last;
    }

private:
    static constexpr std::array<QChar, 3> kEnds{u'\n', u'\r', QChar::ParagraphSeparator};
    QStringView text_;
    std::array<qsizetype, 3> next_{-1, -1, -1}; // each end's next place, where it was looked for
};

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
    LineEnds lineEnds(text);
    // Where the current piece starts: only one with more than a piece's length after it may need a
    // cut, so a short text, such as a line of a stored log, is not searched at all.
    qsizetype pieceStart = -pieceSoFar;
    while (text.size() - pieceStart > kLongestPiece) {
        // The lines that end within the piece's reach fit a piece each: go on after the last.
        const qsizetype reach = pieceStart + kLongestPiece;
        if (const qsizetype end = lineEnds.lastIn(std::max<qsizetype>(pieceStart, 0), reach);
            end >= 0) {
            pieceStart = end + 1;
            continue;
        }
        qsizetype cut = pieceStart + endsFrom(pieceStart, 0, before).latest;
        if (splitsCharacter(text, cut))
            --cut;
        cuts.append(cut);
        pieceStart = cut;
    }
    return cuts;
}
