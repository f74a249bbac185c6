/*
 * Tests the Windows menu commands. The three tab commands switch the main window's tab panel and
 * move a single check mark among their menu items. The About command shows one About window, which
 * a click discards, and its logo is loaded from the resource folder when the file is there. The
 * target cursor's picture and hot spot are also checked. TearDown deletes any About window left
 * over, so each test starts with About_Window::existing() finding none.
 */
#include "app/About_Window.h"
#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/Resources.h"
#include "mainwindow/Window1.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTextEdit>

namespace {

class WindowCommandsTest : public WindowTest {
protected:
    void TearDown() override {
        delete About_Window::existing();
        WindowTest::TearDown();
    }
    static int tab() { return Window1::instance()->TabPanel1()->currentIndex(); }
    // The marks come in the order Plot, Mohr's Circle, Info, as in the expected lists.
    static QList<bool> marks() {
        return {WindowsPlotTab()->isChecked(), WindowsMohrsCircleTab()->isChecked(),
                WindowsInfoTab()->isChecked()};
    }
};

TEST_F(WindowCommandsTest, ATabCommandShowsItsTabAndMovesTheMark) {
    App& app = App::instance();
    // With Plot checked and the Plot tab showing, the Plot command returns false and the marks
    // stay as they were.
    WindowsPlotTab()->setChecked(true);
    EXPECT_FALSE(app._WindowsPlotTab_Action());
    EXPECT_EQ(marks(), QList<bool>({true, false, false}));

    EXPECT_TRUE(app._WindowsInfoTab_Action());
    EXPECT_EQ(tab(), Window1::kInfoTab);
    EXPECT_EQ(marks(), QList<bool>({false, false, true}));

    EXPECT_TRUE(app._WindowsMohrsCircleTab_Action());
    EXPECT_EQ(tab(), Window1::kMohrsCircleTab);
    EXPECT_EQ(marks(), QList<bool>({false, true, false}));
    // Repeating the command of the tab already shown returns false.
    EXPECT_FALSE(app._WindowsMohrsCircleTab_Action());
}

// A model file can leave Info Tab checked while the Plot tab shows.
TEST_F(WindowCommandsTest, AMarkOutOfStepIsFirstOnlyCleared) {
    App& app = App::instance();
    // The main window is made before the mark is set, so tab() reads a panel that exists.
    Window1::instance();
    WindowsInfoTab()->setChecked(true);
    EXPECT_FALSE(app._WindowsPlotTab_Action());
    // Traced: Info is checked while Plot shows, so the first Info command returns true yet only
    // clears the mark, leaving the Plot tab; the second one then shows the Info tab.
    EXPECT_TRUE(app._WindowsInfoTab_Action());
    EXPECT_EQ(tab(), Window1::kPlotTab);
    EXPECT_FALSE(WindowsInfoTab()->isChecked());
    EXPECT_TRUE(app._WindowsInfoTab_Action());
    EXPECT_EQ(tab(), Window1::kInfoTab);
}

TEST_F(WindowCommandsTest, AboutShowsOneWindowThatAClickDiscards) {
    App& app = App::instance();
    EXPECT_TRUE(app._WindowsAbout_Action());
    About_Window* about = About_Window::existing();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->size(), QSize(296, 423));
    EXPECT_EQ(about->windowTitle(), "About Quorvalin");
    EXPECT_EQ(about->Label2()->text(), "v. 3.6.5 (64 bit)");
    EXPECT_TRUE(about->TextArea1()->isReadOnly());
    // The manual holds no citations, so the text does not send the reader there for them.
    EXPECT_FALSE(about->TextArea1()->toPlainText().contains("manual", Qt::CaseInsensitive));
    // A second About command returns true but reuses the window already shown.
    EXPECT_TRUE(app._WindowsAbout_Action());
    EXPECT_EQ(About_Window::existing(), about);

    // A press on a label reaches the window, like one on its own surface.
    const QPoint at = about->Label1()->geometry().center();
    // The press is sent to the child under the label's centre (the label, if nothing covers it),
    // or to the window if there is none. The window must drop out of existing() at once, even
    // though its deletion waits.
    QMouseEvent press(QEvent::MouseButtonPress, at, about->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(about->childAt(at) ? about->childAt(at) : about, &press);
    EXPECT_EQ(About_Window::existing(), nullptr);
    // Flushing the deferred deletions destroys the discarded window, so the next command builds a
    // new one, whose version label must again be set.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(app._WindowsAbout_Action());
    ASSERT_NE(About_Window::existing(), nullptr);
    EXPECT_EQ(About_Window::existing()->Label2()->text(), "v. 3.6.5 (64 bit)");
}

TEST_F(WindowCommandsTest, TheLogoComesFromTheResourceFolderWhenItIsThere) {
    const QString logo = QDir(resourceFolder()).filePath("QuorvalinLogo.png");
    // With the logo removed, the window shows an empty pixmap and keeps Label1 visible instead.
    QFile::remove(logo);
    App::instance()._WindowsAbout_Action();
    EXPECT_TRUE(About_Window::existing()->ImageWell1()->pixmap().isNull());
    EXPECT_TRUE(About_Window::existing()->Label1()->isVisible());
    About_Window::existing()->close();

    // The resource folder may not exist yet, so it is made before the logo is copied in from the
    // sources.
    ASSERT_TRUE(QDir().mkpath(resourceFolder()));
    ASSERT_TRUE(QFile::copy(
        QStringLiteral(QUORVALIN_TEST_DATA "/../../resources/QuorvalinLogo.png"), logo));
    App::instance()._WindowsAbout_Action();
    // 256 by 151 is the size of the copied logo, which shows the file was loaded; it is then
    // removed so the folder is left without it.
    EXPECT_EQ(About_Window::existing()->ImageWell1()->pixmap().size(), QSize(256, 151));
    QFile::remove(logo);
}

TEST(TargetCursor, IsTheCrossHairOfItsRecordWithTheHotSpotAtTheCentre) {
    const char* const rows[16] = {
        "......oXo.......", "......oXo.......", "......oXo.......", "......oXo.......",
        ".....oXXXo......", "....oX...Xo.....", "ooooX.....Xoooo.", "XXXXX.....XXXXX.",
        "ooooX.....Xoooo.", "....oX...Xo.....", ".....oXXXo......", "......oXo.......",
        "......oXo.......", "......oXo.......", "......oXo.......", "................",
    };
    const QImage picture = targetCursorPicture();
    ASSERT_EQ(picture.size(), QSize(16, 16));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb p = picture.pixel(x, y);
            // A transparent pixel reads as '.', an opaque one with no red as 'X', and any other
            // opaque one as 'o'.
            const char seen = qAlpha(p) == 0 ? '.' : (qRed(p) == 0 ? 'X' : 'o');
            EXPECT_EQ(seen, rows[y][x]) << "row " << y << " column " << x;
        }
    const QCursor cursor = TargetCursor();
    // Column 7 holds the vertical bar and row 7 the horizontal one, so (7, 7) is where they would
    // cross, inside the open ring, a pixel that is itself blank.
    EXPECT_EQ(cursor.hotSpot(), QPoint(7, 7));
    // The cursor's pixmap is brought to ARGB32 before comparing, so it must carry the same pixels
    // as targetCursorPicture.
    EXPECT_EQ(cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32), picture);
}

} // namespace
