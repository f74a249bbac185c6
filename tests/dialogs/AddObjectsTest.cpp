/*
 * Tests the Add Objects dialog: its first Okay, the angles read from its four fields, the case
 * with every box unticked, the three ways of leaving it, and a second Okay while a drag is
 * pending. Okay sets globals from Module_Globals (the object flags, nlines, the Langle angles,
 * boxLines, nstep and draggingObjects) and ticks the matching Plot menu marks. It also fills the
 * main window's selector, empties its table, hides the dialog and shows a Waiting for mouse drag
 * prompt. SetUp makes the main window and the dialog; TearDown deletes a prompt left over.
 */
#include "app/App.h"
#include "dialogs/objects/Window_AddObjects.h"
#include "dialogs/objects/Window_WaitingForDrag.h"
#include "mainwindow/Window1.h"
#include "platform/widgets/ListBox.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <vector>

using namespace Module_Globals;

namespace {

class AddObjectsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window = Window1::instance();
        dialog = Window_AddObjects::instance();
    }
    void TearDown() override {
        delete Window_WaitingForDrag::existing();
        WindowTest::TearDown(); // the dialog goes with the main window
    }

    std::vector<QString> selectorRows() const {
        std::vector<QString> rows;
        for (int i = 0; i < window->PopupMenu1()->count(); ++i)
            rows.push_back(window->PopupMenu1()->itemText(i));
        return rows;
    }

    // The texts fill the fields in order from TextField1; fields past the last text given keep
    // what they held.
    void setFields(std::initializer_list<const char*> texts) {
        QLineEdit* fields[] = {dialog->TextField1(), dialog->TextField2(), dialog->TextField3(),
                               dialog->TextField4()};
        int k = 0;
        for (const char* t : texts)
            fields[k++]->setText(QString::fromUtf8(t));
    }

    Window1* window = nullptr;
    Window_AddObjects* dialog = nullptr;
};

TEST_F(AddObjectsTest, FirstOkayMakesACircleWithTheDefaultLines) {
    EXPECT_TRUE(App::instance()._ModelAddObjects_Action());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add Objects"));
    // Only the second box is ticked at first, which is why the first Okay makes a circle.
    EXPECT_TRUE(dialog->CheckBox2()->isChecked());
    for (QCheckBox* box : {dialog->CheckBox1(), dialog->CheckBox3(), dialog->CheckBox4()})
        EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(dialog->TextField1()->text().isEmpty());

    // A table row added beforehand and nstep set to 7 show that Okay empties the table and sets
    // nstep back to 0.
    window->Listbox1()->addRow(); // an old table is cleared
    nstep = 7;
    dialog->PushButton1()->click();

    EXPECT_FALSE(box);
    EXPECT_TRUE(circle);
    EXPECT_FALSE(triangle);
    EXPECT_TRUE(lines);
    EXPECT_EQ(nlines, 2);
    EXPECT_EQ(Langle(1), 45);
    EXPECT_EQ(Langle(2), -45);
    EXPECT_TRUE(boxLines);
    EXPECT_EQ(nstep, 0);
    EXPECT_TRUE(draggingObjects);
    // Only Plot Circle is ticked: Plot Lines stays unticked though lines is true, because the
    // Lines box was not ticked.
    EXPECT_TRUE(PlotCircle()->isChecked());
    EXPECT_FALSE(PlotBox()->isChecked());
    EXPECT_FALSE(PlotTriangle()->isChecked());
    EXPECT_FALSE(PlotLines()->isChecked());
    // The selector lists the three triangle bisectors even with no triangle, then one row per
    // line.
    EXPECT_EQ(selectorRows(), (std::vector<QString>{"Triangle bisector 1", "Triangle bisector 2",
                                                    "Triangle bisector 3", "Line 1", "Line 2"}));
    EXPECT_EQ(window->PopupMenu1()->currentIndex(), 0);
    EXPECT_EQ(window->Listbox1()->rowCount(), 0);
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_NE(Window_WaitingForDrag::existing(), nullptr);
    EXPECT_TRUE(Window_WaitingForDrag::existing()->isVisible());
    EXPECT_EQ(Window_WaitingForDrag::existing()->windowTitle(),
              QStringLiteral("Waiting for mouse drag"));
}

TEST_F(AddObjectsTest, AnglesAreReadFromTheFilledFieldsOnlyWhenLinesIsTicked) {
    struct Case {
        bool linesTicked;
        std::initializer_list<const char*> fields;
        std::vector<double> angles;
        bool defaults;
    };
    // Traced: empty fields are skipped, so {"30", "", "", "-60"} gives two lines. " " and "abc"
    // read as 0 and "12.5xyz" as 12.5, giving three. All fields empty, or Lines unticked, falls
    // back to the lines at 45 and -45.
    const Case cases[] = {
        {true, {"30", "", "", "-60"}, {30, -60}, false},
        {true, {"10", "20", "30", "40"}, {10, 20, 30, 40}, false},
        {true, {" ", "abc", "12.5xyz", ""}, {0, 0, 12.5}, false},
        {true, {"", "", "", ""}, {45, -45}, true},
        {false, {"10", "20", "", ""}, {45, -45}, true},
    };
    // The cases run one after another on the same dialog without a reset; each gives all four
    // texts, so no field keeps an earlier case's text.
    for (const Case& c : cases) {
        dialog->CheckBox4()->setChecked(c.linesTicked);
        setFields(c.fields);
        dialog->PushButton1()->click();
        ASSERT_EQ(nlines, static_cast<std::int64_t>(c.angles.size()));
        for (std::size_t i = 0; i < c.angles.size(); ++i)
            EXPECT_EQ(Langle(static_cast<std::int64_t>(i) + 1), c.angles[i]);
        EXPECT_TRUE(lines);
        // Lines typed after the default lines are laid as diameters again.
        EXPECT_EQ(boxLines, c.defaults);
        EXPECT_EQ(PlotLines()->isChecked(), c.linesTicked);
        // Three bisector rows plus one per line, e.g. 3 + 2 = 5 in the first case.
        EXPECT_EQ(window->PopupMenu1()->count(), 3 + static_cast<int>(c.angles.size()));
    }
}

TEST_F(AddObjectsTest, EveryBoxUntickedStillMakesTheDefaultLines) {
    // This unticks the only box ticked by default.
    dialog->CheckBox2()->setChecked(false);
    dialog->PushButton1()->click();
    // No object is made, yet the two default lines are, and no Plot mark is ticked, so lines alone
    // does not tick Plot Lines.
    EXPECT_FALSE(circle || box || triangle);
    EXPECT_TRUE(lines);
    EXPECT_EQ(nlines, 2);
    for (QAction* mark : {PlotCircle(), PlotBox(), PlotTriangle(), PlotLines()})
        EXPECT_FALSE(mark->isChecked());
}

// Cancel, the Escape key and the window manager's close (Alt+F4) all only hide the dialog.
TEST_F(AddObjectsTest, CancelChangesNothingAndKeepsTheEdits) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Cancel", [&] { dialog->PushButton2()->click(); }},
        {"Escape", [&] { QTest::keyClick(dialog, Qt::Key_Escape); }},
        {"window manager", [&] { dialog->windowHandle()->close(); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        // Each pass reopens the dialog with its command before editing it.
        ASSERT_TRUE(App::instance()._ModelAddObjects_Action());
        dialog->CheckBox1()->setChecked(true);
        // Writing the way's own name into the second field gives each pass an edit of its own to
        // find kept.
        dialog->TextField2()->setText(QString::fromLatin1(way));
        leave();
        // Queued events from the key press and the window manager's close run before the checks.
        QApplication::processEvents();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(box);
        EXPECT_FALSE(draggingObjects);
        EXPECT_FALSE(PlotBox()->isChecked());
        EXPECT_EQ(Window_WaitingForDrag::existing(), nullptr);
        // The same dialog is still returned, so leaving hides it but does not destroy it.
        EXPECT_EQ(Window_AddObjects::instance(), dialog);
        EXPECT_TRUE(dialog->CheckBox1()->isChecked());
        EXPECT_EQ(dialog->TextField2()->text(), QString::fromLatin1(way));
    }
}

TEST_F(AddObjectsTest, OkayAgainWhilePendingKeepsOnePromptAndStopsAnAnimation) {
    dialog->PushButton1()->click();
    Window_WaitingForDrag* prompt = Window_WaitingForDrag::existing();
    // Timer1 is started so that the second Okay can be seen to stop it.
    window->Timer1()->start(30);
    dialog->CheckBox3()->setChecked(true);
    dialog->PushButton1()->click();
    EXPECT_FALSE(window->Timer1()->isActive());
    EXPECT_EQ(Window_WaitingForDrag::existing(), prompt);
    // The prompt is a child of the main window, and a second Okay neither replaces it nor adds
    // another.
    EXPECT_EQ(window->findChildren<Window_WaitingForDrag*>().size(), 1);
    EXPECT_TRUE(triangle);
    EXPECT_TRUE(draggingObjects);
}

} // namespace
