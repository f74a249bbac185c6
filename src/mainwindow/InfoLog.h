#pragma once

#include "model/ModelView.h"

#include <QRect>
#include <QString>
#include <QTextCharFormat>
#include <QWidget>
#include <functional>

class QTextDocument;

// The Info log: the program's reports, which the user may edit as text. Its lines wrap at the
// area's width, or not at all on an area narrower than the window's layout gives it (a small
// screen at a large scale factor): there they keep their length and the area scrolls sideways, so
// a report's columns never break apart. While the view stands at the log's end it follows what is
// appended, as a terminal does; scrolled back, it stays on the lines it shows.
//
// The text editor that shows the log holds a very long line as pieces, each a block of its
// document, so that only the pieces in view are ever laid out (see LongLines.h). The break between
// two pieces is no character of the log, and the editor is the log's own: every caller sees only
// the log's characters and positions, and keys, Undo, copying and wrapping act on them as if each
// line were whole. Focus and keys given to the log go to its editor.
class InfoLogArea final : public QWidget {
public:
    // designWidth: the area's width in the window's layout.
    InfoLogArea(int designWidth, QWidget* parent);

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

private:
    class Editor;

    QTextDocument& document() const;
    void programEdit(const std::function<void()>& edit);
    // The log's text between two positions of the document.
    QString textBetween(int from, int to) const;
    // The one mapping between the document's positions and the log's.
    qsizetype breakCount() const;
    int documentPosition(qsizetype logPosition) const;
    qsizetype logPosition(int documentPosition) const;
    bool dropOldestLines(qsizetype appending, bool dropped = false);
    void removeFromStart(int cut, qsizetype breaksGone);

    Editor* editor_;
    qsizetype capacity_ = kLogCapacity;
    // The piece breaks in the document; while an edit of the user's may have changed them, they
    // are not known until counted again.
    mutable qsizetype breaks_ = 0;
    mutable bool breaksKnown_ = true;
    bool programEditing_ = false;
    bool following_ = true;
};
