#pragma once

#include "model/ModelView.h"

#include <QPlainTextEdit>
#include <QString>
#include <QTextCharFormat>

// The Info log's text area. Its lines wrap at the area's width, or not at all on an area
// narrower than the window's layout gives it (a small screen at a large scale factor): there they
// keep their length and the area scrolls sideways, so a report's columns never break apart.
// While the view stands at the log's end it follows what is appended, as a terminal does; scrolled
// back, it stays on the lines it shows.
class InfoLogArea final : public QPlainTextEdit {
public:
    // designWidth: the area's width in the window's layout.
    InfoLogArea(int designWidth, QWidget* parent);

    // Appends text in style as the program's own entry: the user's caret and selection stay, Undo
    // never takes it back, and the log then keeps within its capacity, losing its oldest lines.
    void appendReport(const QString& text, const QTextCharFormat& style);

    // The most characters the log holds: kLogCapacity, or less where a test needs a small log.
    void setCapacity(qsizetype capacity) { capacity_ = capacity; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int designWidth_;
    qsizetype capacity_ = kLogCapacity;
};
