#pragma once

#include "model/ModelView.h"

#include <QPlainTextEdit>
#include <QString>
#include <QTextCharFormat>
#include <functional>

// The Info log's text area. Its lines wrap at the area's width, or not at all on an area
// narrower than the window's layout gives it (a small screen at a large scale factor): there they
// keep their length and the area scrolls sideways, so a report's columns never break apart.
// While the view stands at the log's end it follows what is appended, as a terminal does; scrolled
// back, it stays on the lines it shows.
// A very long line is held as pieces, each a block of the document, so that only the pieces in
// view are ever laid out (see LongLines.h). The break between two pieces is no character of the
// log: its text, what is copied from it and what is saved of it are the lines as they were given.
class InfoLogArea final : public QPlainTextEdit {
public:
    // designWidth: the area's width in the window's layout.
    InfoLogArea(int designWidth, QWidget* parent);

    // Appends text in style as the program's own entry: the user's caret and selection stay, Undo
    // never takes it back, and the log then keeps within its capacity, losing its oldest lines.
    void appendReport(const QString& text, const QTextCharFormat& style);

    // The log's text, the whole of it or from one position of the document to another.
    QString logText() const;
    QString logText(int from, int to) const;

    // The most characters the log holds: kLogCapacity, or less where a test needs a small log.
    void setCapacity(qsizetype capacity) { capacity_ = capacity; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void programEdit(const std::function<void()>& edit);
    qsizetype logLength();
    bool dropOldestLines(qsizetype appending, bool dropped = false);
    void removeFromStart(int cut, int breaksGone);

    int designWidth_;
    qsizetype capacity_ = kLogCapacity;
    // The piece breaks in the document, which are none of the log's characters; while an edit of
    // the user's may have changed them, they are not known until counted again.
    qsizetype breaks_ = 0;
    bool breaksKnown_ = true;
    bool programEditing_ = false;
};
