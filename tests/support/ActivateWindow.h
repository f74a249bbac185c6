#pragma once

#include "support/ExternalTool.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

// Makes window the one that takes the keys. On X the window manager is asked, as a taskbar or a
// click on the frame does: Qt activates the window that owns the focused tool window or dialog
// by setting the X focus itself, stamped with the last event the program saw, and the server
// ignores that when the window manager has moved the focus since. (A tool window counts as
// active while the window it belongs to is, so the window's own active state cannot tell.)
inline void activateWindow(QWidget* window) {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // The window manager takes requests only for windows it has put on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        ASSERT_EQ(runTool(QStringLiteral("xdotool"),
                          {QStringLiteral("windowactivate"), QString::number(window->winId())})
                      .problem,
                  "");
    } else {
        window->activateWindow();
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [window] { return QGuiApplication::focusWindow() == window->windowHandle(); }));
}
