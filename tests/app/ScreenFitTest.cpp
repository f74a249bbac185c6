// Every window fits the screen it opens on, frame and all. On a desktop-sized screen that is
// the layout's size; the small-screen runs (tests/CMakeLists.txt) show a laptop at larger scale
// factors, where the window must give way.
#include "app/About_Window.h"
#include "app/App.h"
#include "dialogs/deformation/DefinePureShear.h"
#include "dialogs/objects/Window_AddObjects.h"
#include "inspector/Inspector.h"
#include "mainwindow/Window1.h"
#include "support/WindowFixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

namespace {

// The windows go with the main window they belong to.
class ScreenFitTest : public WindowTest {
protected:
    static void expectOnScreen(QWidget* window) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QRect available = window->screen()->availableGeometry();
        // A window manager frames the window after it is shown, and the window is fitted again
        // then; give it the time it takes.
        static_cast<void>(
            QTest::qWaitFor([&] { return available.contains(window->frameGeometry()); }, 2000));
        EXPECT_TRUE(available.contains(window->frameGeometry()))
            << window->windowTitle().toStdString() << ": frame " << window->frameGeometry().x()
            << "," << window->frameGeometry().y() << " " << window->frameGeometry().width() << "x"
            << window->frameGeometry().height() << " on " << available.width() << "x"
            << available.height();
        EXPECT_NE(window->frameGeometry(), window->geometry()) << "the window has a frame";
    }

    // Every control of window that shows now can be seen whole, where the window is too small
    // for its layout after scrolling to it.
    static void expectEachControlInReach(QWidget* window) {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // Our controls have names; Qt's own parts of a control have names from "qt_".
            const QString name = control->objectName();
            // Group boxes and tab panels may reach past their window's edge in the layout.
            if (!control->isVisibleTo(window) || name.isEmpty() || name.startsWith("qt_") ||
                qobject_cast<QTabWidget*>(control) || qobject_cast<QGroupBox*>(control))
                continue;
            for (QWidget* up = control->parentWidget(); up != window; up = up->parentWidget())
                if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                    const QRect at(control->mapTo(scroll->widget(), QPoint(0, 0)), control->size());
                    scroll->ensureVisible(at.right(), at.bottom(), 1, 1);
                    scroll->ensureVisible(at.left(), at.top(), 0, 0);
                }
            EXPECT_TRUE(shownWhole(control)) << window->windowTitle().toStdString() << ": "
                                             << control->objectName().toStdString();
        }
    }

    // Whether control shows whole inside its window.
    static bool shownWhole(const QWidget* control) {
        const QRect inWindow(control->mapTo(control->window(), QPoint(0, 0)), control->size());
        return control->window()->rect().contains(inWindow);
    }
};

TEST_F(ScreenFitTest, TheMainWindowFitsTheScreenAndKeepsItsReadOutsInView) {
    Window1* w = Window1::instance();
    ASSERT_NO_FATAL_FAILURE(expectOnScreen(w));
    const QSize content = w->centralWidget()->size();
    EXPECT_LE(content.width(), 1290);
    EXPECT_LE(content.height(), 747);
    const QSize room = w->screen()->availableGeometry().size();
    if (room.width() >= 1400 && room.height() >= 900) {
        EXPECT_EQ(content, QSize(1290, 747)) << "a large screen shows the layout's size";
    }
    for (const QWidget* readOut : {w->TextField1(), w->TextField2(), w->TextField3()})
        EXPECT_TRUE(shownWhole(readOut)) << readOut->objectName().toStdString();

    // A model file's canvas size is held within the screen as well.
    w->setContentSize(5000, 5000);
    ASSERT_NO_FATAL_FAILURE(expectOnScreen(w));
}

TEST_F(ScreenFitTest, TheOtherWindowsAndTheDialogsOpenOnTheScreen) {
    App& app = App::instance();
    Window1::instance();
    ASSERT_TRUE(app._WindowsInspector_Action());
    Inspector* inspector = Inspector::existing();
    ASSERT_NO_FATAL_FAILURE(expectOnScreen(inspector));
    for (int tab = 0; tab < inspector->TabPanel1()->count(); ++tab) {
        inspector->TabPanel1()->setCurrentIndex(tab);
        expectEachControlInReach(inspector);
    }
    ASSERT_TRUE(app._WindowsAbout_Action());
    ASSERT_NO_FATAL_FAILURE(expectOnScreen(About_Window::existing()));
    expectEachControlInReach(About_Window::existing());
    ASSERT_TRUE(app._ModelAddObjects_Action());
    ASSERT_NO_FATAL_FAILURE(expectOnScreen(Window_AddObjects::instance()));
    DefinePureShear::instance()->showAttached();
    ASSERT_NO_FATAL_FAILURE(expectOnScreen(DefinePureShear::existing()));
}

} // namespace
