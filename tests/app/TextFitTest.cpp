#include "app/About_Window.h"
#include "app/App.h"
#include "dialogs/deformation/AnimateDialog.h"
#include "dialogs/deformation/DefineGeneralShear.h"
#include "dialogs/deformation/DefinePureShear.h"
#include "dialogs/deformation/DefineSimpleShear.h"
#include "dialogs/objects/RescaleDialog.h"
#include "dialogs/objects/RotateDialog.h"
#include "dialogs/objects/Window_AddObjects.h"
#include "dialogs/objects/Window_WaitingForDrag.h"
#include "inspector/Inspector.h"
#include "support/DeformationFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <functional>

namespace {

// Where the text of a one-line control begins: after the check box's or radio button's indicator
// and its spacing, inside a push button's margins.
int textLeft(const QWidget& control) {
    const QStyle* style = control.style();
    if (qobject_cast<const QCheckBox*>(&control))
        return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &control) +
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &control);
    if (qobject_cast<const QRadioButton*>(&control))
        return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &control) +
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &control);
    if (qobject_cast<const QPushButton*>(&control))
        return style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &control);
    return 0;
}

// Every label, check box, radio button and push button that window shows has room for its whole
// text: the height its wrapped lines take, or the advance of its one line beside its indicator.
void expectWholeTexts(QWidget* window, const char* what) {
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(window))
            continue;
        const auto* label = qobject_cast<QLabel*>(control);
        const auto* button = qobject_cast<QAbstractButton*>(control);
        if (!label && !qobject_cast<QCheckBox*>(control) && !qobject_cast<QRadioButton*>(control) &&
            !qobject_cast<QPushButton*>(control))
            continue;
        const QString text = label ? label->text() : button->text();
        if (text.isEmpty())
            continue;
        SCOPED_TRACE(std::string(what) + ": " + control->objectName().toStdString() + " \"" +
                     text.toStdString() + "\"");
        if (label && label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height());
            continue;
        }
        const QFontMetrics metrics = control->fontMetrics();
        const int margins =
            qobject_cast<QPushButton*>(control) ? 2 * textLeft(*control) : textLeft(*control);
        EXPECT_LE(metrics.horizontalAdvance(text) + margins, control->width());
        EXPECT_LE(metrics.height(), control->height());
    }
}

using TextFitTest = DeformationTest;

TEST_F(TextFitTest, EveryWindowShowsTheWholeTextOfEachControl) {
    App& app = App::instance();
    const auto inspectorTab = [&](int tab) {
        app._WindowsInspector_Action();
        Inspector::instance()->TabPanel1()->setCurrentIndex(tab);
        return static_cast<QWidget*>(Inspector::instance());
    };
    const std::pair<const char*, std::function<QWidget*()>> windows[] = {
        {"main window, Info tab",
         [] {
             Window1::instance()->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
             return Window1::instance();
         }},
        {"Add Objects",
         [&] {
             app._ModelAddObjects_Action();
             return Window_AddObjects::instance();
         }},
        {"waiting prompt", [] { return Window_WaitingForDrag::instance(); }},
        {"Pure Shear",
         [&] {
             app._ModelPureShear_Action();
             return DefinePureShear::existing();
         }},
        {"Simple Shear",
         [&] {
             app._ModelSimpleShear_Action();
             return DefineSimpleShear::existing();
         }},
        {"General Shear",
         [&] {
             app._ModelGeneralShear_Action();
             return DefineGeneralShear::existing();
         }},
        {"Animate",
         [&] {
             app._ModelAnnimate_Action();
             return AnimateDialog::existing();
         }},
        {"Rotate Objects",
         [&] {
             app._ModelRotateObjects_Action();
             return RotateDialog::existing();
         }},
        {"Rescale Objects",
         [&] {
             app._ModelRescaleObjects_Action();
             return RescaleDialog::existing();
         }},
        {"Inspector, Objects", [&] { return inspectorTab(0); }},
        {"Inspector, More Objects", [&] { return inspectorTab(1); }},
        {"Inspector, Strain", [&] { return inspectorTab(2); }},
        {"About",
         [&] {
             app._WindowsAbout_Action();
             return About_Window::instance();
         }},
    };
    for (const auto& [what, open] : windows) {
        QWidget* window = open();
        ASSERT_NE(window, nullptr) << what;
        ASSERT_TRUE(window->isVisible()) << what;
        QApplication::processEvents();
        expectWholeTexts(window, what);
        if (window != Window1::instance())
            window->hide();
    }
}

} // namespace
