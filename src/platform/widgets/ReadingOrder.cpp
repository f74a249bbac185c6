#include "platform/widgets/ReadingOrder.h"

#include <QWidget>
#include <algorithm>
#include <vector>

void setReadingTabOrder(QWidget* window) {
    struct Control {
        QRect place; // in the window's coordinates
        QWidget* widget;
    };
    std::vector<Control> controls;
    // Every control that can take the focus joins the chain, also the radio buttons of a group
    // that Tab passes over for now: Qt lets Tab stop only at a group's chosen button, and which
    // one that is changes. A combo box's list is a window of its own, outside the chain.
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->focusPolicy() != Qt::NoFocus && !widget->focusProxy() &&
            widget->window() == window)
            controls.push_back({QRect(widget->mapTo(window, QPoint()), widget->size()), widget});
    std::stable_sort(controls.begin(), controls.end(), [](const Control& a, const Control& b) {
        return a.place.top() < b.place.top();
    });
    for (auto row = controls.begin(); row != controls.end();) {
        const int bottom = row->place.bottom();
        const auto end = std::find_if(row, controls.end(), [bottom](const Control& c) {
            return c.place.center().y() > bottom;
        });
        std::stable_sort(row, end, [](const Control& a, const Control& b) {
            return a.place.left() < b.place.left();
        });
        row = end;
    }
    for (std::size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1].widget, controls[i].widget);
}
