// The production services' message boxes, shown for real and dismissed by a stand-in user.
#include "app/App.h"
#include "inspector/Inspector.h"
#include "platform/widgets/Services.h"
#include "support/ActivateWindow.h"
#include "support/MessageBoxWatch.h"
#include "support/WindowFixture.h"

#include <QScreen>
#include <QTest>

namespace {

using QtServicesTest = WindowTest;

// A message stands over the window that asked for it, or over the main window when the program
// has no active window (at start-up, or while the user works in another program), never in a
// corner of the screen away from the user's work.
TEST_F(QtServicesTest, AMessageStandsOverTheWindowThatAsked) {
    Window1* main = Window1::instance();
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    // Away from the screen's centre, where a box without a window to stand over goes.
    main->move(main->screen()->availableGeometry().bottomRight() - QPoint(700, 500));
    App::instance()._WindowsInspector_Action();
    Inspector* inspector = Inspector::instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(inspector));

    struct Case {
        const char* what;
        QWidget* active;
        QWidget* over;
    };
    const Case cases[] = {
        {"the inspector asks", inspector, inspector},
        {"the main window asks", main, main},
        {"no window of ours is active", nullptr, main},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.active) {
            ASSERT_NO_FATAL_FAILURE(activateWindow(c.active));
        } else {
            QApplication::setActiveWindow(nullptr);
        }
        MessageBoxWatch watch;
        services().showMessage(QStringLiteral("Something to say."));
        ASSERT_EQ(watch.seen.size(), 1u);
        const MessageBoxWatch::Seen& box = watch.seen.front();
        EXPECT_EQ(box.parent, c.over);
        EXPECT_TRUE(c.over->frameGeometry().contains(box.frame.center()))
            << "box at " << box.frame.x() << "," << box.frame.y() << " " << box.frame.width() << "x"
            << box.frame.height() << " window at " << c.over->frameGeometry().x() << ","
            << c.over->frameGeometry().y() << " " << c.over->frameGeometry().width() << "x"
            << c.over->frameGeometry().height();
    }
}

} // namespace
