#include "platform/widgets/TextFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <cmath>

namespace {

// The text of a control whose text must show whole, or an empty text.
QString shownText(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control) ||
        qobject_cast<const QPushButton*>(&control))
        return static_cast<const QAbstractButton&>(control).text();
    return {};
}

// A pop-up menu at rect, widened where its closed box is too narrow for its longest row, and moved
// left where the widening would take it past the right edge of its parent's contents (inside a
// group box's frame and margin). Its size hint would be wider than that, with room for icons it
// does not have.
QRect fitRows(const QComboBox& menu, const QRect& rect) {
    // The style draws the row a pixel inside each side of the box's text field and cuts it off
    // there; the advance is fractional, and the last glyph's fraction still needs a whole pixel.
    constexpr int kRowInset = 1;
    const QFontMetricsF metrics(menu.font());
    qreal longest = 0;
    for (int row = 0; row < menu.count(); ++row)
        longest = std::max(longest, metrics.horizontalAdvance(menu.itemText(row)));
    QStyleOptionComboBox option;
    option.initFrom(&menu);
    option.rect = QRect(QPoint(0, 0), rect.size());
    const QRect field = menu.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, &menu);
    const int room = static_cast<int>(std::ceil(longest)) + 2 * kRowInset;
    QRect fitted = rect;
    fitted.setWidth(std::max(rect.width(), rect.width() - field.width() + room));
    if (const QWidget* parent = menu.parentWidget())
        if (const int edge = std::max(parent->contentsRect().right(), rect.right());
            fitted.right() > edge)
            fitted.moveRight(edge);
    return fitted;
}

} // namespace

QFont layoutFont(QFont font, int points) {
    font.setPixelSize(points);
    return font;
}

QRect fitText(const QWidget& control, const QRect& rect) {
    if (const auto* menu = qobject_cast<const QComboBox*>(&control))
        return fitRows(*menu, rect);
    if (shownText(control).isEmpty())
        return rect;
    QRect fitted = rect;
    const auto* label = qobject_cast<const QLabel*>(&control);
    if (label && label->wordWrap()) {
        fitted.setHeight(std::max(rect.height(), label->heightForWidth(rect.width())));
        return fitted;
    }
    // The size hint holds the text's advance with the control's margins and any indicator.
    fitted.setWidth(std::max(rect.width(), control.sizeHint().width()));
    fitted.setHeight(std::max(rect.height(), control.fontMetrics().height()));
    return fitted;
}

void fitTexts(QWidget& window) {
    for (QWidget* control : window.findChildren<QWidget*>())
        if (const QRect fitted = fitText(*control, control->geometry());
            fitted != control->geometry())
            control->setGeometry(fitted);
}
