#pragma once

#include <QString>
#include <QTextBlock>
#include <QtGlobal>

// What the Info log's work costs, in characters: those read back out of its document, by the log
// itself or by Qt where the log asks it for a block's text; those Qt lays out to show the log; and
// those copied into scratch documents (where Qt's own rules are applied to a stretch of a line).
// Every action is to cost a few pieces' work whatever the line's length; the counts let the tests
// hold it to that without timing anything. They only ever grow, on the GUI thread, which alone
// reaches the log; a test reads them before and after an action.
namespace infolog_cost {

struct Counts {
    qsizetype readBack = 0;
    qsizetype laidOut = 0; // the characters of the blocks laid out, each time one is
    qsizetype scratch = 0;
};

inline Counts counts;

// A block's text, as Qt reads it out of the document: counted as read back.
inline QString textOf(const QTextBlock& block) {
    QString text = block.text();
    counts.readBack += text.size();
    return text;
}

} // namespace infolog_cost
