#pragma once

#include "infolog/QtEditorRules.h"

#include <QtGlobal>
#include <algorithm>

// A stretch of the Info log from an anchor to a position, kept as Qt keeps a text cursor of a
// document holding each line whole: each change of the log's text moves its ends as it moves a
// cursor's. What a double or triple click selected is kept so, and so stays where a plain editor
// keeps it, whatever the pieces a long line is held in do.
struct InfoLogSpan {
    qsizetype anchor = 0;
    qsizetype position = 0;
    // The column Up and Down keep, as the cursor measured it when it was made; no change of the
    // text measures it again.
    int column = -1;

    qsizetype start() const { return std::min(anchor, position); }
    qsizetype end() const { return std::max(anchor, position); }
    bool isEmpty() const { return anchor == position; }

    // `removed` characters at `at` went and `added` came in their place. An end within what went
    // goes to `at`; an end at `at` goes after what came, unless the cursors there stay (Undo
    // putting back what was removed from a caret at its start, as Delete removes).
    void follow(qsizetype at, qsizetype removed, qsizetype added, bool cursorsStay) {
        for (qsizetype* side : {&anchor, &position})
            *side = qt_editor::afterInsertion(qt_editor::afterRemoval(*side, at, at + removed), at,
                                              added, cursorsStay);
    }
};
