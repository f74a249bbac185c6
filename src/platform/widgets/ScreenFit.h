#pragma once

class QWidget;

// Sizes and places window so that it lies within its screen's available area, frame included:
// no larger than that room (a layout's minimum gives way where it must) and moved inside it.
// A window that fits already keeps its size and place.
void fitToScreen(QWidget& window);

// From now on every window and dialog of the program is fitted when it is first shown, and
// again once the window system has put its frame round it (under X11 that comes after the
// window is shown). Installing it more than once changes nothing.
void fitWindowsWhenShown();
