#pragma once

// The rules the Info log's pieces keep, checked from outside: written from the rules, not from the
// log's own code. A line longer than a piece stands in the log's document as several blocks, and
// the rows they show must be what the line's text alone asks.

#include "infolog/InfoLog.h"
#include "platform/text/LongLines.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <string>

namespace log_pieces {

inline bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// What is wrong with one line's pieces, or nothing.
inline std::string lineFault(const QStringList& pieces) {
    const QString line = pieces.join(QString());
    qsizetype start = 0;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString& piece = pieces[i];
        const qsizetype end = start + piece.size();
        const std::string which = "piece " + std::to_string(i) + " of a line of " +
                                  std::to_string(line.size()) + " characters, at " +
                                  std::to_string(start) + ", ";
        if (piece.size() > kLongestPiece)
            return which + "holds " + std::to_string(piece.size()) + " characters";
        if (piece.isEmpty() && pieces.size() > 1)
            return which + "is empty";
        if (i + 1 == pieces.size())
            break;
        if (piece.size() < kLongestPiece / 2)
            return which + "holds " + std::to_string(piece.size()) + ", short of half the longest";
        if (line[end].isLowSurrogate() && line[end - 1].isHighSurrogate())
            return which + "ends between the halves of a character";
        // Cut just after a blank, or inside a run without one from half a piece to its reach.
        const qsizetype half = start + kLongestPiece / 2;
        const qsizetype reach = std::min(start + kLongestPiece, line.size());
        if (!isBlank(line[end - 1]) &&
            std::any_of(line.begin() + half - 1, line.begin() + reach, isBlank))
            return which + "ends inside a word, with a blank in reach after half a piece";
        start = end;
    }
    return {};
}

// The first rule the log's pieces break, or nothing: the document's blocks are the log's lines,
// each as one or more pieces, and each line's pieces keep the rules above.
inline std::string pieceFault(const InfoLogArea& log) {
    const QTextDocument& document = *log.findChild<QPlainTextEdit*>()->document();
    const QStringList lines = log.logText().split(u'\n');
    QTextBlock block = document.begin();
    for (qsizetype number = 0; number < lines.size(); ++number) {
        const QString& line = lines[number];
        QStringList pieces;
        qsizetype held = 0;
        do {
            if (!block.isValid())
                return "the document ends before line " + std::to_string(number);
            pieces.append(block.text());
            held += block.text().size();
            block = block.next();
        } while (held < line.size());
        if (pieces.join(QString()) != line)
            return "the blocks from line " + std::to_string(number) + " on are not its text";
        if (const std::string fault = lineFault(pieces); !fault.empty())
            return "line " + std::to_string(number) + ": " + fault;
    }
    if (block.isValid())
        return "the document holds blocks after the log's last line";
    return {};
}

} // namespace log_pieces
