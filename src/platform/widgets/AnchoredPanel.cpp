/*
 * Places each registered child by shifting or stretching its design rectangle by how far the
 * panel's size differs from its design size, then letting fitText enlarge it. place applies this
 * at once; resizeEvent reapplies it to every child.
 */
#include "platform/widgets/AnchoredPanel.h"

#include "platform/widgets/TextFit.h"

AnchoredPanel::AnchoredPanel(QSize designSize, QWidget* parent)
    : QWidget(parent), designSize_(designSize) {
    resize(designSize);
}

void AnchoredPanel::place(QWidget* child, QRect rect, int edges) {
    placements_.append({child, rect, edges});
    child->setGeometry(placedAt(placements_.back(), size()));
}

QRect AnchoredPanel::placedAt(const Placement& p, QSize size) const {
    const int dx = size.width() - designSize_.width();
    const int dy = size.height() - designSize_.height();
    int left = p.rect.left();
    int top = p.rect.top();
    int width = p.rect.width();
    int height = p.rect.height();
    // With a 400-pixel design width shown at 500, dx is 100: a child anchored right only moves its
    // left from 10 to 110, and one anchored both ways widens by 100.
    if (p.edges & Right) {
        if (p.edges & Left)
            width += dx;
        else
            left += dx;
    }
    if (p.edges & Bottom) {
        if (p.edges & Top)
            height += dy;
        else
            top += dy;
    }
    return fitText(*p.child, QRect(left, top, width, height));
}

void AnchoredPanel::resizeEvent(QResizeEvent* event) {
    for (const Placement& p : placements_)
        p.child->setGeometry(placedAt(p, size()));
    QWidget::resizeEvent(event);
}
