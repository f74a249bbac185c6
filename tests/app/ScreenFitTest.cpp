// Every window fits the screen it opens on, frame and all. On a desktop-sized screen that is
// the layout's size; the small-screen runs (tests/CMakeLists.txt) show a laptop at larger scale
// factors, where the window must give way: its controls then scroll, never overlap, and each can
// be scrolled into view.
#include "app/About_Window.h"
#include "dialogs/deformation/AnimateDialog.h"
#include "dialogs/objects/Window_WaitingForDrag.h"
#include "inspector/Inspector.h"
#include "mainwindow/Window1.h"
#include "platform/widgets/CanvasWidget.h"
#include "support/DeformationFixture.h"
#include "support/WindowOpenings.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

std::string describe(const QRect& r) {
    std::ostringstream text;
    text << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    return text.str();
}

// The frame each window had when it was first painted in one. A window system that frames a
// window after it shows may put the frame partly off the screen; a window fitted to it only
// after that paint shows there, title bar out of reach, until it is painted again.
class FirstFramedPaint : public QObject {
public:
    FirstFramedPaint() { qApp->installEventFilter(this); }

    // The frame, or an empty rectangle where window has not been painted in a frame; forgotten
    // then, as a window opened later may have the same address.
    QRect take(const QWidget* window) { return frames.take(window); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        const auto* window = static_cast<const QWidget*>(watched);
        if (window->isWindow() && !frames.contains(window) &&
            window->frameGeometry() != window->geometry())
            frames.insert(window, window->frameGeometry());
        return false;
    }

private:
    QHash<const QWidget*, QRect> frames;
};

// The windows go with the main window they belong to; the dialogs need objects to work on.
class ScreenFitTest : public DeformationTest {
protected:
    // Waits until the window is shown with its frame and the frame has kept still a while: a
    // window manager frames a window some time after it shows, and the window is fitted again
    // then. A busy machine may take seconds for that.
    static void waitForFrame(QWidget* window) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 20000));
        QRect last;
        QElapsedTimer still;
        const bool settled = QTest::qWaitFor(
            [&] {
                const QRect now = window->frameGeometry();
                if (now != last || now == window->geometry()) {
                    last = now;
                    still.start();
                    return false;
                }
                return still.elapsed() >= 300;
            },
            30000);
        ASSERT_TRUE(settled) << window->windowTitle().toStdString() << ": no frame came";
    }

    // The window's whole frame lies in the screen's available area.
    static void expectOnScreen(QWidget* window) {
        ASSERT_NO_FATAL_FAILURE(waitForFrame(window));
        const QRect available = window->screen()->availableGeometry();
        EXPECT_TRUE(available.contains(window->frameGeometry()))
            << window->windowTitle().toStdString() << ": frame "
            << describe(window->frameGeometry()) << " on " << describe(available);
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            const QRect workArea = numbersOf("xprop", {"-root", "_NET_WORKAREA"});
            const QRect frame = xFrame(window->winId());
            EXPECT_TRUE(workArea.contains(frame))
                << window->windowTitle().toStdString() << ": on the X server the frame is "
                << describe(frame) << " on " << describe(workArea);
        }
    }

    // The first four numbers a command prints after "=", as a rectangle's x, y, width and height
    // (or as the four of a frame's extents: left, right, top, bottom).
    static QRect numbersOf(const QString& command, const QStringList& arguments) {
        QProcess run;
        run.start(command, arguments);
        run.waitForFinished(10000);
        const QString out = QString::fromLocal8Bit(run.readAllStandardOutput());
        const QStringList parts = out.section('=', 1).split(',');
        if (parts.size() < 4)
            return {};
        return QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
    }

    // The frame of the window with the X id window as the X server has it, in the screen's own
    // pixels: our figures are rounded to whole scaled pixels and may hide the frame's last one.
    static QRect xFrame(WId window) {
        const QString id = QString::number(window);
        QProcess run;
        run.start("xwininfo", {"-id", id});
        run.waitForFinished(10000);
        const QString out = QString::fromLocal8Bit(run.readAllStandardOutput());
        const auto value = [&out](const char* label) {
            const qsizetype at = out.indexOf(QLatin1String(label));
            return at < 0 ? 0 : out.mid(at + qstrlen(label)).section('\n', 0, 0).trimmed().toInt();
        };
        const QRect client(value("Absolute upper-left X:"), value("Absolute upper-left Y:"),
                           value("Width:"), value("Height:"));
        const QRect extents = numbersOf("xprop", {"-id", id, "_NET_FRAME_EXTENTS"});
        return client.adjusted(-extents.x(), -extents.width(), extents.y(), extents.height());
    }

    // What the user sees of window: it is on the screen; each of its controls can be seen whole,
    // after scrolling to it where the window is too small for its layout; no control lies over
    // another; and the window scrolls only the way the screen is too short for it.
    static void expectFitted(QWidget* window, const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(expectOnScreen(window));
        expectEachControlInReach(window);
        expectNoOverlaps(window);
        expectScrollOnlyWhereShort(window);
    }

    // The controls of window to look at: those shown now that are ours (ours have names, Qt's
    // own parts of a control have names from "qt_"), but not the boxes and tab panels that hold
    // others and so reach round them.
    static QList<QWidget*> controlsOf(QWidget* window) {
        QList<QWidget*> controls;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            const QString name = control->objectName();
            if (control->isVisibleTo(window) && !name.isEmpty() && !name.startsWith("qt_") &&
                !qobject_cast<QTabWidget*>(control) && !qobject_cast<QGroupBox*>(control) &&
                !qobject_cast<QScrollArea*>(control))
                controls.append(control);
        }
        return controls;
    }

    static void expectEachControlInReach(QWidget* window) {
        for (QWidget* control : controlsOf(window)) {
            for (QWidget* up = control->parentWidget(); up != window; up = up->parentWidget())
                if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                    const QRect at(control->mapTo(scroll->widget(), QPoint(0, 0)), control->size());
                    scroll->ensureVisible(at.right(), at.bottom(), 1, 1);
                    scroll->ensureVisible(at.left(), at.top(), 0, 0);
                }
            EXPECT_TRUE(shownWhole(control)) << control->objectName().toStdString();
        }
    }

    // The part of control that shows something, in the control's coordinates: a label's text, a
    // check box's or radio button's indicator and text, all of any other control.
    static QRect seenPart(const QWidget* control) {
        if (const auto* label = qobject_cast<const QLabel*>(control);
            label && label->pixmap().isNull())
            return label->fontMetrics().boundingRect(label->contentsRect(),
                                                     int(label->alignment()) |
                                                         (label->wordWrap() ? Qt::TextWordWrap : 0),
                                                     label->text());
        const auto* check = qobject_cast<const QCheckBox*>(control);
        const auto* radio = qobject_cast<const QRadioButton*>(control);
        if (check || radio) {
            const auto* button = static_cast<const QAbstractButton*>(control);
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect contents = button->style()->subElementRect(
                check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option,
                button);
            return QRect(0, 0,
                         contents.left() + button->fontMetrics().horizontalAdvance(option.text),
                         button->height());
        }
        return control->rect();
    }

    static void expectNoOverlaps(QWidget* window) {
        const QList<QWidget*> controls = controlsOf(window);
        const auto placed = [window](const QWidget* c) {
            return seenPart(c).translated(c->mapTo(window, QPoint(0, 0)));
        };
        for (qsizetype i = 0; i < controls.size(); ++i)
            for (qsizetype j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(placed(controls[i]).intersects(placed(controls[j])))
                    << controls[i]->objectName().toStdString() << " "
                    << describe(placed(controls[i])) << " overlaps "
                    << controls[j]->objectName().toStdString() << " "
                    << describe(placed(controls[j]));
    }

    // A window with room to spare across (or down) the screen shows no scroll bar that way.
    static void expectScrollOnlyWhereShort(QWidget* window) {
        const QRect available = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        for (const QScrollArea* scroll : window->findChildren<QScrollArea*>()) {
            if (scroll->parentWidget() != window)
                continue; // only the one that holds the window's controls
            if (frame.width() < available.width()) {
                EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible())
                    << "scrolls across, frame " << describe(frame);
            }
            if (frame.height() < available.height()) {
                EXPECT_FALSE(scroll->verticalScrollBar()->isVisible())
                    << "scrolls down, frame " << describe(frame);
            }
        }
    }

    // Whether control shows whole inside its window.
    static bool shownWhole(const QWidget* control) {
        const QRect inWindow(control->mapTo(control->window(), QPoint(0, 0)), control->size());
        return control->window()->rect().contains(inWindow);
    }

    static QRect onScreen(const QWidget* control) {
        return QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
    }
};

TEST_F(ScreenFitTest, TheMainWindowFitsTheScreenAndKeepsItsReadOutsInView) {
    Window1* w = Window1::instance();
    for (int tab : {Window1::kPlotTab, Window1::kMohrsCircleTab, Window1::kInfoTab}) {
        w->TabPanel1()->setCurrentIndex(tab);
        ASSERT_NO_FATAL_FAILURE(expectFitted(w, "page " + std::to_string(tab)));
    }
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

TEST_F(ScreenFitTest, EveryOtherWindowAndDialogFitsTheScreen) {
    std::vector<Opening> windows = modelDialogs();
    windows.push_back(byCommand<Inspector>("Inspector", &App::_WindowsInspector_Action));
    windows.push_back(byCommand<About_Window>("About", &App::_WindowsAbout_Action));
    FirstFramedPaint painted;
    for (const auto& [what, open] : windows) {
        QWidget* window = open();
        ASSERT_NE(window, nullptr) << what;
        if (auto* inspector = qobject_cast<Inspector*>(window)) {
            for (int tab = 0; tab < inspector->TabPanel1()->count(); ++tab) {
                inspector->TabPanel1()->setCurrentIndex(tab);
                ASSERT_NO_FATAL_FAILURE(
                    expectFitted(inspector, "Inspector, tab " + std::to_string(tab)));
            }
        } else {
            ASSERT_NO_FATAL_FAILURE(expectFitted(window, what));
        }
        const QRect firstPainted = painted.take(window);
        if (!firstPainted.isNull()) {
            EXPECT_TRUE(window->screen()->availableGeometry().contains(firstPainted))
                << what << " was first painted in its frame at " << describe(firstPainted);
        }
        window->close();
    }
}

// The prompt stands over the plot, where the drag it asks for is made, and leaves the menus and
// the tabs free.
TEST_F(ScreenFitTest, TheWaitingPromptLeavesTheMenusAndTabsFree) {
    Window1* w = Window1::instance();
    ASSERT_NO_FATAL_FAILURE(waitForFrame(w));
    Window_WaitingForDrag* prompt = Window_WaitingForDrag::instance();
    ASSERT_NO_FATAL_FAILURE(expectOnScreen(prompt));
    const QRect frame = prompt->frameGeometry();
    EXPECT_FALSE(frame.intersects(onScreen(w->menuBar()))) << describe(frame);
    EXPECT_FALSE(frame.intersects(onScreen(w->TabPanel1()->tabBar()))) << describe(frame);
    EXPECT_TRUE(frame.intersects(onScreen(w->Canvas1()))) << describe(frame);
}

// A dialog hidden and shown again (the Animate dialog hides when the animation starts, and the
// Model menu shows it again) comes back where it was, frame and all.
TEST_F(ScreenFitTest, ADialogShownAgainComesBackToItsPlace) {
    const auto open = [] {
        App::instance()._ModelAnnimate_Action();
        return AnimateDialog::instance();
    };
    QWidget* dialog = open();
    ASSERT_NO_FATAL_FAILURE(waitForFrame(dialog));
    const QPoint first = dialog->frameGeometry().topLeft();
    // At a fractional scale the place goes to the window system in its own pixels and comes
    // back rounded to whole pixels of ours, so it may differ by one.
    const qreal scale = dialog->devicePixelRatioF();
    const int rounding = scale == std::floor(scale) ? 0 : 1;
    for (int time = 1; time <= 3; ++time) {
        dialog->findChild<QPushButton*>(QStringLiteral("PushButton2"))->click();
        ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }));
        ASSERT_EQ(open(), dialog);
        ASSERT_NO_FATAL_FAILURE(waitForFrame(dialog));
        const QPoint now = dialog->frameGeometry().topLeft();
        EXPECT_LE(std::abs(now.x() - first.x()), rounding) << "shown again, time " << time;
        EXPECT_LE(std::abs(now.y() - first.y()), rounding) << "shown again, time " << time;
    }
}

// Whether the window manager holds window: it has taken the window on and not yet let it go.
bool heldByWindowManager(const QString& window) {
    QProcess run;
    run.start("xprop", {"-id", window, "WM_STATE"});
    run.waitForFinished(10000);
    const QByteArray state = run.readAllStandardOutput();
    return state.contains("Normal") || state.contains("Iconic");
}

// Waits until the window manager, if one runs, holds the shown window (held) or has let go of
// the hidden one (!held), as it has by the time a user can close it or open it again. Shown
// again while the window manager is still taking it on or letting it go, a window may be left
// unmapped or without a frame whatever the program does (openbox, on a busy machine).
void waitForWindowManager(QWidget* window, bool held) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const QString id = QString::number(window->winId());
    const bool done =
        QTest::qWaitFor([&id, held] { return heldByWindowManager(id) == held; }, 20000);
    ASSERT_TRUE(done) << (held ? "the window manager did not take the shown window on"
                               : "the window manager kept the hidden window");
}

// A dialog closed with Escape at once, before it has come to its place in its frame, comes back
// where it was to go: where a new one opens, or where it stood when it was last hidden. Where no
// window manager runs, the same holds for one closed before it is even on the screen; under one,
// that dialog may still be on its way when it is hidden, and be lost to it (see
// waitForWindowManager).
TEST_F(ScreenFitTest, ADialogClosedAtOnceComesBackWhereItWasToGo) {
    const auto open = [] {
        App::instance()._ModelAnnimate_Action();
        return AnimateDialog::instance();
    };
    const qreal scale = Window1::instance()->devicePixelRatioF();
    const int rounding = scale == std::floor(scale) ? 0 : 1;
    const bool windowManager = QGuiApplication::platformName() == QLatin1String("xcb");
    for (const bool onScreen : {false, true}) {
        if (!onScreen && windowManager)
            continue;
        SCOPED_TRACE(onScreen ? "closed once on the screen" : "closed before it is on the screen");
        const auto expectAt = [rounding](QWidget* dialog, QPoint place, const char* what) {
            ASSERT_NO_FATAL_FAILURE(waitForFrame(dialog));
            // A busy window manager may take the place asked for after the frame has stood still
            // a while: the frame is given until the hang guard to come there.
            const auto there = [&] {
                const QPoint now = dialog->frameGeometry().topLeft();
                return std::abs(now.x() - place.x()) <= rounding &&
                       std::abs(now.y() - place.y()) <= rounding;
            };
            (void)QTest::qWaitFor(there, 20000); // the expectations below tell how far off
            const QPoint now = dialog->frameGeometry().topLeft();
            EXPECT_LE(std::abs(now.x() - place.x()), rounding) << what << ": x " << now.x();
            EXPECT_LE(std::abs(now.y() - place.y()), rounding) << what << ": y " << now.y();
        };
        const auto openAndEscapeAtOnce = [&open, onScreen] {
            QWidget* dialog = open();
            if (onScreen) {
                // Qt may still count the window exposed from before it was hidden: under a
                // window manager it is on the screen once the window manager holds it.
                EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog, 20000));
                waitForWindowManager(dialog, true);
            }
            QTest::keyClick(dialog, Qt::Key_Escape);
            EXPECT_FALSE(dialog->isVisible());
            waitForWindowManager(dialog, false);
            return open();
        };

        // A new dialog opens over the main window, once that has come to its place.
        ASSERT_NO_FATAL_FAILURE(waitForFrame(Window1::instance()));
        QWidget* dialog = open();
        ASSERT_NO_FATAL_FAILURE(waitForFrame(dialog));
        const QPoint fresh = dialog->frameGeometry().topLeft();
        dialog->close(); // discarded: the next one is new
        QApplication::processEvents();

        dialog = openAndEscapeAtOnce();
        ASSERT_NO_FATAL_FAILURE(expectAt(dialog, fresh, "new"));

        // Where it stands and where the user moved it, each closed and opened again at once.
        for (const QPoint place : {fresh, fresh + QPoint(90, 60)}) {
            if (place != fresh) {
                dialog->windowHandle()->setFramePosition(place);
                ASSERT_NO_FATAL_FAILURE(expectAt(dialog, place, "moved"));
            }
            for (int time = 1; time <= 2; ++time) {
                SCOPED_TRACE("time " + std::to_string(time));
                QTest::keyClick(dialog, Qt::Key_Escape);
                ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }));
                ASSERT_NO_FATAL_FAILURE(waitForWindowManager(dialog, false));
                ASSERT_EQ(openAndEscapeAtOnce(), dialog);
                ASSERT_NO_FATAL_FAILURE(expectAt(dialog, place, "closed at once"));
            }
        }
        dialog->close();
        QApplication::processEvents();
    }
}

// A dialog of Qt's own that is too large for the screen shows its title bar, so it can be moved.
TEST_F(ScreenFitTest, QtsOwnDialogsShowTheirTitleBar) {
    QColorDialog colours(Window1::instance());
    colours.show();
    ASSERT_NO_FATAL_FAILURE(waitForFrame(&colours));
    const QRect available = colours.screen()->availableGeometry();
    const QRect frame = colours.frameGeometry();
    EXPECT_TRUE(available.contains(frame.topLeft()))
        << describe(frame) << " on " << describe(available);
    if (frame.width() <= available.width() && frame.height() <= available.height()) {
        EXPECT_TRUE(available.contains(frame)) << describe(frame);
    }
}

} // namespace
