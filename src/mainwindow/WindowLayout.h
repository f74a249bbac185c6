#pragma once

#include <QRect>
#include <QSize>

// The main window's designed layout, which a model file's canvas size is turned back into.
namespace window_layout {

// The content size the window opens at, when the screen has room for it.
inline constexpr QSize kDesignSize(1290, 747);
// The smallest the window may be made.
inline constexpr QSize kMinimumSize(640, 400);
// Where the plot and the Mohr canvas lie; both grow with the window.
inline constexpr QRect kCanvasRect(21, 50, 1247, 650);
// What the window needs beyond its canvas: the tab panel's margins and the fields below it.
inline constexpr QSize kAroundCanvas = kDesignSize - kCanvasRect.size();

} // namespace window_layout
