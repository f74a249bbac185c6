/*
 * Checks that each label, check box, radio button, push button and pop-up menu shown in the main
 * window's Info tab, the model dialogs, three Inspector tabs and the About window is big enough
 * for its whole text. Each window comes as an Opening, a name and a function that shows the window
 * and returns it. The test lets pending events run so the layouts settle, then walks the window's
 * visible children. Pop-up menus are measured row by row against their edit field. Other controls
 * are measured with their font metrics plus the indicator or margin width from textLeft.
 */
#include "app/About_Window.h"
#include "inspector/Inspector.h"
#include "support/DeformationFixture.h"
#include "support/WindowOpenings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <functional>

namespace {

// Where the text of a one-line control begins: after the check box's or radio button's indicator
// and its spacing, inside a push button's margins.
int textLeft(const QWidget& control) {
    // The metrics are asked with the control itself as the widget, so a style that sizes
    // indicators per widget is measured as drawn. Any other kind of control gets 0, which is how
    // labels are measured from their left edge.
    const QStyle* style = control.style();
    if (qobject_cast<const QCheckBox*>(&control))
        return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &control) +
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &control);
    if (qobject_cast<const QRadioButton*>(&control))
        return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &control) +
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &control);
    // This is one side's margin only; expectWholeTexts doubles it for push buttons.
    if (qobject_cast<const QPushButton*>(&control))
        return style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &control);
    return 0;
}

// Every row of a pop-up menu shows whole in the menu's closed box, which lies inside its parent.
void expectWholeRows(const QComboBox& menu, const char* what) {
    SCOPED_TRACE(std::string(what) + ": " + menu.objectName().toStdString());
    // The edit field is what is left of the closed box after its frame and arrow, so rows are
    // compared with its width and not with the whole box's width.
    QStyleOptionComboBox option;
    option.initFrom(&menu);
    const QRect field = menu.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, &menu);
    for (int row = 0; row < menu.count(); ++row)
        EXPECT_LE(menu.fontMetrics().horizontalAdvance(menu.itemText(row)), field.width())
            << menu.itemText(row).toStdString();
    // The parent's rect and the menu's geometry are both in the parent's coordinates, so this asks
    // that the closed box lie wholly inside its parent.
    EXPECT_TRUE(menu.parentWidget()->rect().contains(menu.geometry()));
}

// Every label, check box, radio button, push button and pop-up menu that window shows has room for
// its whole text: the height its wrapped lines take, or the advance of its one line beside its
// indicator.
void expectWholeTexts(QWidget* window, const char* what) {
    // findChildren searches recursively, so controls in nested panels and tab pages are reached;
    // isVisibleTo drops those that are hidden or sit on tabs not shown.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(window))
            continue;
        const auto* label = qobject_cast<QLabel*>(control);
        const auto* button = qobject_cast<QAbstractButton*>(control);
        if (!label && !qobject_cast<QCheckBox*>(control) && !qobject_cast<QRadioButton*>(control) &&
            !qobject_cast<QPushButton*>(control) && !qobject_cast<QComboBox*>(control))
            continue;
        if (const auto* menu = qobject_cast<QComboBox*>(control)) {
            expectWholeRows(*menu, what);
            continue;
        }
        // Pop-up menus have already left the loop, so a control that is not a label is a check
        // box, radio button or push button, all of them QAbstractButton, and button is not null
        // here.
        const QString text = label ? label->text() : button->text();
        if (text.isEmpty())
            continue;
        SCOPED_TRACE(std::string(what) + ": " + control->objectName().toStdString() + " \"" +
                     text.toStdString() + "\"");
        // For a wrapped label only the height counts: heightForWidth at its present width gives
        // the height of all its wrapped lines.
        if (label && label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height());
            continue;
        }
        const QFontMetrics metrics = control->fontMetrics();
        // A push button's text sits between two margins, so both are added; a check box's or radio
        // button's indicator lies on one side only.
        const int margins =
            qobject_cast<QPushButton*>(control) ? 2 * textLeft(*control) : textLeft(*control);
        EXPECT_LE(metrics.horizontalAdvance(text) + margins, control->width());
        EXPECT_LE(metrics.height(), control->height());
    }
}

using TextFitTest = DeformationTest;

// The tab is captured by value, so the function can be stored and called after inspectorTab
// returns; it opens the Inspector with its command and then switches to that tab.
Opening inspectorTab(const char* what, int tab) {
    return {what, [tab]() -> QWidget* {
                App::instance()._WindowsInspector_Action();
                Inspector::instance()->TabPanel1()->setCurrentIndex(tab);
                return Inspector::instance();
            }};
}

TEST_F(TextFitTest, EveryWindowShowsTheWholeTextOfEachControl) {
    std::vector<Opening> windows = modelDialogs();
    // The main window is checked first on its Info tab and, unlike the others, is left shown
    // afterwards.
    windows.insert(windows.begin(),
                   {"main window, Info tab", [] {
                        Window1::instance()->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
                        return static_cast<QWidget*>(Window1::instance());
                    }});
    windows.push_back(inspectorTab("Inspector, Objects", 0));
    windows.push_back(inspectorTab("Inspector, More Objects", 1));
    windows.push_back(inspectorTab("Inspector, Strain", 2));
    windows.push_back(byCommand<About_Window>("About", &App::_WindowsAbout_Action));
    for (const auto& [what, open] : windows) {
        QWidget* window = open();
        ASSERT_NE(window, nullptr) << what;
        ASSERT_TRUE(window->isVisible()) << what;
        // Pending layout and show events are run before measuring, so widths and heights are
        // final.
        QApplication::processEvents();
        expectWholeTexts(window, what);
        if (window != Window1::instance())
            window->hide();
    }
}

} // namespace
