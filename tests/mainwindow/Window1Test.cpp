/*
 * Checks the main window's starting state, which controls each tab shows, how closing discards the
 * window, how controls move or stretch when the window is resized, and how a requested content
 * size is bounded. Each test reaches the window through Window1::instance(), which returns the
 * same window until it is closed and builds a new one after that. The rectangles are measured at a
 * central-widget size of 1290 by 747, and the resize and content-size tests check changes from
 * that size.
 */
#include "mainwindow/Window1.h"
#include "platform/widgets/CanvasWidget.h"
#include "platform/widgets/ListBox.h"
#include "support/WindowFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

namespace {

using Window1Test = WindowTest;

TEST_F(Window1Test, ANewWindowShowsThePlotPageWithEmptyControls) {
    Window1* w = Window1::instance();
    // A second call returns the same window rather than building another.
    EXPECT_EQ(Window1::instance(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Untitled");
    // The canvas is 43 narrower and 97 shorter than the central widget. The content-size test
    // expects that same margin at other sizes.
    EXPECT_EQ(w->centralWidget()->size(), QSize(1290, 747));
    EXPECT_EQ(w->Canvas1()->size(), QSize(1247, 650));
    EXPECT_EQ(w->TabPanel1()->currentIndex(), 0);
    EXPECT_EQ(w->TabPanel1()->tabText(1), "Mohrs Circle");
    EXPECT_TRUE(w->Canvas1()->isVisible());
    EXPECT_FALSE(w->MohrCanvas()->isVisible());
    EXPECT_FALSE(w->Listbox1()->isVisible());
    ASSERT_EQ(w->PopupMenu1()->count(), 3);
    EXPECT_EQ(w->PopupMenu1()->itemText(2), "Triangular bisector 3");
    EXPECT_EQ(w->PopupMenu1()->currentIndex(), 0);
    EXPECT_EQ(w->Listbox1()->rowCount(), 0);
    EXPECT_EQ(w->Listbox1()->horizontalHeaderItem(3)->text(), "Incr. Ext.");
    EXPECT_FALSE(w->Listbox1()->isSortingEnabled());
    EXPECT_EQ(w->Label1()->text(), "Line to display:");
    EXPECT_TRUE(w->TextArea1()->logText().isEmpty());
    EXPECT_TRUE(w->TextField3()->text().isEmpty());
    EXPECT_FALSE(w->Timer1()->isActive());
    EXPECT_EQ(w->Timer1()->interval(), 100);
    EXPECT_EQ(w->scaleFactor, 1.0);
    EXPECT_EQ(w->MohrCenter.ubound(), 2);
    EXPECT_EQ(w->MohrCenter(1), 0.0);
}

TEST_F(Window1Test, SelectingATabShowsOnlyThatPagesControls) {
    Window1* w = Window1::instance();
    // On the Info tab the table and log are visible and the plot canvas and TextField3 are hidden.
    // The Mohr's Circle tab likewise swaps TextField1 for TextField4.
    w->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
    EXPECT_TRUE(w->Listbox1()->isVisible());
    EXPECT_TRUE(w->TextArea1()->isVisible());
    EXPECT_FALSE(w->Canvas1()->isVisible());
    EXPECT_FALSE(w->TextField3()->isVisible());
    w->TabPanel1()->setCurrentIndex(Window1::kMohrsCircleTab);
    EXPECT_TRUE(w->MohrCanvas()->isVisible());
    EXPECT_TRUE(w->TextField4()->isVisible());
    EXPECT_FALSE(w->TextField1()->isVisible());
}

TEST_F(Window1Test, ClosingDiscardsTheWindowAndTheNextRequestBuildsAFreshOne) {
    Window1* first = Window1::instance();
    first->TextArea1()->clear();
    first->TextArea1()->appendReport("old log", {});
    first->close();
    EXPECT_EQ(Window1::existing(), nullptr);
    // existing() is null as soon as the window closes, but the widget is deleted only when posted
    // DeferredDelete events run. Flushing them here lets the next instance() build a fresh window,
    // whose log is empty instead of holding "old log".
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Window1* second = Window1::instance();
    EXPECT_TRUE(second->TextArea1()->logText().isEmpty());
}

// Each control follows the edges it is anchored to.
TEST_F(Window1Test, ControlsFollowTheirAnchoredEdgesWhenTheWindowIsResized) {
    Window1* w = Window1::instance();
    struct Case {
        QWidget* control;
        QRect atLayoutSize;
        bool stretchesX, movesX, stretchesY, movesY;
    };
    // Each case gives a control's rectangle at the layout size and says which of its edges follow
    // the window's right and bottom edges.
    const Case cases[] = {
        {w->TabPanel1(), {20, 14, 1250, 713}, true, false, true, false},
        {w->TextField1(), {21, 703, 239, 22}, false, false, false, true},
        {w->TextField2(), {266, 703, 292, 22}, false, false, false, true},
        {w->Canvas1(), {21, 50, 1247, 650}, true, false, true, false},
        {w->TextArea1(), {21, 52, 683, 673}, true, false, true, false},
        {w->TextField3(), {564, 703, 704, 22}, true, false, false, true},
        {w->Listbox1(), {724, 94, 544, 631}, false, true, true, false},
        {w->PopupMenu1(), {836, 52, 179, 20}, false, true, false, false},
        {w->Label1(), {724, 53, 100, 20}, false, true, false, false},
        {w->MohrCanvas(), {21, 50, 1247, 650}, true, false, true, false},
        {w->TextField5(), {266, 703, 292, 22}, false, false, false, true},
        {w->TextField4(), {21, 703, 239, 22}, false, false, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.control->geometry(), c.atLayoutSize) << c.control->objectName().toStdString();

    const int dx = 37;
    const int dy = -120;
    // Growing by 37 and shrinking by 120 tests both directions at once. For example, Listbox1
    // moves to x 761 and its height drops to 511, while TextField1 keeps its x and width and moves
    // up to y 583.
    w->resize(w->size() + QSize(dx, dy));
    ASSERT_EQ(w->centralWidget()->size(), QSize(1290 + dx, 747 + dy));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        const QRect r = c.atLayoutSize;
        EXPECT_EQ(c.control->geometry(),
                  QRect(r.x() + (c.movesX ? dx : 0), r.y() + (c.movesY ? dy : 0),
                        r.width() + (c.stretchesX ? dx : 0), r.height() + (c.stretchesY ? dy : 0)));
    }
}

TEST_F(Window1Test, AContentSizeIsAppliedWithinTheMinimumAndTheScreen) {
    Window1* w = Window1::instance();
    // The central widget takes exactly the requested size, and the canvas keeps its margin at 657
    // by 353.
    w->setContentSize(700, 450);
    EXPECT_EQ(w->centralWidget()->size(), QSize(700, 450));
    EXPECT_EQ(w->Canvas1()->size(), QSize(700 - 43, 450 - 97));
    // An oversized request is bounded so that the whole frame, border included, fits within the
    // screen's available area.
    w->setContentSize(100000, 100000);
    EXPECT_LE(w->frameGeometry().width(), w->screen()->availableGeometry().width());
    EXPECT_LE(w->frameGeometry().height(), w->screen()->availableGeometry().height());
    // A request below the minimum rises to 640 by 400. The list box still has a positive size
    // there rather than collapsing to nothing.
    w->setContentSize(100, 50);
    EXPECT_EQ(w->centralWidget()->size(), QSize(640, 400));
    EXPECT_EQ(w->Canvas1()->size(), QSize(640 - 43, 400 - 97));
    EXPECT_GT(w->Listbox1()->width(), 0);
    EXPECT_GT(w->Listbox1()->height(), 0);
}

} // namespace
