/*
 * Event handlers of the style inspector, each writing one edited value into a style or display
 * option of Module_Globals and, for most, invalidating the main window's Canvas1 so the plot is
 * drawn again. Typed numbers pass through numberIn, and weights further through weightIn, before
 * they are stored. Each swatch goes sunken on a press, raised again before the picker opens, and
 * its picked colour lands in one style colour. The weight and colour of line styles go through
 * writeChosenLines, steered by the index of PopupMenu5.
 */
#include "inspector/Inspector.h"

#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"
#include "platform/core/NumberText.h"
#include "platform/widgets/CanvasWidget.h"
#include "platform/widgets/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <algorithm>
#include <limits>

namespace {

// A style takes what is typed as it is typed, with no OK to refuse it at: a number beyond a double
// becomes the largest one, never the 0 that would hide the objects.
double numberIn(const QLineEdit* field) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    // A result above kLargest (an infinity, say) comes back as kLargest and one below -kLargest as
    // -kLargest; any other value passes unchanged.
    return std::clamp(fieldNumber(field->text()), -kLargest, kLargest);
}

// A weight is kept in single precision. A number beyond its range becomes the largest weight it
// can hold rather than an infinite one, which no drawing or file could use.
float weightIn(const QLineEdit* field) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    // numberIn is already finite, so the cast only ever sees values within float's range: a typed
    // 1e39 becomes about 3.4e38, while 12.5 stays 12.5.
    return static_cast<float>(std::clamp(numberIn(field), -kLargest, kLargest));
}

// Each handler that changes a drawn style calls this after its write, so the plot is repainted
// from the model's new value.
void redrawPlot() { Window1::instance()->Canvas1()->invalidate(); }

// Writes into the style for all lines and every existing line, or into the one chosen line.
template <typename Write> void writeChosenLines(int chosen, Write write) {
    // A reference, so each write lands in the model's own array.
    Array1<Style>& styles = Module_Globals::lineStyle;
    // With chosen 0, or -1 when the popup has no current item, the loop below writes every slot;
    // any positive index writes only styles(chosen).
    if (chosen > 0) {
        write(styles(chosen));
        return;
    }
    // The loop stops at the smaller of nlines and the array's upper bound, so it never walks past
    // the array: nlines 7 with ubound 5 writes slots 0 to 5, nlines 3 writes slots 0 to 3, and
    // slot 0, the all-lines style, is always included.
    const long long last = std::min<long long>(Module_Globals::nlines, styles.ubound());
    for (long long i = 0; i <= last; ++i)
        write(styles(i));
}

void setRaised(ColorSwatch* swatch) {
    const QPalette& palette = swatch->palette();
    swatch->setBorderWidth(2);
    // Light on the first edge and Dark on the second gives the raised look; setSunken swaps the
    // two.
    swatch->setEdgeColors(palette.color(QPalette::Light), palette.color(QPalette::Dark));
}

void setSunken(ColorSwatch* swatch) {
    const QPalette& palette = swatch->palette();
    swatch->setBorderWidth(2);
    swatch->setEdgeColors(palette.color(QPalette::Dark), palette.color(QPalette::Light));
}

// The swatch looks raised again before the picker opens. A cancelled picker hands back the
// swatch's own colour, which is written all the same.
Color pickFor(ColorSwatch* swatch) {
    setRaised(swatch);
    const Color initial = swatch->fillColor();
    // The swatch is set before it is read back, so it always shows the colour the model receives.
    swatch->setFillColor(
        services().pickColor(initial, QStringLiteral("Select a Color")).value_or(initial));
    return swatch->fillColor();
}

// Writes the picked colour into one style field and redraws; Rectangle2 does its own writing, as
// its colour may go to many line styles.
void pickInto(ColorSwatch* swatch, Color& field) {
    field = pickFor(swatch);
    redrawPlot();
}

} // namespace

// --- Objects tab ---

void Inspector::TextField10_TextChange(QLineEdit* field) {
    // Weights go through weightIn to stay within single precision; the opacity handlers store
    // numberIn's value with no bound to any range, so any finite number typed is kept.
    Module_Globals::boxStyle.lineWeight = weightIn(field);
    redrawPlot();
}

void Inspector::TextField23_TextChange(QLineEdit* field) {
    Module_Globals::boxStyle.lineOpacity = numberIn(field);
    redrawPlot();
}

void Inspector::TextField24_TextChange(QLineEdit* field) {
    Module_Globals::boxStyle.fillOpacity = numberIn(field);
    redrawPlot();
}

void Inspector::TextField25_TextChange(QLineEdit* field) {
    Module_Globals::circleStyle.lineWeight = weightIn(field);
    redrawPlot();
}

void Inspector::TextField26_TextChange(QLineEdit* field) {
    Module_Globals::circleStyle.lineOpacity = numberIn(field);
    redrawPlot();
}

void Inspector::TextField27_TextChange(QLineEdit* field) {
    Module_Globals::circleStyle.fillOpacity = numberIn(field);
    redrawPlot();
}

void Inspector::TextField28_TextChange(QLineEdit* field) {
    Module_Globals::triStyle.lineWeight = weightIn(field);
    redrawPlot();
}

void Inspector::TextField29_TextChange(QLineEdit* field) {
    Module_Globals::triStyle.lineOpacity = numberIn(field);
    redrawPlot();
}

void Inspector::TextField30_TextChange(QLineEdit* field) {
    Module_Globals::triStyle.fillOpacity = numberIn(field);
    redrawPlot();
}

// The bisectors appear or vanish at the plot's next repaint, whatever causes it.
void Inspector::CheckBox1_Action() { Module_Globals::TriBisectors = CheckBox1()->isChecked(); }

// --- More Objects tab ---

void Inspector::TextField11_TextChange(QLineEdit* field) {
    Module_Globals::fossilStyle.lineWeight = weightIn(field);
    redrawPlot();
}

void Inspector::TextField32_TextChange(QLineEdit* field) {
    Module_Globals::fossilStyle.lineOpacity = numberIn(field);
    redrawPlot();
}

void Inspector::TextField33_TextChange(QLineEdit* field) {
    Module_Globals::fossilStyle.fillOpacity = numberIn(field);
    redrawPlot();
}

void Inspector::TextField31_TextChange(QLineEdit* field) {
    // Read once and captured by value, so every line style written gets the same number.
    const float weight = weightIn(field);
    writeChosenLines(PopupMenu5()->currentIndex(), [=](Style& s) { s.lineWeight = weight; });
    redrawPlot();
}

void Inspector::TextField14_TextChange(QLineEdit* field) {
    // Takes the same unbounded number as the style opacities.
    Module_Globals::UnDeformedOpacity = numberIn(field);
    redrawPlot();
}

// Both radio buttons write the one undeformedGray flag: RadioButton2 checked sets it, RadioButton1
// checked clears it, so a handler run for a button being unchecked writes the same value as its
// partner's handler.
void Inspector::RadioButton2_Action(QRadioButton* button) {
    Module_Globals::undeformedGray = button->isChecked();
    redrawPlot();
}

void Inspector::RadioButton1_Action(QRadioButton* button) {
    Module_Globals::undeformedGray = !button->isChecked();
    redrawPlot();
}

// --- Strain tab ---

void Inspector::TextField19_TextChange(QLineEdit* field) {
    Module_Globals::PaxesStyle.lineWeight = weightIn(field);
    redrawPlot();
}

void Inspector::TextField20_TextChange(QLineEdit* field) {
    Module_Globals::PaxesStyle.lineOpacity = numberIn(field);
    redrawPlot();
}

void Inspector::TextField22_TextChange(QLineEdit* field) {
    Module_Globals::LNFEstyle.lineWeight = weightIn(field);
    redrawPlot();
}

void Inspector::TextField21_TextChange(QLineEdit* field) {
    Module_Globals::LNFEstyle.lineOpacity = numberIn(field);
    redrawPlot();
}

void Inspector::CheckBox5_Action(QCheckBox* box) {
    // Checked means the strain colouring is switched off, as the flag's sense is the negative one.
    Module_Globals::noColorByStrain = box->isChecked();
    redrawPlot();
}

// The dash choices are kept with the model but drawn by nothing, so the plot is left alone.
void Inspector::PopupMenu2_Change(QComboBox* menu) {
    // The stored dash is the popup's item index, -1 when no item is current.
    Module_Globals::shortStyle.lineDash = menu->currentIndex();
}

void Inspector::PopupMenu3_Change(QComboBox* menu) {
    Module_Globals::lengStyle.lineDash = menu->currentIndex();
}

void Inspector::PopupMenu4_Change(QComboBox* menu) {
    Module_Globals::longStyle.lineDash = menu->currentIndex();
}

// --- Colour swatches ---

void Inspector::Rectangle_Open(ColorSwatch* swatch) { setRaised(swatch); }

// The press changes only the look and ignores its coordinates; the colour is chosen on release,
// where pickFor raises the swatch again.
bool Inspector::Rectangle_MouseDown(ColorSwatch* swatch, int, int) {
    setSunken(swatch);
    return true;
}

void Inspector::Rectangle1_MouseUp(ColorSwatch* swatch, int, int) {
    pickInto(swatch, Module_Globals::boxStyle.lineColor);
}

void Inspector::Rectangle15_MouseUp(ColorSwatch* swatch, int, int) {
    pickInto(swatch, Module_Globals::boxStyle.fillColor);
}

void Inspector::Rectangle16_MouseUp(ColorSwatch* swatch, int, int) {
    pickInto(swatch, Module_Globals::circleStyle.lineColor);
}

void Inspector::Rectangle17_MouseUp(ColorSwatch* swatch, int, int) {
    pickInto(swatch, Module_Globals::circleStyle.fillColor);
}

void Inspector::Rectangle18_MouseUp(ColorSwatch* swatch, int, int) {
    pickInto(swatch, Module_Globals::triStyle.lineColor);
}

void Inspector::Rectangle19_MouseUp(ColorSwatch* swatch, int, int) {
    pickInto(swatch, Module_Globals::triStyle.fillColor);
}

void Inspector::Rectangle20_MouseUp(ColorSwatch* swatch, int, int) {
    pickInto(swatch, Module_Globals::fossilStyle.lineColor);
}

void Inspector::Rectangle21_MouseUp(ColorSwatch* swatch, int, int) {
    pickInto(swatch, Module_Globals::fossilStyle.fillColor);
}

void Inspector::Rectangle2_MouseUp(ColorSwatch* swatch, int, int) {
    // pickFor has already set the swatch; the colour is then captured by value and written to each
    // chosen line style, as in TextField31_TextChange.
    const Color color = pickFor(swatch);
    writeChosenLines(PopupMenu5()->currentIndex(), [=](Style& s) { s.lineColor = color; });
    redrawPlot();
}

void Inspector::Rectangle10_MouseUp(ColorSwatch* swatch, int, int) {
    pickInto(swatch, Module_Globals::PaxesStyle.lineColor);
}

void Inspector::Rectangle13_MouseUp(ColorSwatch* swatch, int, int) {
    pickInto(swatch, Module_Globals::LNFEstyle.lineColor);
}

void Inspector::Rectangle8_MouseUp(ColorSwatch* swatch, int, int) {
    pickInto(swatch, Module_Globals::shortStyle.lineColor);
}

void Inspector::Rectangle9_MouseUp(ColorSwatch* swatch, int, int) {
    pickInto(swatch, Module_Globals::lengStyle.lineColor);
}

void Inspector::Rectangle14_MouseUp(ColorSwatch* swatch, int, int) {
    pickInto(swatch, Module_Globals::longStyle.lineColor);
}
