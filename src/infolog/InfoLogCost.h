#pragma once

#include <QtGlobal>

// What the Info log's work costs, in characters: those read back out of its document and those
// copied into scratch documents (where Qt's own rules are applied to a stretch of a line). Every
// action is to cost a few pieces' work whatever the line's length; the counts let the tests hold
// it to that without timing anything. They only ever grow, on the GUI thread, which alone
// reaches the log; a test reads them before and after an action.
namespace infolog_cost {

struct Counts {
    qsizetype readBack = 0;
    qsizetype scratch = 0;
};

inline Counts counts;

} // namespace infolog_cost
