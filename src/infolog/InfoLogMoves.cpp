#include "infolog/InfoLogMoves.h"

#include "infolog/InfoLogCost.h"
#include "infolog/InfoLogPieces.h"

#include <QTextDocument>
#include <algorithm>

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
    for (qsizetype reach = 64;; reach *= 8) {
        qsizetype from = std::max(lineStart, position - reach);
        qsizetype to = std::min(lineEnd, position + reach);
        QString stretch = log.text(from, to);
        // A stretch cut off inside the line starts and ends on whole characters.
        if (from > lineStart && stretch.front().isLowSurrogate()) {
            stretch.remove(0, 1);
            ++from;
        }
        if (to < lineEnd && stretch.back().isHighSurrogate()) {
            stretch.chop(1);
            --to;
        }
        // A document that is never laid out: Qt's cursor then reads only its text.
        QTextDocument line;
        QTextCursor cursor(&line);
        infolog_cost::counts.scratch += stretch.size();
        cursor.insertText(stretch);
        cursor.setPosition(static_cast<int>(position - from));
        if (!cursor.movePosition(op))
            return -1;
        const qsizetype moved = from + cursor.position();
        if ((moved > from || from == lineStart) && (moved < to || to == lineEnd))
            return moved;
    }
}
