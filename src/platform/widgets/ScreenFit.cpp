#include "platform/widgets/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace {

// What the window system adds round the window's content.
QSize frameExtent(const QWidget& window) {
    return window.frameGeometry().size() - window.geometry().size();
}

QSize lowered(QSize minimum, QSize excess) { return (minimum - excess).expandedTo(QSize(0, 0)); }

// A window whose controls are placed by hand, without a layout, cannot make them smaller: they
// move into a scroll area that fills the window, so each can still be scrolled to.
void scrollContents(QWidget& window) {
    if (window.layout())
        return;
    auto* contents = new QWidget();
    contents->setFixedSize(window.size());
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        const bool shown = !child->isHidden();
        child->setParent(contents);
        child->setVisible(shown);
    }
    auto* scroll = new QScrollArea();
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(contents);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    layout->activate();
}

// Fits each window when it is first shown, and again whenever the window system changes the
// frame round it: under X11 the frame is known only after the window is shown, and is looked at
// when the window moves, changes size or is painted. A window the user moves keeps its frame and
// so its place.
class FitWhenShown : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Every event of the program passes here: the cheap tests come first.
        const QEvent::Type type = event->type();
        const bool shown = type == QEvent::Show;
        if (!shown && type != QEvent::Move && type != QEvent::Resize && type != QEvent::Paint)
            return false;
        if (!watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || !isFramedWindow(*window))
            return false;
        const QVariant fittedFrame = window->property(kFittedFrame);
        if (shown && !fittedFrame.isValid())
            fit(*window);
        else if (!shown && fittedFrame.isValid() && fittedFrame.toSize() != frameExtent(*window))
            // Refitted once the event is done with, not in the middle of its delivery.
            QMetaObject::invokeMethod(
                window, [window] { fit(*window); }, Qt::QueuedConnection);
        return false;
    }

private:
    static constexpr const char* kFittedFrame = "quorvalinFittedFrame";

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

    static void fit(QWidget& window) {
        window.setProperty(kFittedFrame, frameExtent(window));
        fitToScreen(window);
    }
};

} // namespace

void fitToScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize frame = frameExtent(window);
    const QSize room = available.size() - frame;
    const QSize excess = (window.size() - room).expandedTo(QSize(0, 0));
    if (!excess.isNull()) {
        scrollContents(window);
        // The layout's size is the most a window takes, and its minimum yields to the screen.
        window.setMinimumSize(
            lowered(window.minimumSizeHint().expandedTo(window.minimumSize()), excess));
        if (auto* main = qobject_cast<QMainWindow*>(&window); main && main->centralWidget())
            main->centralWidget()->setMinimumSize(
                lowered(main->centralWidget()->minimumSize(), excess));
        window.resize(window.size() - excess);
    }
    const QSize outer = window.size() + frame;
    const QPoint at = window.pos(); // where the frame's corner is
    const QPoint inside(
        std::clamp(at.x(), available.left(), available.right() + 1 - outer.width()),
        std::clamp(at.y(), available.top(), available.bottom() + 1 - outer.height()));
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
