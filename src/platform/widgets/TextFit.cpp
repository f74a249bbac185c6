#include "platform/widgets/TextFit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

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

} // namespace

QFont layoutFont(QFont font, int points) {
    font.setPixelSize(points);
    return font;
}

QRect fitText(const QWidget& control, const QRect& rect) {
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
