#include "infolog/InfoLogMoves.h"

#include "infolog/InfoLogCost.h"
#include "infolog/InfoLogPieces.h"
#include "platform/text/LongLines.h"

#include <QTextDocument>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

WordClass wordClass(QChar c) {
    if (c.isLetterOrNumber() || c == u'_')
        return WordClass::Word;
    if (c.isSpace())
        return WordClass::Blank;
    // ASCII's printable characters past the blank, neither letters nor digits.
    return c.unicode() > u' ' && c.unicode() < 0x7F ? WordClass::Separator : WordClass::Word;
}

namespace {

// Of a run of one word class longer than twice this, Qt's cursor is given only this many
// characters at either end: to its moves by words the run is then as it is whole.
constexpr qsizetype kRunEnds = 8;

// The middle of a long run, from its first position to its last, which Qt's cursor is not given.
using Gap = std::pair<qsizetype, qsizetype>;

// Where the stretch of the line given to Qt's cursor for a move by words ends on the side the
// move goes, from `at` towards `limit` (either way): at the end of the first run of one word class
// that brings it to `count` characters, each run longer than 2 × kRunEnds counting as that many,
// its middle going to `gaps`; or at the limit. The move passes at most two runs, so it ends inside.
// The line is read a piece's worth at a time, as far as the runs go.
qsizetype farEnd(const InfoLogPieces& log, qsizetype at, qsizetype limit, qsizetype count,
                 std::vector<Gap>& gaps) {
    const qsizetype step = limit < at ? -1 : 1;
    qsizetype position = at; // how far the line is read: the next character is the one beyond
    qsizetype runStart = at;
    std::optional<WordClass> runClass;
    qsizetype given = 0;
    // Ends the run that reaches the position; tells whether the stretch now holds enough.
    const auto endRun = [&] {
        const qsizetype length = std::abs(position - runStart);
        if (length > 2 * kRunEnds) {
            gaps.emplace_back(std::min(runStart, position) + kRunEnds,
                              std::max(runStart, position) - kRunEnds);
            given += 2 * kRunEnds;
        } else {
            given += length;
        }
        return given >= count;
    };
    while (position != limit) {
        const qsizetype end = step > 0 ? std::min(limit, position + kLongestPiece)
                                       : std::max(limit, position - kLongestPiece);
        const QString chunk = log.text(std::min(position, end), std::max(position, end));
        for (qsizetype i = 0; i < chunk.size(); ++i) {
            const WordClass type = wordClass(chunk[step > 0 ? i : chunk.size() - 1 - i]);
            if (type != runClass) {
                if (runClass && endRun())
                    return position;
                runStart = position;
                runClass = type;
            }
            position += step;
        }
    }
    endRun();
    return position;
}

} // namespace

qsizetype movedInLog(const InfoLogPieces& log, qsizetype position, QTextCursor::MoveOperation op) {
    const qsizetype lineStart = log.lineStart(position);
    const qsizetype lineEnd = log.lineEnd(position);
    // Across a line break, as Qt's cursor goes from one block's end to the next block's start.
    const bool forward = op == QTextCursor::NextCharacter || op == QTextCursor::NextWord;
    const bool backward = op == QTextCursor::PreviousCharacter || op == QTextCursor::PreviousWord;
    if (forward && position == lineEnd)
        return std::min(position + 1, log.logLength());
    if (backward && position == lineStart)
        return std::max<qsizetype>(position - 1, 0);
    const bool byWords = op != QTextCursor::NextCharacter && op != QTextCursor::PreviousCharacter;
    const bool ahead = forward || op == QTextCursor::EndOfWord;
    for (qsizetype reach = 64;; reach *= 8) {
        // A move by words is read through the runs it passes; the other side, and a move by
        // characters, only as far as the reach.
        std::vector<Gap> gaps;
        const auto side = [&](qsizetype limit, bool moveGoes) {
            if (byWords && moveGoes)
                return farEnd(log, position, limit, reach, gaps);
            return limit < position ? std::max(limit, position - reach)
                                    : std::min(limit, position + reach);
        };
        qsizetype from = side(lineStart, !ahead);
        qsizetype to = side(lineEnd, ahead);
        std::sort(gaps.begin(), gaps.end());
        QString stretch;
        qsizetype next = from;
        for (const auto& [first, last] : gaps) {
            stretch += log.text(next, first);
            next = last;
        }
        stretch += log.text(next, to);
        // A stretch cut off inside the line starts and ends on whole characters.
        if (from > lineStart && stretch.front().isLowSurrogate()) {
            stretch.remove(0, 1);
            ++from;
        }
        if (to < lineEnd && stretch.back().isHighSurrogate()) {
            stretch.chop(1);
            --to;
        }
        // The log's positions in the stretch and back; the two ends of a gap stand at one place
        // of the stretch, where no move by words stops.
        const auto inStretch = [&](qsizetype at) {
            qsizetype left = 0;
            for (const auto& [first, last] : gaps)
                left += last <= at ? last - first : 0;
            return at - from - left;
        };
        const auto inLog = [&](qsizetype at) {
            at += from;
            for (const auto& [first, last] : gaps)
                at += first <= at ? last - first : 0;
            return at;
        };
        // A document that is never laid out: Qt's cursor then reads only its text.
        QTextDocument line;
        QTextCursor cursor(&line);
        infolog_cost::counts.scratch += stretch.size();
        cursor.insertText(stretch);
        cursor.setPosition(static_cast<int>(inStretch(position)));
        if (!cursor.movePosition(op))
            return -1;
        const qsizetype moved = inLog(cursor.position());
        if ((moved > from || from == lineStart) && (moved < to || to == lineEnd))
            return moved;
    }
}
