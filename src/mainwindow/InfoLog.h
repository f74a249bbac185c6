#pragma once

#include <QString>
#include <QTextCharFormat>
#include <QTextEdit>

class QTextDocument;

// The Info log's text area. Its lines wrap at the width the window's layout gives it, or at the
// area's own width when it is wider; on a narrower area (a small screen at a large scale factor)
// they keep that length and the area scrolls sideways, so a report's columns never break apart.
class InfoLogArea final : public QTextEdit {
public:
    // designWidth: the area's width in the window's layout.
    InfoLogArea(int designWidth, QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int designWidth_;
};

// Appends text in style to the log as the program's own entry: the user's caret and selection
// stay, Undo never takes it back, the Start of Run lists get stops that space them evenly, and
// the log then keeps within its capacity, losing its oldest lines first.
void appendToInfoLog(QTextDocument& log, const QString& text, const QTextCharFormat& style);
