// Tab walks every dialog's controls in reading order: row by row from the top, each row from the
// left, with the keys pressed in the window as a user presses them.
#include "app/App.h"
#include "dialogs/deformation/AnimateDialog.h"
#include "dialogs/deformation/DefineGeneralShear.h"
#include "dialogs/deformation/DefinePureShear.h"
#include "dialogs/deformation/DefineSimpleShear.h"
#include "dialogs/objects/RescaleDialog.h"
#include "dialogs/objects/RotateDialog.h"
#include "dialogs/objects/Window_AddObjects.h"
#include "inspector/Inspector.h"
#include "support/DeformationFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace Module_Globals;

namespace {

struct TabCase {
    const char* name;
    bool (App::*command)();
    std::function<QWidget*()> window;
    // The controls' names, from the one the dialog opens on. Tab stops once in a group of radio
    // buttons, at its chosen one, and leaves the group at the next press.
    QStringList order;
};

void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

template <typename Window> std::function<QWidget*()> existingOf() {
    return [] { return Window::existing(); };
}

void pressInWindow(QWidget* window, Qt::Key key) { QTest::keyClick(window->windowHandle(), key); }

void typeInWindow(QWidget* window, const char* text) {
    for (const char* c = text; *c; ++c)
        QTest::keyClick(window->windowHandle(), *c);
}

// The names of the controls the focus visits as Tab is pressed in the window, from the control
// with the focus until the focus comes back to it (or a generous number of presses).
QStringList tabWalk(QWidget* window) {
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    const QString first = window->focusWidget()->objectName();
    QStringList visited;
    for (int i = 0; i < 60; ++i) {
        visited << window->focusWidget()->objectName();
        pressInWindow(window, Qt::Key_Tab);
        if (window->focusWidget()->objectName() == first)
            break;
    }
    return visited;
}

const TabCase kCases[] = {
    {"AddObjects",
     &App::_ModelAddObjects_Action,
     [] { return Window_AddObjects::instance(); }, // the one the command showed
     {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "TextField1", "TextField2", "TextField3",
      "TextField4", "PushButton2", "PushButton1"}},
    {"Rotate",
     &App::_ModelRotateObjects_Action,
     existingOf<RotateDialog>(),
     {"TextField1", "CheckBox1", "PushButton2", "PushButton1"}},
    {"Rescale",
     &App::_ModelRescaleObjects_Action,
     existingOf<RescaleDialog>(),
     {"TextField1", "CheckBox1", "PushButton2", "PushButton1"}},
    {"PureShear",
     &App::_ModelPureShear_Action,
     existingOf<DefinePureShear>(),
     {"TextField1", "TextField2", "TextField3", "TextField4", "TextField5", "TextField6",
      "PushButton2", "PushButton1", "RadioButton1"}},
    {"SimpleShear",
     &App::_ModelSimpleShear_Action,
     existingOf<DefineSimpleShear>(),
     {"TextField1", "TextField2", "PushButton2", "PushButton1", "RadioButton1"}},
    {"GeneralShear",
     &App::_ModelGeneralShear_Action,
     existingOf<DefineGeneralShear>(),
     {"TextField3", "TextField4", "RadioButton1", "TextField1", "TextField2", "RadioButton5",
      "PushButton2", "PushButton1", "RadioButton3"}},
    {"Animate",
     &App::_ModelAnnimate_Action,
     existingOf<AnimateDialog>(),
     {"TextField1", "TextField2", "TextField3", "TextField4", "RadioButton4", "PushButton2",
      "PushButton1", "RadioButton1"}},
};

class TabOrderTest : public DeformationTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabOrderTest, TabWalksTheControlsInReadingOrder) {
    const TabCase& c = GetParam();
    ASSERT_TRUE((App::instance().*c.command)());
    QWidget* window = c.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(tabWalk(window).join(' ').toStdString(), c.order.join(' ').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, TabOrderTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

using TabKeysTest = DeformationTest;

// A simple shear run typed as "30 Tab 2 Enter" from the field the dialog opens on runs 30 frames
// of 2 degrees.
TEST_F(TabKeysTest, FramesTabIncrementEnterRunsThatAnimation) {
    ASSERT_TRUE(App::instance()._ModelAnnimate_Action());
    AnimateDialog* dialog = AnimateDialog::existing();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    ASSERT_EQ(dialog->focusWidget(), dialog->TextField1());
    typeInWindow(dialog, "30");
    pressInWindow(dialog, Qt::Key_Tab);
    typeInWindow(dialog, "2");
    pressInWindow(dialog, Qt::Key_Return);
    EXPECT_TRUE(fake->messages.empty());
    EXPECT_TRUE(Window1::instance()->Timer1()->isActive());
    EXPECT_TRUE(SimpleShear);
    EXPECT_EQ(nFrames, 30);
    EXPECT_EQ(runTicks(), 30);
    EXPECT_NEAR(std::atan(gam) * kDegreesPerRadian, 2, 1e-9);
}

// Each page of the Inspector, walked from its first field: the page's controls in reading order,
// then the tab bar above them. Of the two radio buttons for the undeformed objects' colours, Tab
// reaches the chosen one, "use object colors".
TEST_F(TabKeysTest, InspectorPagesAreWalkedInReadingOrder) {
    ASSERT_TRUE(App::instance()._WindowsInspector_Action());
    Inspector* inspector = Inspector::existing();
    ASSERT_NE(inspector, nullptr);
    const QString tabBar = QStringLiteral("qt_tabwidget_tabbar");
    const QStringList pages[] = {
        {"TextField10", "TextField23", "TextField24", "TextField25", "TextField26", "TextField27",
         "TextField28", "TextField29", "CheckBox1", "TextField30", tabBar},
        {"TextField11", "TextField32", "TextField33", "PopupMenu5", "TextField31", "RadioButton1",
         "TextField14", tabBar},
        {"TextField19", "TextField20", "TextField22", "TextField21", "PopupMenu2", "PopupMenu3",
         "PopupMenu4", "CheckBox5", tabBar},
    };
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        inspector->TabPanel1()->setCurrentIndex(page);
        inspector->findChild<QWidget*>(pages[page].front())->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(tabWalk(inspector).join(' ').toStdString(), pages[page].join(' ').toStdString());
    }
}

// A page of the Inspector chosen with the mouse takes the focus at its first control, wherever
// the focus stood on the page left.
TEST_F(TabKeysTest, AnInspectorPageChosenWithTheMouseStartsAtItsFirstControl) {
    ASSERT_TRUE(App::instance()._WindowsInspector_Action());
    Inspector* inspector = Inspector::existing();
    inspector->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(inspector));
    QTabBar* tabs = inspector->TabPanel1()->tabBar();
    const struct {
        int from;
        const char* clicked; // a control low on that page
        int to;
        const char* first;
    } moves[] = {
        {0, "TextField30", 2, "TextField19"},
        {2, "PopupMenu4", 1, "TextField11"},
        {1, "TextField14", 0, "TextField10"},
        {0, "TextField29", 1, "TextField11"},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.clicked);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(move.from).center());
        auto* control = inspector->findChild<QWidget*>(QString::fromLatin1(move.clicked));
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, control->height() / 2));
        ASSERT_EQ(inspector->focusWidget(), control);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(move.to).center());
        ASSERT_EQ(inspector->TabPanel1()->currentIndex(), move.to);
        EXPECT_EQ(inspector->focusWidget()->objectName().toStdString(), move.first);
    }
}

} // namespace
