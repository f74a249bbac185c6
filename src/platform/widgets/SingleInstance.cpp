#include "platform/widgets/SingleInstance.h"

#include <QEvent>
#include <QWidget>

CloseWatch::CloseWatch(QWidget* window, std::function<void()> forget)
    : QObject(window), forget_(std::move(forget)) {
    window->installEventFilter(this);
}

bool CloseWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Close || watched != parent())
        return false;
    // The window's own close handler decides; only an accepted close forgets it.
    watched->event(event);
    if (event->isAccepted())
        forget_();
    return true;
}
