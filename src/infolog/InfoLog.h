#pragma once

#include "model/ModelView.h"

#include <QRect>
#include <QString>
#include <QTextCharFormat>
#include <QWidget>
#include <functional>
#include <memory>

class InfoLogText;
class QTextBlock;
class QTextDocument;

// The Info log: the program's reports, which the user may edit as text. Its lines wrap at the
// area's width, or not at all on an area narrower than the window's layout gives it (a small
// screen at a large scale factor): there they keep their length and the area scrolls sideways, so
// a report's columns never break apart. While the view stands at the log's end it follows what is
// appended, as a terminal does; scrolled back, it stays on the lines it shows.
//
// The text editor that shows the log holds a very long line as pieces, each a block of its
// document, so that only the pieces in view are ever laid out (InfoLogPieces). The break between
// two pieces is no character of the log, and the editor is the log's own: Qt's editor shows,
// scrolls, selects and moves the caret by rows, and nothing else. Every change of the text, by
// whatever road it comes (keys, commands, clicks, drops, drags out, an input method, the program's
// reports), every move by characters or words, double and triple clicks and Undo are made here in
// the log's own positions, as a plain text editor holding each line whole makes them; a change of
// the document the log did not make is taken back, or taken in as its own. Every caller sees only
// the log's characters and positions. Focus and keys given to the log go to its editor.
class InfoLogArea final : public QWidget {
public:
    // designWidth: the area's width in the window's layout.
    InfoLogArea(int designWidth, QWidget* parent);
    ~InfoLogArea() override;

    // Appends text in style as the program's own entry: the user's caret and selection stay, Undo
    // never takes it back, and the log then keeps within its capacity, losing its oldest lines.
    void appendReport(const QString& text, const QTextCharFormat& style);
    // Empties the log.
    void clear();

    // The log's text, the whole of it or from one of its positions to another, and its length.
    QString logText() const;
    QString logText(qsizetype from, qsizetype to) const;
    qsizetype logLength() const;
    // The style of the character at a position of the log.
    QTextCharFormat styleAt(qsizetype position) const;

    // The user's caret, as a position in the log, and the other end of their selection (the
    // caret itself when nothing is selected).
    qsizetype caret() const;
    qsizetype anchor() const;
    void setCaret(qsizetype position);
    // Where the caret stands at a position of the log, in the editor's viewport: what a click
    // on a character aims at.
    QRect cursorRect(qsizetype position) const;

    // Whether the view stands at the log's end, and so follows what is appended.
    bool followsEnd() const { return following_; }

    // The most characters the log holds: kLogCapacity, or less where a test needs a small log.
    void setCapacity(qsizetype capacity) { capacity_ = capacity; }

    // How many changes of its document the log did not make, and so took back or took in as its
    // own: none, while every road by which the text changes goes through the log.
    qsizetype refusedChanges() const;

private:
    class Editor;
    // Assistive technology reads and edits the log through its editor, in the log's terms.
    friend class InfoLogAccessible;

    // The user's edits, made from their caret and selection as a plain text editor makes them.
    void select(qsizetype anchor, qsizetype caret);
    void typeText(const QString& text);
    void breakLine();
    void deleteForward();
    void deleteBackward();
    // Removes the log's characters between a selection's anchor and its caret, in either order,
    // as one step.
    void removeAsOne(qsizetype anchor, qsizetype caret);
    void removeSelection() { removeAsOne(anchor(), caret()); }
    QString selectedText() const;
    void paste(const QString& text);
    // Text dropped at a position; a move from the log itself leaves the selection's place too.
    void drop(const QString& text, qsizetype at, bool moving);
    // What an input method commits: it replaces the characters from `from` to `from + length`
    // about the caret, after the selection where replacingSelection, as one step that typing may
    // join unless the text holds a line break.
    void commitInput(const QString& text, qsizetype from, qsizetype length,
                     bool replacingSelection);
    void undo();
    void redo();

    QTextDocument& document() const;
    // Puts text in at a position of the group open, the caret after it, as a paste puts it.
    void putIn(qsizetype at, const QString& text);
    void programEdit(const std::function<void()>& edit);
    // Up and Down then take the column the caret stands in when they come, as after an edit
    // Qt's editor makes inside an edit block.
    void forgetCaretColumn();
    // What dropOldestLines did: nothing, as the text to come fits; dropped lines under the note;
    // or emptied the log without the note, since the text to come holds the first line kept.
    enum class Drop { Nothing, Lines, Everything };
    Drop dropOldestLines(qsizetype appending);
    // Drops the log's first excess characters, or rather the whole lines that hold them (only a
    // single line longer than the whole log loses its start), and puts the note on top.
    void dropUnderNote(qsizetype excess);
    // Has block, laid out anew by an edit, count the rows it was laid out in before (none: as Qt
    // counts them).
    void keepRows(QTextBlock block, int rows);

    Editor* editor_;
    std::unique_ptr<InfoLogText> text_;
    qsizetype capacity_ = kLogCapacity;
    bool programEditing_ = false; // the change is the program's own
    bool following_ = true;
};
