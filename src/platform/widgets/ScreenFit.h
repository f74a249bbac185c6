#pragma once

#include <QSize>

class QWidget;

// Sizes and places window so that it lies within its screen's available area, frame included:
// no larger than that room and moved inside it; a window that fits already keeps its size and
// place. A window gives way as far as its layout's minimum; where the screen is smaller still,
// our windows' controls scroll (they never squeeze over each other), and a window that cannot
// fit even so (one of Qt's own dialogs) goes to the area's top-left, its title bar on screen.
void fitToScreen(QWidget& window);

// The same for a window about to take the size wanted: it is given that size as far as the screen
// allows, and no larger size reaches the window system on the way.
void fitToScreen(QWidget& window, QSize wanted);

// From now on every window and dialog of the program is fitted when it is first shown, and
// again once the window system has put its frame round it (under X11 that comes after the
// window is shown); a window hidden and shown again comes back where it was. Installing it more
// than once changes nothing.
void fitWindowsWhenShown();
