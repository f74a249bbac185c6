#pragma once

#include <QTextCursor>

class InfoLogPieces;

// Where a move of the caret by characters or by words takes it in the Info log: where Qt's text
// cursor would take it in a document holding the line whole, never stopping where the line is
// broken into pieces. op is one of NextCharacter, PreviousCharacter, NextWord, PreviousWord,
// StartOfWord and EndOfWord; -1 where Qt's cursor refuses the move (a word's end asked for at a
// line's end). Qt's rules look only at the characters the move passes and their neighbours, so
// they are applied to a stretch of the line about the position, widened until the move ends
// inside it: a move costs what the word it passes costs, however long the line.
qsizetype movedInLog(const InfoLogPieces& log, qsizetype position, QTextCursor::MoveOperation op);
