/*
 * Keeps the Info tab's step table and the Window menu's tab marks in step with the window. The
 * line selector lists three triangle bisectors and then each line; its index plus one is the
 * object m read from allLines(m, n). PopupMenu1_Change rebuilds the table for the chosen object,
 * and appendStepTableRow adds the newest step's row. refillLineSelector rebuilds the selector and
 * then the table.
 */
#include "mainwindow/Window1.h"

#include "app/MenuBar1.h"
#include "model/Module_Globals.h"
#include "platform/core/NumberText.h"
#include "platform/widgets/ListBox.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QPainter>
#include <QSignalBlocker>
#include <QTabWidget>

using namespace Module_Globals;

namespace {

// Whether allLines holds object m at step n.
bool measured(std::int64_t m, std::int64_t n) {
    // Bounds check before indexing: objects count from 1 and steps from 0.
    return m >= 1 && m <= allLines.ubound(1) && n >= 0 && n <= allLines.ubound(2);
}

} // namespace

void Window1::TabPanel1_Change() {
    const int tab = TabPanel1()->currentIndex();
    // Indices outside the plot to Info range leave the marks as they are.
    if (tab < kPlotTab || tab > kInfoTab)
        return;
    WindowsPlotTab()->setChecked(tab == kPlotTab);
    WindowsMohrsCircleTab()->setChecked(tab == kMohrsCircleTab);
    WindowsInfoTab()->setChecked(tab == kInfoTab);
}

void Window1::Listbox1_Open() { Listbox1()->horizontalHeader()->setSectionsClickable(true); }

bool Window1::Listbox1_CellBackgroundPaint(QPainter& g, QSize cell, std::int64_t row,
                                           std::int64_t) {
    // Even rows are white and odd rows a light gray.
    g.fillRect(QRect(QPoint(0, 0), cell), QColor(row % 2 == 0 ? 0xFFFFFF : 0xF6F6F6));
    return false;
}

void Window1::writeStepTableRow(std::int64_t row, std::int64_t m, std::int64_t n) {
    const LineData& entry = allLines(m, n);
    const int r = static_cast<int>(row);
    Listbox1()->setCell(r, 0, QString::number(n));
    Listbox1()->setCell(r, 1, formatNumber(entry.length, QStringLiteral("#####.0")));
    Listbox1()->setCell(r, 2, formatNumber(entry.angle, QStringLiteral("-##.0")));
    Listbox1()->setCell(r, 3, formatNumber(entry.incrExt, QStringLiteral("-##.0#####")));
    Listbox1()->setCell(r, 4, formatNumber(entry.finiteExt, QStringLiteral("-##.0#####")));
}

void Window1::PopupMenu1_Change() {
    std::int64_t m = PopupMenu1()->currentIndex() + 1;
    if (m > nlines + 3) {
        // Runs this handler again for the first item before carrying on with it here.
        PopupMenu1()->setCurrentIndex(0);
        m = 1;
    }
    Listbox1()->deleteAllRows();
    // An empty selection, or an object not measured yet, shows no rows.
    for (std::int64_t i = 0; i <= nstep && measured(m, i); ++i) {
        Listbox1()->addRow();
        writeStepTableRow(i, m, i);
    }
}

void Window1::appendStepTableRow() {
    // The row is added first. rowCount then equals nstep + 1 only when the table already held
    // steps 0 to nstep − 1, and only the new row is written. Otherwise the whole table is rebuilt,
    // which deletes every row, this one included.
    Listbox1()->addRow();
    std::int64_t m = PopupMenu1()->currentIndex() + 1;
    if (m > nlines + 3) {
        PopupMenu1()->setCurrentIndex(0); // rebuilds the table for object 1
        m = 1;
    }
    if (Listbox1()->rowCount() == nstep + 1 && measured(m, nstep))
        writeStepTableRow(nstep, m, nstep);
    else
        PopupMenu1_Change();
}

void Window1::refillLineSelector() {
    {
        // With signals blocked, clear and addItem do not run PopupMenu1_Change on a half-built
        // list; it runs once, after the block.
        const QSignalBlocker quiet(PopupMenu1());
        PopupMenu1()->clear();
        for (int k = 1; k <= 3; ++k)
            PopupMenu1()->addItem(QStringLiteral("Triangle bisector %1").arg(k));
        for (std::int64_t i = 1; i <= nlines; ++i)
            PopupMenu1()->addItem(QStringLiteral("Line %1").arg(i));
        PopupMenu1()->setCurrentIndex(0);
    }
    PopupMenu1_Change();
}
