// The production colour picker opened from the Inspector, shown for real and closed with a key
// by a stand-in user.
#include "app/App.h"
#include "inspector/ColorSwatch.h"
#include "inspector/Inspector.h"
#include "support/ExternalTool.h"
#include "support/WindowFixture.h"

#include <QColorDialog>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

using InspectorColorPickerTest = WindowTest;

bool hasFocus(const QWidget* window) {
    return QGuiApplication::focusWindow() == window->windowHandle();
}

// Makes the window the one that takes the keys: on X through the window manager, as a click on
// its frame does, elsewhere by asking Qt.
void activate(QWidget* window) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        ASSERT_EQ(runTool(QStringLiteral("xdotool"),
                          {QStringLiteral("windowactivate"), QString::number(window->winId())})
                      .problem,
                  "");
    else
        window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([window] { return hasFocus(window); }));
}

// Once the picker closes, with a colour chosen or not, the Inspector that opened it takes the
// keys again, not the main window.
TEST_F(InspectorColorPickerTest, TheInspectorIsActiveAgainAfterThePickerCloses) {
    Window1* main = Window1::instance();
    main->show();
    ASSERT_NO_FATAL_FAILURE(activate(main));
    ASSERT_TRUE(App::instance()._WindowsInspector_Action());
    Inspector* inspector = Inspector::existing();
    ASSERT_NE(inspector, nullptr);
    auto* swatch = inspector->findChild<ColorSwatch*>(QStringLiteral("Rectangle1"));
    ASSERT_NE(swatch, nullptr);

    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Escape ? "cancelled" : "chosen");
        ASSERT_NO_FATAL_FAILURE(activate(inspector));
        bool closed = false;
        QTimer user;
        user.callOnTimeout([&] {
            auto* picker = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            if (closed || !picker || !picker->isVisible() || !hasFocus(picker))
                return;
            closed = true;
            QTest::keyClick(picker->windowHandle(), key);
        });
        user.start(20);
        QTest::mouseClick(swatch, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(closed);
        EXPECT_TRUE(QTest::qWaitFor([inspector] { return hasFocus(inspector); }, 3000));
        EXPECT_TRUE(inspector->isActiveWindow());
    }
}

} // namespace
