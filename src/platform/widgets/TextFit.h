#pragma once

#include <QFont>
#include <QRect>

class QWidget;

// The layouts give text sizes in points of a screen where a point is a pixel, as their positions
// and sizes are; so a size in points is set as that many pixels, and the text keeps to its place
// on a screen of any density.
QFont layoutFont(QFont font, int points);

// Where a label, check box, radio button, push button or pop-up menu placed at rect shows its
// whole text (a pop-up menu: each of its rows):
// rect itself when the text fits, otherwise rect grown right (one line of text) or down (a label
// that wraps its text) from its top-left corner; a pop-up menu grown past the right edge of its
// parent's contents is moved left to end there. Any other control keeps rect.
QRect fitText(const QWidget& control, const QRect& rect);

// Places every label, check box, radio button, push button and pop-up menu inside window where
// fitText says.
void fitTexts(QWidget& window);
