/*
 * Checks the Info tab. The line selector is refilled from the model, and the table holds one row
 * per step of the selected object: step, length, angle, incremental extension and finite
 * extension. It also checks the striped cell backgrounds and the Windows-menu tab marks. The
 * fixture places two lines and applies pure-shear steps. Rows are compared with allLines through
 * the same formatNumber patterns, and selector index i reads allLines(i + 1, step).
 */
#include "app/MenuBar1.h"
#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"
#include "model/Steps.h"
#include "platform/core/NumberText.h"
#include "platform/widgets/ListBox.h"
#include "support/PlaceModel.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QTabWidget>

using namespace Module_Globals;

namespace {

class InfoTabTest : public WindowTest {
protected:
    // Two lines, the selector refilled for them, then `steps` pure-shear steps.
    Window1* placeAndDeform(int steps) {
        Window1* w = Window1::instance();
        placeModel(600, 300, 100, {30, 120});
        w->refillLineSelector();
        for (int i = 0; i < steps; ++i) {
            // ey = 1/1.1 - 1 makes (1 + ex)(1 + ey) = 1.1 × (1/1.1) = 1, so each pure-shear step
            // keeps the area.
            ex = 0.1;
            ey = 1 / 1.1 - 1;
            stepModel(StepKind::Pure);
        }
        return w;
    }

    // Reads the five columns of row r in order: step, length, angle, incremental extension, finite
    // extension.
    static QStringList row(const ListBox* table, int r) {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells << table->cell(r, c);
        return cells;
    }

    // Builds what row n should show for object m from allLines(m, n); selector index m - 1 shows
    // object m, so index 3 reads object 4.
    static QStringList expectedRow(std::int64_t m, std::int64_t n) {
        const LineData& d = allLines(m, n);
        return {QString::number(n), formatNumber(d.length, "#####.0"),
                formatNumber(d.angle, "-##.0"), formatNumber(d.incrExt, "-##.0#####"),
                formatNumber(d.finiteExt, "-##.0#####")};
    }
};

TEST_F(InfoTabTest, EachStepAddsTheRowOfTheSelectedObject) {
    Window1* w = placeAndDeform(0);
    EXPECT_EQ(w->PopupMenu1()->count(), 5);
    EXPECT_EQ(w->PopupMenu1()->itemText(0), "Triangle bisector 1");
    EXPECT_EQ(w->PopupMenu1()->itemText(4), "Line 2");
    // The placement's step 0 came before the refill; the refill rebuilt it.
    ASSERT_EQ(w->Listbox1()->rowCount(), 1);
    EXPECT_EQ(row(w->Listbox1(), 0), expectedRow(1, 0));
    // At step 0 both extensions are zero, and the "-##.0#####" pattern prints them as ".0" with no
    // leading zero.
    EXPECT_EQ(row(w->Listbox1(), 0).mid(3), QStringList({".0", ".0"}));
    // Index 3 is object 4; from here each step appends one row, so three more steps give rows 0 to
    // 3.
    w->PopupMenu1()->setCurrentIndex(3);
    for (int i = 1; i <= 3; ++i) {
        ex = 0.1;
        ey = 1 / 1.1 - 1;
        stepModel(StepKind::Pure);
    }
    ASSERT_EQ(w->Listbox1()->rowCount(), 4);
    for (int n = 0; n <= 3; ++n)
        EXPECT_EQ(row(w->Listbox1(), n), expectedRow(4, n));
}

TEST_F(InfoTabTest, ChoosingAnObjectRebuildsTheTableFromItsMeasurements) {
    Window1* w = placeAndDeform(5);
    w->PopupMenu1()->setCurrentIndex(4); // line 2
    // Five steps plus step 0 give six rows.
    ASSERT_EQ(w->Listbox1()->rowCount(), 6);
    for (int n = 0; n <= 5; ++n)
        EXPECT_EQ(row(w->Listbox1(), n), expectedRow(5, n));
    EXPECT_EQ(w->Listbox1()->cell(5, 0), "5");
}

TEST_F(InfoTabTest, ASelectionOutsideTheObjectsFallsBackToTheFirst) {
    Window1* w = placeAndDeform(2);
    w->PopupMenu1()->setCurrentIndex(4);
    // Shrinking nlines does not move the selector's index, so the change handler is called
    // directly; with index 4 now past the lines left, it selects index 0.
    nlines = 1; // line 2 is gone
    w->PopupMenu1_Change();
    EXPECT_EQ(w->PopupMenu1()->currentIndex(), 0);
    // Two steps plus step 0 give three rows, read from object 1.
    ASSERT_EQ(w->Listbox1()->rowCount(), 3);
    EXPECT_EQ(row(w->Listbox1(), 2), expectedRow(1, 2));
}

TEST_F(InfoTabTest, OnlyMeasurementsThatExistAreShown) {
    Window1* w = placeAndDeform(2);
    // The selector already lists a third line that has not been measured yet.
    nlines = 3;
    w->PopupMenu1()->addItem("Line 3");
    // Index 5 would read allLines(6, …), which no step has filled, so the table stays empty.
    w->PopupMenu1()->setCurrentIndex(5);
    EXPECT_EQ(w->Listbox1()->rowCount(), 0);
    // No selection at all shows nothing either.
    w->PopupMenu1()->setCurrentIndex(-1);
    EXPECT_EQ(w->Listbox1()->rowCount(), 0);
}

TEST_F(InfoTabTest, RowsAreStripedWhiteAndLightGrey) {
    Window1* w = Window1::instance();
    for (int r = 0; r < 4; ++r) {
        // Each cell starts black, so the expected colour at both corners shows the whole cell was
        // filled; the column r % 3 varies without changing the colour, and the call returns false
        // every time.
        QImage cell(20, 10, QImage::Format_RGB32);
        cell.fill(Qt::black);
        QPainter g(&cell);
        EXPECT_FALSE(w->Listbox1_CellBackgroundPaint(g, cell.size(), r, r % 3));
        g.end();
        // Even rows are white and odd rows are 0xF6 grey.
        const QRgb expected = r % 2 == 0 ? qRgb(255, 255, 255) : qRgb(0xF6, 0xF6, 0xF6);
        EXPECT_EQ(cell.pixel(0, 0), expected);
        EXPECT_EQ(cell.pixel(19, 9), expected);
    }
}

TEST_F(InfoTabTest, TheTabShownHasTheOnlyCheckedTabItem) {
    Window1* w = Window1::instance();
    // The plot item is checked first, so the tab change must be seen to uncheck it.
    WindowsPlotTab()->setChecked(true);
    w->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
    EXPECT_FALSE(WindowsPlotTab()->isChecked());
    EXPECT_FALSE(WindowsMohrsCircleTab()->isChecked());
    EXPECT_TRUE(WindowsInfoTab()->isChecked());
    w->TabPanel1()->setCurrentIndex(Window1::kMohrsCircleTab);
    EXPECT_TRUE(WindowsMohrsCircleTab()->isChecked());
    EXPECT_FALSE(WindowsInfoTab()->isChecked());
}

} // namespace
