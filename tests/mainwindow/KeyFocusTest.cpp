// Keys typed by the user go to the control that has the focus, through the platform's key path
// (shortcut override first, then the menu shortcuts, then the control itself).
#include "app/App.h"
#include "app/MenuBar1.h"
#include "mainwindow/Window1.h"
#include "platform/widgets/ListBox.h"
#include "support/WindowFixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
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

    // A key as the user types it: to whichever control has the focus now.
    static void type(int key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
    }

    // Every text the user could change with keys, by control.
    std::map<QString, QString> texts() const {
        std::map<QString, QString> all;
        for (QLineEdit* field : w->findChildren<QLineEdit*>())
            if (field->objectName().startsWith(QStringLiteral("TextField")))
                all[field->objectName()] = field->text();
        all[w->TextArea1()->objectName()] = w->TextArea1()->toPlainText();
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
    w->TextArea1()->setPlainText(QStringLiteral("step log"));
    w->TextField3()->setText(QStringLiteral("status line"));
    w->TextField4()->setText(QStringLiteral("mohr read-out"));
    const Case cases[] = {
        {Window1::kInfoTab, w->TextArea1(), Window1::kPlotTab, How::Shortcut},
        {Window1::kInfoTab, w->TextArea1(), Window1::kPlotTab, How::MenuItem},
        {Window1::kInfoTab, w->TextArea1(), Window1::kPlotTab, How::TabClick},
        {Window1::kInfoTab, w->TextArea1(), Window1::kMohrsCircleTab, How::Shortcut},
        {Window1::kInfoTab, w->Listbox1(), Window1::kPlotTab, How::Shortcut},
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

        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        for (const int key : {Qt::Key_X, Qt::Key_Y, Qt::Key_Backspace, Qt::Key_Backspace,
                              Qt::Key_Backspace, Qt::Key_Delete})
            ASSERT_NO_FATAL_FAILURE(type(key));
        ASSERT_NO_FATAL_FAILURE(type(Qt::Key_V, Qt::ControlModifier));
        ASSERT_NO_FATAL_FAILURE(type(Qt::Key_Down));

        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus->isVisible()) << focus->objectName().toStdString();
        const auto after = texts();
        for (const auto& [name, text] : before) {
            const auto* control = w->findChild<QWidget*>(name);
            if (!control->isVisible()) {
                EXPECT_EQ(after.at(name), text) << name.toStdString() << " is hidden";
            }
        }
    }
}

// The menu's shortcuts work while a read-out field or the log has the focus; only Copy with a
// selection copies the selected text instead of the plot.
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

    w->TabPanel1()->setCurrentIndex(Window1::kPlotTab);
    ASSERT_NO_FATAL_FAILURE(clickIn(w->TextField1()));
    w->TextField1()->setSelection(4, 2);
    ASSERT_NO_FATAL_FAILURE(type(Qt::Key_C, Qt::ControlModifier));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12"));
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasImage());

    w->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
    w->TextArea1()->setPlainText(QStringLiteral("step log"));
    ASSERT_NO_FATAL_FAILURE(clickIn(w->TextArea1()));
    w->TextArea1()->selectAll();
    ASSERT_NO_FATAL_FAILURE(type(Qt::Key_C, Qt::ControlModifier));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("step log"));
}

} // namespace
