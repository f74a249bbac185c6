#pragma once

class QAbstractButton;
class QWidget;

// Sets the Tab order of the window's controls to reading order: row by row from the top, each row
// from the left, as the eye reads a form. Controls whose middles lie within the height of a row's
// topmost control read as one row, so controls set a pixel or two apart still line up. Controls
// on pages of a tab panel that overlap one another interleave, which Tab never shows, as it skips
// the controls of hidden pages.
void setReadingTabOrder(QWidget* window);

// Tab reaches radio's group of radio buttons at its chosen button, wherever the group lies in the
// order, and the arrow keys move within the group from there. Qt by itself stops at whichever
// button of the group Tab meets first, until one of them has had the focus. For each radio
// button of the window, as it is made.
void tabStopsAtChosenButton(QAbstractButton* radio);
