#pragma once

#include <QTextCursor>

class InfoLogPieces;

// Where a move of the caret by characters or by words takes it in the Info log: where Qt's text
// cursor would take it in a document holding the line whole, never stopping where the line is
// broken into pieces. op is one of NextCharacter, PreviousCharacter, NextWord, PreviousWord,
// StartOfWord and EndOfWord; -1 where Qt's cursor refuses the move (a word's end asked for at a
// line's end). Qt's rules look only at the characters the move passes and their neighbours, so
// they are applied to a stretch of the line about the position, widened until the move ends
// inside it. A move by words reads through the runs of one word class it passes (a number or a
// pasted blob thousands of characters long) and gives Qt's cursor only their ends: it costs a scan
// of the words it passes and a scratch document of a few hundred characters, however long the
// line and its words.
qsizetype movedInLog(const InfoLogPieces& log, qsizetype position, QTextCursor::MoveOperation op);

// How Qt's moves by words see a character (QTextLayout::nextCursorPosition and
// previousCursorPosition with SkipWords, through QTextEngine::atWordSeparator and
// QCharAttributes::whiteSpace): a blank, a word separator (ASCII punctuation but '_') or a
// character of a word, which any other is, a half of a surrogate pair too. They stop only where
// the class changes, and never count the characters of one class they pass.
enum class WordClass { Blank, Separator, Word };
WordClass wordClass(QChar c);
