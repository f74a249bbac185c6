#include "platform/widgets/ReadingOrder.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

// The buttons radio is exclusive with: those of its button group, or else the exclusive buttons
// that share its parent.
QList<QAbstractButton*> groupOf(QAbstractButton* radio) {
    if (QButtonGroup* group = radio->group())
        return group->buttons();
    QList<QAbstractButton*> group;
    for (QAbstractButton* button :
         radio->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (button->autoExclusive())
            group << button;
    return group;
}

} // namespace

void setReadingTabOrder(QWidget* window) {
    struct Control {
        QRect place; // in the window's coordinates
        QWidget* widget;
    };
    std::vector<Control> controls;
    // Every control that can take the focus joins the chain, also the radio buttons of a group
    // that Tab passes over for now: Tab stops only at a group's chosen button, and which one that
    // is changes. A combo box's list is a window of its own, outside the chain.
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

void tabStopsAtChosenButton(QAbstractButton* radio) {
    // As Qt does for the button with the focus, which is the chosen one once the user has moved
    // in the group with the mouse or the arrow keys: the other buttons take the focus only by a
    // click.
    const auto chosen = [radio](bool checked) {
        if (!checked)
            return;
        for (QAbstractButton* button : groupOf(radio)) {
            const int policy = button == radio ? button->focusPolicy() | Qt::TabFocus
                                               : button->focusPolicy() & ~Qt::TabFocus;
            button->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy));
        }
    };
    QObject::connect(radio, &QAbstractButton::toggled, radio, chosen);
    chosen(radio->isChecked());
}
