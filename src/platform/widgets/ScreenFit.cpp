#include "platform/widgets/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMoveEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace {

// What the window system adds round the window's content.
QSize frameExtent(const QWidget& window) {
    return window.frameGeometry().size() - window.geometry().size();
}

QScrollArea* newScrollArea() {
    auto* scroll = new QScrollArea();
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    return scroll;
}

// Puts the window's controls into a scroll area that fills the window, so a window smaller than
// its controls need scrolls them rather than squeezing them over each other. The controls keep
// their minimum size and otherwise follow the window: a main window's central widget, and the
// one widget a layout holds. Controls placed by hand, without a layout, keep the size they have.
// Returns whether the window scrolls; a window whose layout holds several parts (Qt's own
// dialogs) is left as it is.
bool scrollContents(QWidget& window) {
    if (auto* main = qobject_cast<QMainWindow*>(&window)) {
        QWidget* central = main->centralWidget();
        if (!central)
            return false;
        if (qobject_cast<QScrollArea*>(central))
            return true;
        auto* scroll = newScrollArea();
        scroll->setWidget(main->takeCentralWidget());
        main->setCentralWidget(scroll);
        return true;
    }
    if (QLayout* layout = window.layout()) {
        QWidget* only = layout->count() == 1 ? layout->itemAt(0)->widget() : nullptr;
        if (!only)
            return false;
        if (qobject_cast<QScrollArea*>(only))
            return true;
        auto* scroll = newScrollArea();
        delete layout->replaceWidget(only, scroll);
        scroll->setWidget(only);
        return true;
    }
    auto* contents = new QWidget();
    contents->setFixedSize(window.size());
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        const bool shown = !child->isHidden();
        child->setParent(contents);
        child->setVisible(shown);
    }
    auto* scroll = newScrollArea();
    scroll->setWidget(contents);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    return true;
}

// The size a window whose controls scroll takes for wanted within room, given the least size its
// controls need: no larger than room, and where only one direction is short, wider (or taller)
// by a scroll bar so that only that direction scrolls.
QSize sizeWithin(const QWidget& window, QSize wanted, QSize room, QSize needed) {
    QSize size = wanted.boundedTo(room);
    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
    const bool scrollsDown = size.height() < needed.height();
    const bool scrollsAcross = size.width() < needed.width();
    if (scrollsDown && !scrollsAcross)
        size.setWidth(std::min(room.width(), std::max(size.width(), needed.width() + bar)));
    if (scrollsAcross && !scrollsDown)
        size.setHeight(std::min(room.height(), std::max(size.height(), needed.height() + bar)));
    return size;
}

// The corner of a frame of size outer that puts it inside available, as near to at as it may;
// a frame too large for available goes to its top-left corner, so its title bar is on screen.
QPoint placeWithin(QPoint at, QSize outer, const QRect& available) {
    const auto along = [](int from, int length, int first, int room) {
        return std::max(first, std::min(from, first + room - length));
    };
    return {along(at.x(), outer.width(), available.left(), available.width()),
            along(at.y(), outer.height(), available.top(), available.height())};
}

// Fits each window when it is first shown, and again whenever the window system changes the
// frame round it: under X11 the frame is known only after the window is shown, and is looked at
// when the window moves, changes size, is exposed or is painted. A window the user moves keeps
// its frame and so its place.
class FitWhenShown : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Every event of the program passes here: the cheap tests come first.
        const QEvent::Type type = event->type();
        const bool shown = type == QEvent::Show;
        const bool exposed = type == QEvent::Expose;
        if (!shown && !exposed && type != QEvent::Move && type != QEvent::Resize &&
            type != QEvent::Paint && type != QEvent::Hide)
            return false;
        QWidget* window = exposed                   ? exposedWindow(watched)
                          : watched->isWidgetType() ? static_cast<QWidget*>(watched)
                                                    : nullptr;
        if (!window || !window->isWindow() || !isFramedWindow(*window))
            return false;
        if (type == QEvent::Hide) {
            rememberPlace(*window);
            return false;
        }
        const QVariant fittedFrame = window->property(kFittedFrame);
        if (shown) {
            window->setProperty(kExposed, false);
            if (!fittedFrame.isValid())
                fit(*window);
            return false;
        }
        // Until the window is on the screen its frame is not known: the window manager may
        // still be building it, or have let the window go, and Qt may report no frame, one of
        // no size or one as large as the screen.
        if (!fittedFrame.isValid() || !onScreen(*window))
            return false;
        takeFrame(*window);
        if (exposed)
            window->setProperty(kExposed, true);
        returnToPlace(*window);
        if (fittedFrame.toSize() != frameExtent(*window) ||
            (type == QEvent::Resize && largerThanScreen(*window))) {
            // A window system that answers an earlier size after the fit's own resize has
            // made the window too large again: that is looked at on every change of size.
            if (exposed)
                // A window framed after it shows is exposed in its frame and painted as this
                // event is delivered, which on a busy machine takes a while: fitted first, it
                // is painted once, in its place, and not first with its title bar off screen.
                fit(*window);
            else
                // Refitted once the event is done with, not in the middle of its delivery.
                QMetaObject::invokeMethod(
                    window,
                    [window] {
                        if (onScreen(*window))
                            fit(*window);
                    },
                    Qt::QueuedConnection);
        }
        return false;
    }

private:
    static constexpr const char* kFittedFrame = "quorvalinFittedFrame";
    // Where the window's contents stood when it was last hidden, and whether it had a frame.
    static constexpr const char* kPlace = "quorvalinPlace";
    static constexpr const char* kPlaceFramed = "quorvalinPlaceFramed";
    // Whether the window has been on the screen since it was last shown.
    static constexpr const char* kExposed = "quorvalinExposed";

    // The window of the program that exposed stands for in the window system, if any.
    static QWidget* exposedWindow(QObject* exposed) {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->windowHandle() == exposed)
                return window;
        return nullptr;
    }

    static bool isFramedWindow(const QWidget& window) {
        switch (window.windowType()) {
        case Qt::Window:
        case Qt::Dialog:
        case Qt::Sheet:
        case Qt::Tool:
            return true;
        default:
            return false;
        }
    }

    static bool onScreen(const QWidget& window) {
        return window.isVisible() && window.windowHandle() && window.windowHandle()->isExposed();
    }

    static bool largerThanScreen(const QWidget& window) {
        const QSize outer = window.frameGeometry().size();
        const QSize room = window.screen()->availableGeometry().size();
        return outer.width() > room.width() || outer.height() > room.height();
    }

    // Notes where the window's contents stand as it is hidden: the window system reports that
    // place itself, while the frame's corner rests on margins the window manager may not have
    // reported yet. A window hidden again before it came back to its place (a dialog closed at
    // once) keeps that place; one hidden before it was ever on the screen has no place of its
    // own yet, and is placed anew when next shown.
    static void rememberPlace(QWidget& window) {
        if (window.property(kPlace).isValid() || !window.property(kExposed).toBool())
            return;
        window.setProperty(kPlace, window.geometry().topLeft());
        window.setProperty(kPlaceFramed, !frameExtent(window).isNull());
    }

    // A window shown again comes back where it was hidden. A dialog centres itself over its
    // parent again as it is shown, and the window manager may place a window anew, a little away
    // from where it stood each time, and report that only after the window is exposed; so the
    // place is asked for even where the window seems to be there. It is asked for the contents,
    // round which the window manager puts the frame: a frame's corner was taken for the
    // contents' place when the window came back where it had stood, and it came back higher by
    // its title bar. The place is asked for only once the window system has the window back and
    // framed, as openbox misreads it before, by up to twice the title bar: after an exposure
    // since it was shown (Qt may still report a window shown again at once as exposed from
    // before), and, for a window that had a frame, once Qt knows its new one.
    static void returnToPlace(QWidget& window) {
        const QVariant place = window.property(kPlace);
        if (!place.isValid() || !window.property(kExposed).toBool() ||
            (window.property(kPlaceFramed).toBool() && frameExtent(window).isNull()))
            return;
        window.setProperty(kPlace, QVariant());
        window.windowHandle()->setPosition(place.toPoint());
    }

    // Brings the frame the widget knows up to date with the one the window system reports. Qt
    // looks at the frame only when the window moves or changes size; a window manager frames a
    // window after it shows, often without moving it, so the widget could keep for good the frame
    // of the moment it was shown: none at all, or one the window manager was still building (a
    // frame of no size). Every size and place the fit works out rests on that frame.
    static void takeFrame(QWidget& window) {
        QWindow* handle = window.windowHandle();
        if (window.frameGeometry() == handle->frameGeometry())
            return;
        // Qt offers no call for this. That a move event sent to the window, to the place it has
        // already, makes the widget read its frame again is how Qt's widgets happen to handle
        // one, not something Qt documents: tried on Qt 6.4.2. Should a later Qt stop doing so,
        // the window tests under a window manager on X find windows whose frame is never known
        // (ScreenFitTest, run by tests/CMakeLists.txt under support/under_window_manager.sh).
        QMoveEvent update(handle->position(), handle->position());
        QCoreApplication::sendEvent(handle, &update);
    }

    static void fit(QWidget& window) {
        window.setProperty(kFittedFrame, frameExtent(window));
        fitToScreen(window);
    }
};

} // namespace

void fitToScreen(QWidget& window) { fitToScreen(window, window.size()); }

void fitToScreen(QWidget& window, QSize wanted) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // At a fractional scale the screen, the window and each side of its frame are each rounded
    // to whole pixels of ours, which may hide up to two of ours that the frame really takes.
    const qreal scale = window.devicePixelRatioF();
    const int rounding = scale == std::floor(scale) ? 0 : 2;
    const QSize frame = frameExtent(window) + QSize(rounding, rounding);
    const QSize room = available.size() - frame;
    QSize size = wanted.boundedTo(room);
    // The least size the controls take, measured before they are put into a scroll area.
    const QSize needed = window.minimumSizeHint().expandedTo(window.minimumSize());
    const bool tooSmall = needed.width() > room.width() || needed.height() > room.height();
    if (tooSmall && scrollContents(window)) {
        size = sizeWithin(window, wanted, room, needed);
        // The window may be made as small as the screen asks, and no smaller than the controls
        // need where the screen has room for that.
        window.setMinimumSize(needed.boundedTo(size));
        window.setMaximumSize(window.maximumSize().expandedTo(size));
    }
    // Otherwise the window gives way as far as its minimum; Qt's own dialogs, which do not scroll,
    // no further.
    if (size != window.size())
        window.resize(size);
    const QPoint at = window.pos(); // where the frame's corner is
    const QPoint inside = placeWithin(at, window.size() + frame, available);
    // Moving a window also tells the window system it has been placed, so only when needed.
    // Keeping a window on the screen is no placement of its own: a dialog that has not been
    // placed still centres itself over its parent as it is shown.
    if (inside != at) {
        const bool placed = window.testAttribute(Qt::WA_Moved);
        window.move(inside);
        window.setAttribute(Qt::WA_Moved, placed);
    }
}

void fitWindowsWhenShown() {
    static FitWhenShown* filter = nullptr;
    if (filter)
        return;
    filter = new FitWhenShown(qApp);
    qApp->installEventFilter(filter);
}
