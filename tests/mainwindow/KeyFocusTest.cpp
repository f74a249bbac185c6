// Keys typed by the user go to the control that has the focus, through the platform's key path
// (shortcut override first, then the menu shortcuts, then the control itself).
#include "app/App.h"
#include "app/MenuBar1.h"
#include "inspector/Inspector.h"
#include "mainwindow/Window1.h"
#include "platform/widgets/ListBox.h"
#include "support/ActivateWindow.h"
#include "support/PlaceModel.h"
#include "support/WindowFixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <functional>
#include <map>

namespace {

class KeyFocusTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        App::instance().bindMenuHandlers();
        w = Window1::instance();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // A click in control, as the user gives it the focus.
    static void clickIn(QWidget* control) {
        QWidget* target = control;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
            target = area->viewport();
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(control->hasFocus()) << control->objectName().toStdString();
    }

    // A key as the user types it: the active window receives it, and passes it on to its focus
    // control after the shortcut override (on X11 the window sees that override first too).
    static void type(int key, Qt::KeyboardModifiers modifiers = {}) {
        QWindow* window = QGuiApplication::focusWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(window, static_cast<Qt::Key>(key), modifiers);
    }

    // Every text the user could change with keys, by control.
    std::map<QString, QString> texts() const {
        std::map<QString, QString> all;
        for (QLineEdit* field : w->findChildren<QLineEdit*>())
            if (field->objectName().startsWith(QStringLiteral("TextField")))
                all[field->objectName()] = field->text();
        all[w->TextArea1()->objectName()] = w->TextArea1()->logText();
        all[w->PopupMenu1()->objectName()] = w->PopupMenu1()->currentText();
        return all;
    }

    Window1* w = nullptr;
};

// Each page change leaves the focus on the page now shown, so typing, pasting and erasing can
// never change a control the user cannot see.
TEST_F(KeyFocusTest, KeysAfterAPageChangeNeverReachAHiddenControl) {
    enum class How { Shortcut, MenuItem, TabClick };
    struct Case {
        int fromPage;
        QWidget* focused;
        int toPage;
        How how;
    };
    w->TextArea1()->clear();
    w->TextArea1()->appendReport(QStringLiteral("step log"), {});
    w->TextField3()->setText(QStringLiteral("status line"));
    w->TextField4()->setText(QStringLiteral("mohr read-out"));
    // Where the focus goes on each page: its first control that takes keys.
    QWidget* const firstControl[] = {w->TextField1(), w->TextField5(), w->TextArea1()};
    const Case cases[] = {
        {Window1::kInfoTab, w->TextArea1(), Window1::kPlotTab, How::Shortcut},
        {Window1::kInfoTab, w->TextArea1(), Window1::kPlotTab, How::MenuItem},
        {Window1::kInfoTab, w->TextArea1(), Window1::kPlotTab, How::TabClick},
        {Window1::kInfoTab, w->TextArea1(), Window1::kMohrsCircleTab, How::Shortcut},
        {Window1::kInfoTab, w->Listbox1(), Window1::kPlotTab, How::Shortcut},
        {Window1::kPlotTab, w->TextField1(), Window1::kInfoTab, How::Shortcut},
        {Window1::kPlotTab, w->TextField2(), Window1::kInfoTab, How::MenuItem},
        {Window1::kPlotTab, w->TextField3(), Window1::kInfoTab, How::Shortcut},
        {Window1::kPlotTab, w->TextField1(), Window1::kMohrsCircleTab, How::TabClick},
        {Window1::kMohrsCircleTab, w->TextField4(), Window1::kPlotTab, How::MenuItem},
    };
    const char* const tabItems[] = {"WindowsPlotTab", "WindowsMohrsCircleTab", "WindowsInfoTab"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focused->objectName().toStdString() + " to page " +
                     std::to_string(c.toPage) + " by way " +
                     std::to_string(static_cast<int>(c.how)));
        w->TabPanel1()->setCurrentIndex(c.fromPage);
        ASSERT_NO_FATAL_FAILURE(clickIn(c.focused));
        const auto before = texts();

        switch (c.how) {
        case How::Shortcut:
            type(Qt::Key_1 + c.toPage, Qt::ControlModifier);
            break;
        case How::MenuItem:
            menuItem(tabItems[c.toPage])->trigger();
            break;
        case How::TabClick: {
            QTabBar* bar = w->TabPanel1()->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(c.toPage).center());
            break;
        }
        }
        ASSERT_EQ(w->TabPanel1()->currentIndex(), c.toPage);
        QWidget* shown = firstControl[c.toPage];
        EXPECT_TRUE(shown->hasFocus())
            << QApplication::focusWidget()->objectName().toStdString() << " has the focus, not "
            << shown->objectName().toStdString();

        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        for (const int key : {Qt::Key_X, Qt::Key_Y, Qt::Key_Backspace, Qt::Key_Backspace,
                              Qt::Key_Backspace, Qt::Key_Delete})
            ASSERT_NO_FATAL_FAILURE(type(key));
        ASSERT_NO_FATAL_FAILURE(type(Qt::Key_V, Qt::ControlModifier));
        ASSERT_NO_FATAL_FAILURE(type(Qt::Key_Down));

        const auto after = texts();
        EXPECT_NE(after.at(shown->objectName()).toStdString(),
                  before.at(shown->objectName()).toStdString())
            << "the keys reach the control shown";
        for (const auto& [name, text] : before) {
            const auto* control = w->findChild<QWidget*>(name);
            if (!control->isVisible()) {
                EXPECT_EQ(after.at(name), text) << name.toStdString() << " is hidden";
            }
        }
    }
}

// The menu's shortcuts work while a read-out field or the log has the focus: Ctrl+C without a
// selection copies the plot.
TEST_F(KeyFocusTest, MenuShortcutsReachTheirCommandsFromTextControls) {
    w->TextField1()->setText(QStringLiteral("x = 12"));
    for (QWidget* control :
         {static_cast<QWidget*>(w->TextField1()), static_cast<QWidget*>(w->TextField3()),
          static_cast<QWidget*>(w->TextArea1())}) {
        SCOPED_TRACE(control->objectName().toStdString());
        w->TabPanel1()->setCurrentIndex(control == w->TextArea1() ? Window1::kInfoTab
                                                                  : Window1::kPlotTab);
        ASSERT_NO_FATAL_FAILURE(clickIn(control));

        const bool circle = PlotCircle()->isChecked();
        ASSERT_NO_FATAL_FAILURE(type(Qt::Key_E, Qt::ControlModifier));
        EXPECT_NE(PlotCircle()->isChecked(), circle) << "Ctrl+E switches the circle";

        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        ASSERT_NO_FATAL_FAILURE(type(Qt::Key_C, Qt::ControlModifier));
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        EXPECT_TRUE(copied->hasImage()) << "Ctrl+C copies the plot";
        EXPECT_TRUE(copied->hasFormat(QStringLiteral("image/svg+xml")));

        ASSERT_NO_FATAL_FAILURE(type(Qt::Key_2, Qt::ControlModifier));
        EXPECT_EQ(w->TabPanel1()->currentIndex(), Window1::kMohrsCircleTab);
    }
}

// Copy with a selection copies the selected text, and the plot stays off the clipboard, in a
// read-out field, the Info log and an Inspector field alike.
TEST_F(KeyFocusTest, CopyWithASelectionCopiesTheSelectedText) {
    w->TextField1()->setText(QStringLiteral("x = 12"));
    w->TextArea1()->clear();
    w->TextArea1()->appendReport(QStringLiteral("step log"), {});
    App::instance()._WindowsInspector_Action();
    Inspector* inspector = Inspector::instance();
    // Shown active: its activation must not arrive after the main window's.
    ASSERT_NO_FATAL_FAILURE(activateWindow(inspector));
    struct Case {
        QWidget* control;
        int page;
        std::function<void()> select;
        QString selected;
    };
    const Case cases[] = {
        {w->TextField1(), Window1::kPlotTab, [this] { w->TextField1()->setSelection(4, 2); },
         QStringLiteral("12")},
        {w->TextArea1(), Window1::kInfoTab, [] { type(Qt::Key_A, Qt::ControlModifier); },
         QStringLiteral("step log")},
        {inspector->TextField10(), Window1::kPlotTab,
         [inspector] { inspector->TextField10()->selectAll(); }, inspector->TextField10()->text()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        ASSERT_FALSE(c.selected.isEmpty());
        w->TabPanel1()->setCurrentIndex(c.page);
        ASSERT_NO_FATAL_FAILURE(activateWindow(c.control->window()));
        ASSERT_NO_FATAL_FAILURE(clickIn(c.control));
        c.select();

        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        ASSERT_NO_FATAL_FAILURE(type(Qt::Key_C, Qt::ControlModifier));
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.selected.toStdString());
        EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasImage());
    }
}

// A click on the inspector while a model dialog waits for its answer must leave the keys with
// the dialog. A click asks the window system to activate the window clicked (as requestActivate
// does); the window system then hands the focus on to the dialog that blocks it, and the program
// must follow it there rather than to a window that takes no keys.
TEST_F(KeyFocusTest, KeysStayWithTheDialogWhenTheInspectorIsClicked) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the window manager hands the focus around only on X";
    placeModel(300, 300, 60);
    App::instance()._WindowsInspector_Action();
    Inspector* inspector = Inspector::instance();
    ASSERT_NO_FATAL_FAILURE(activateWindow(inspector));
    ASSERT_TRUE(App::instance()._ModelPureShear_Action());
    QPointer<QWidget> dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));

    inspector->windowHandle()->requestActivate();
    QTest::qWait(1000); // the hand-over, and the time the platform allows for a focus to arrive
    EXPECT_EQ(QApplication::activeWindow(), dialog.data());
    ASSERT_NO_FATAL_FAILURE(type(Qt::Key_Escape));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog || !dialog->isVisible(); }))
        << "Escape cancels the dialog";
}

} // namespace
