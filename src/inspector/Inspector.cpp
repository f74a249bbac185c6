/*
 * Builds the Inspector tool window, which is parented to the main window and holds three tab pages
 * of text fields, colour swatches, check boxes, radio buttons and menus for the drawing styles
 * kept in Module_Globals. The constructor runs Layout for the window's size, title, font and
 * place, and then the three _CreateControls parts. Those parts place each control by its window
 * coordinates, translated into its page or group box, and connect only the user's edits to the
 * handlers. Event_Activate copies the model's values into the controls whenever the window is
 * activated or shown by the program. A close from the close box only hides the window, while a
 * close during quitting is accepted.
 */
#include "inspector/Inspector.h"
#include "platform/widgets/SingleInstance.h"

#include "app/MenuBar1.h"
#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"
#include "platform/core/NumberText.h"
#include "platform/widgets/ReadingOrder.h"
#include "platform/widgets/TextFit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

namespace {

// instance() and existing() both go through this one holder, so they refer to the same Inspector.
SingleInstance<Inspector> single;

// Where the tab panel puts its pages, in window coordinates, with the window's 11-pixel tabs
// (measured; a style that differs by a pixel or two only shifts each page's contents a little).
// Controls are laid out in window coordinates and moved into the page's frame.
constexpr QRect kTabPanel(13, 14, 286, 389);
// The page lies 2 pixels inside the panel on the left, right and bottom, and 25 pixels below its
// top, under the tabs.
constexpr QRect kPage(15, 39, 282, 362);

// Every swatch gets this colour for both edge pairs, so its border looks flat rather than raised
// or sunken.
constexpr QRgb kLayoutEdge = 0x979CA0;

// A container and where its top-left corner lies in the window.
struct Place {
    QWidget* parent;
    QPoint origin;
};

// A control's window rectangle minus this origin gives its place on the page.
Place page(QTabWidget* panel, int index) { return {panel->widget(index), kPage.topLeft()}; }
// Origins add up through nesting, so the group must already have its geometry when this is called;
// passing groupBox(...) as the argument guarantees that.
Place inside(const Place& at, QGroupBox* group) { return {group, at.origin + group->pos()}; }

// Every control's text is the window's 11-point system font; only group captions differ.
QFont controlFont(const QWidget* window) {
    QFont font = window->font();
    // Controls inside a group box would otherwise inherit the bold caption font that groupBox
    // sets, so each control gets an explicit non-bold font instead.
    font.setBold(false);
    return font;
}

template <typename T> T* placed(T* control, const char* name, const Place& at, const QRect& rect) {
    control->setObjectName(QLatin1String(name));
    // Example: the Box group at {13,70} is clipped to {15,70}, which puts it at (0,31) on the
    // page, so its origin is (15,70); Label6 at (20,96) then lands at (5,26) inside it.
    control->setGeometry(rect.translated(-at.origin));
    // Group boxes are skipped because groupBox sets their font itself right after placing them.
    if (!qobject_cast<QGroupBox*>(control))
        control->setFont(controlFont(control->window()));
    return control;
}

// size 0 is the application's usual type size; any other is in points (layoutFont).
QGroupBox* groupBox(const Place& at, const char* name, QRect rect, const QString& caption,
                    int size) {
    auto* group = new QGroupBox(caption, at.parent);
    // The layout lets a group reach the panel's edges; keep it inside the page instead.
    placed(group, name, at, rect.intersected(kPage));
    QFont font = size > 0 ? layoutFont(QApplication::font(), size) : QApplication::font();
    font.setBold(true);
    group->setFont(font);
    return group;
}

QLabel* label(const Place& at, const char* name, QRect rect, const QString& text,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* control = placed(new QLabel(text, at.parent), name, at, rect);
    control->setAlignment(alignment);
    return control;
}

QLabel* columnHead(const Place& at, const char* name, QRect rect, const QString& text) {
    return label(at, name, rect, text, Qt::AlignCenter);
}

QLineEdit* textField(const Place& at, const char* name, QRect rect, const QString& text) {
    return placed(new QLineEdit(text, at.parent), name, at, rect);
}

QCheckBox* checkBox(const Place& at, const char* name, QRect rect, const QString& text,
                    bool checked) {
    auto* control = placed(new QCheckBox(text, at.parent), name, at, rect);
    control->setChecked(checked);
    return control;
}

QRadioButton* radioButton(const Place& at, const char* name, QRect rect, const QString& text) {
    auto* radio = placed(new QRadioButton(text, at.parent), name, at, rect);
    tabStopsAtChosenButton(radio);
    return radio;
}

QComboBox* popupMenu(const Place& at, const char* name, QRect rect, const QStringList& rows) {
    auto* control = placed(new QComboBox(at.parent), name, at, rect);
    control->addItems(rows);
    control->setCurrentIndex(0);
    return control;
}

QComboBox* dashMenu(const Place& at, const char* name, QRect rect) {
    return popupMenu(at, name, rect, {QStringLiteral("solid"), QStringLiteral("dashed")});
}

ColorSwatch* swatch(const Place& at, const char* name, QPoint topLeft, Color fill) {
    // Every swatch is 53 by 22 pixels; only its top-left corner varies.
    auto* control = placed(new ColorSwatch(at.parent), name, at, QRect(topLeft, QSize(53, 22)));
    control->setFillColor(fill);
    control->setBorderWidth(2);
    control->setEdgeColors(QColor(kLayoutEdge), QColor(kLayoutEdge));
    return control;
}

QRect field(int left, int top) { return {left, top, 50, 22}; }
QRect head(int left, int top) { return {left, top, 50, 20}; }

// Handlers are bound only after a control's initial values are set, and only to the signals of
// the user's own edits, so neither creating nor reloading the controls writes to the model.
void bind(Inspector* w, QLineEdit* control, void (Inspector::*handler)(QLineEdit*)) {
    // Each connection uses the Inspector as its context, so Qt drops it when the Inspector is
    // destroyed.
    QObject::connect(control, &QLineEdit::textEdited, w, [=] { (w->*handler)(control); });
}

void bind(Inspector* w, QCheckBox* control, void (Inspector::*handler)(QCheckBox*)) {
    QObject::connect(control, &QCheckBox::clicked, w, [=] { (w->*handler)(control); });
}

// A handler that reads its check box through the box's accessor.
void bind(Inspector* w, QCheckBox* control, void (Inspector::*handler)()) {
    QObject::connect(control, &QCheckBox::clicked, w, [=] { (w->*handler)(); });
}

void bind(Inspector* w, QRadioButton* control, void (Inspector::*handler)(QRadioButton*)) {
    QObject::connect(control, &QRadioButton::clicked, w, [=] { (w->*handler)(control); });
}

void bind(Inspector* w, QComboBox* control, void (Inspector::*handler)(QComboBox*)) {
    // activated also fires when the user picks the row already shown, so the handler can run with
    // no change of value.
    QObject::connect(control, &QComboBox::activated, w, [=] { (w->*handler)(control); });
}

void bind(Inspector* w, ColorSwatch* control, void (Inspector::*mouseUp)(ColorSwatch*, int, int)) {
    // Every swatch's press goes to the one Rectangle_MouseDown, whose result decides whether this
    // swatch's own mouse-up handler runs.
    control->onMouseDown = [=](int x, int y) { return w->Rectangle_MouseDown(control, x, y); };
    control->onMouseUp = [=](int x, int y) { (w->*mouseUp)(control, x, y); };
    // Called once per swatch, after swatch() has set its fill and both handlers are in place.
    w->Rectangle_Open(control);
}

// A dash value outside the menu's rows selects none rather than a wrong one.
void showRow(QComboBox* menu, std::int64_t row) {
    // Example: a dash value of 2 or -1 on the two-row menu sets index -1, which shows no row.
    menu->setCurrentIndex(row >= 0 && row < menu->count() ? static_cast<int>(row) : -1);
}

} // namespace

Inspector* Inspector::instance() {
    return single.instance([] { return new Inspector(); }, &Inspector::show);
}

Inspector* Inspector::existing() { return single.existing(); }

// The Qt::Tool flag with the main window as parent keeps the Inspector above that window. Layout
// must come before CreateControls, because controlFont reads the window font that Layout sets.
Inspector::Inspector() : QWidget(Window1::instance(), Qt::Tool) {
    Layout();
    CreateControls();
}

void Inspector::Layout() {
    // Closing happens only while the application quits; then the window is discarded.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Inspector"));
    // With CustomizeWindowHint, only the title bar and close button asked for here are shown, with
    // no minimize or maximize button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The control rectangles are absolute, so the size is fixed: the tab panel reaches 299 across
    // and 403 down.
    setFixedSize(312, 417);
    setFont(layoutFont(font(), 11));
    // Out of the way of the plot: near the top right of the screen rather than centred.
    if (const QScreen* screen = parentWidget()->screen()) {
        const QRect available = screen->availableGeometry();
        // Example: with an available area 1920 pixels wide starting at 0, right() is 1919, so the
        // window goes to x = 1919 - 312 - 40 = 1567 and y = 80.
        move(available.right() - width() - 40, available.top() + 80);
    }
}

void Inspector::CreateControls() {
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
    // Both are given the finished window, so they run only after all three parts have created
    // their controls.
    fitTexts(*this);
    setReadingTabOrder(this);
    // Qt hands the focus of a page left to the page shown: to the control that last had it
    // there, or else to the next control in the Tab order after the one left, which the pages'
    // overlapping controls make any of the page's. The page shown starts at its first control,
    // as Tab from the tab bar reaches it; with the focus on the tab bar it stays there.
    QTabWidget* panel = TabPanel1();
    connect(panel, &QTabWidget::currentChanged, this, [this, panel] {
        QWidget* page = panel->currentWidget();
        QWidget* focus = focusWidget();
        // If the focus is on the tab bar or anywhere outside the page just shown, Qt's choice is
        // left as it is.
        if (!page || !focus || (focus != page && !page->isAncestorOf(focus)))
            return;
        // The walk starts just after the tab bar and goes around the focus chain until it returns
        // there. The first control of the page that accepts Tab focus, shows within the page and
        // is enabled gets the focus; if there is none, Qt's choice stands.
        for (QWidget* next = panel->tabBar()->nextInFocusChain(); next != panel->tabBar();
             next = next->nextInFocusChain())
            if (page->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) &&
                next->isVisibleTo(page) && next->isEnabled()) {
                next->setFocus(Qt::TabFocusReason);
                return;
            }
    });
}

void Inspector::_CreateControls0() {
    auto* panel = new QTabWidget(this);
    panel->setObjectName(QStringLiteral("TabPanel1"));
    panel->setGeometry(kTabPanel);
    // Page indexes follow this order: 0 is Objects, 1 is More Objects and 2 is Strain, as the
    // page(panel, n) calls below assume.
    for (const char* caption : {"Objects", "More Objects", "Strain"})
        panel->addTab(new QWidget(), QString::fromLatin1(caption));
    panel->setCurrentIndex(0);

    const Place objects = page(panel, 0);
    // Group captions on these pages are 12 points; only Undeformed Objects uses the application's
    // usual size.
    const Place box = inside(objects, groupBox(objects, "GroupBox5", {13, 70, 286, 84}, "Box", 12));
    label(box, "Label6", {20, 96, 50, 20}, "Border:");
    bind(this, textField(box, "TextField10", field(82, 96), "1"),
         &Inspector::TextField10_TextChange);
    bind(this, swatch(box, "Rectangle1", {154, 99}, 0x000000), &Inspector::Rectangle1_MouseUp);
    label(box, "Label31", {20, 125, 50, 20}, "Fill:");
    bind(this, swatch(box, "Rectangle15", {154, 125}, 0x000000), &Inspector::Rectangle15_MouseUp);
    bind(this, textField(box, "TextField23", field(230, 98), "100"),
         &Inspector::TextField23_TextChange);
    bind(this, textField(box, "TextField24", field(230, 125), "0"),
         &Inspector::TextField24_TextChange);

    const Place strain = page(panel, 2);
    const Place axes =
        inside(strain, groupBox(strain, "GroupBox8", {13, 55, 286, 80}, "Principal Axes", 12));
    columnHead(axes, "Label21", head(31, 76), "Weight:");
    bind(this, textField(axes, "TextField19", field(31, 100), "1"),
         &Inspector::TextField19_TextChange);
    columnHead(axes, "Label22", head(126, 76), "Color");
    bind(this, swatch(axes, "Rectangle10", {126, 100}, 0xFF0202), &Inspector::Rectangle10_MouseUp);
    columnHead(axes, "Label23", head(212, 76), "Opacity");
    bind(this, textField(axes, "TextField20", field(212, 100), "1"),
         &Inspector::TextField20_TextChange);

    const Place lnfe = inside(strain, groupBox(strain, "GroupBox12", {13, 147, 286, 81},
                                               "Lines of No Finite Elongation", 12));
    columnHead(lnfe, "Label28", head(31, 171), "Weight:");
    columnHead(lnfe, "Label29", head(126, 171), "Color");
    bind(this, swatch(lnfe, "Rectangle13", {123, 194}, 0x0000FF), &Inspector::Rectangle13_MouseUp);
    bind(this, textField(lnfe, "TextField22", field(31, 194), "1"),
         &Inspector::TextField22_TextChange);
    columnHead(lnfe, "Label24", head(212, 171), "Opacity");
    bind(this, textField(lnfe, "TextField21", field(212, 194), "1"),
         &Inspector::TextField21_TextChange);

    // GroupBox7 is only begun here; _CreateControls1 adds its menus and third row, so the parts
    // must run in order.
    const Place change = inside(
        strain, groupBox(strain, "GroupBox7", {13, 249, 286, 154}, "Color Change with Strain", 12));
    columnHead(change, "Label18", head(174, 265), "Color");
    bind(this, swatch(change, "Rectangle8", {172, 286}, 0xFF0202), &Inspector::Rectangle8_MouseUp);
    label(change, "Label19", {20, 288, 142, 20}, "shortening lines i(-), f(-):");
    bind(this, swatch(change, "Rectangle9", {172, 314}, 0x0000FF), &Inspector::Rectangle9_MouseUp);
    label(change, "Label20", {20, 316, 149, 20}, "Lengthening lines i(+), f(-):");
    // The initial values shown here are placeholders until Event_Activate loads the model's
    // values.
    bind(
        this,
        checkBox(change, "CheckBox5", {20, 377, 265, 20}, "do not color by state of strain", false),
        &Inspector::CheckBox5_Action);
}

void Inspector::_CreateControls1() {
    const Place strain = page(TabPanel1(), 2);
    // GroupBox7 was created by _CreateControls0 and is found again through its accessor; inside()
    // adds its position to the page origin.
    const Place change = inside(strain, GroupBox7());
    bind(this, dashMenu(change, "PopupMenu2", {231, 288, 62, 20}), &Inspector::PopupMenu2_Change);
    bind(this, dashMenu(change, "PopupMenu3", {231, 316, 62, 20}), &Inspector::PopupMenu3_Change);
    bind(this, dashMenu(change, "PopupMenu4", {231, 345, 62, 20}), &Inspector::PopupMenu4_Change);
    bind(this, swatch(change, "Rectangle14", {172, 343}, 0x0000FF),
         &Inspector::Rectangle14_MouseUp);
    label(change, "Label30", {20, 345, 149, 20}, "Lengthened lines i(+), f(+):");

    const Place objects = page(TabPanel1(), 0);
    // These column heads sit on the page itself at y 67, just above the Box group that starts at
    // 70, so they head the Box, Circle and Triangle columns.
    columnHead(objects, "Label32", head(230, 67), "Opacity");
    columnHead(objects, "Label7", head(154, 67), "Color");
    columnHead(objects, "Label41", head(82, 67), "Weight");

    const Place circle =
        inside(objects, groupBox(objects, "GroupBox13", {13, 177, 286, 84}, "Circle", 12));
    label(circle, "Label42", {20, 203, 50, 20}, "Border:");
    bind(this, textField(circle, "TextField25", field(82, 203), "1"),
         &Inspector::TextField25_TextChange);
    bind(this, swatch(circle, "Rectangle16", {154, 206}, 0x000000),
         &Inspector::Rectangle16_MouseUp);
    label(circle, "Label43", {20, 232, 50, 20}, "Fill:");
    bind(this, swatch(circle, "Rectangle17", {154, 232}, 0x000000),
         &Inspector::Rectangle17_MouseUp);
    bind(this, textField(circle, "TextField26", field(230, 205), "100"),
         &Inspector::TextField26_TextChange);
    bind(this, textField(circle, "TextField27", field(230, 232), "0"),
         &Inspector::TextField27_TextChange);

    const Place triangle =
        inside(objects, groupBox(objects, "GroupBox14", {13, 286, 286, 86}, "Triangle", 12));
    label(triangle, "Label44", {20, 312, 50, 20}, "Border:");
    bind(this, textField(triangle, "TextField28", field(82, 312), "1"),
         &Inspector::TextField28_TextChange);
    bind(this, swatch(triangle, "Rectangle18", {154, 315}, 0x000000),
         &Inspector::Rectangle18_MouseUp);
    bind(this, swatch(triangle, "Rectangle19", {154, 341}, 0x000000),
         &Inspector::Rectangle19_MouseUp);
    bind(this, textField(triangle, "TextField29", field(230, 314), "100"),
         &Inspector::TextField29_TextChange);
    bind(this, textField(triangle, "TextField30", field(230, 341), "0"),
         &Inspector::TextField30_TextChange);
    bind(this, checkBox(triangle, "CheckBox1", {20, 341, 126, 20}, "show Perp bisectors", true),
         &Inspector::CheckBox1_Action);

    const Place more = page(TabPanel1(), 1);
    const Place lines = inside(more, groupBox(more, "GroupBox9", {13, 166, 286, 69}, "Lines", 12));
    columnHead(lines, "Label45", head(154, 182), "Weight:");
    bind(this, textField(lines, "TextField31", field(154, 204), "1"),
         &Inspector::TextField31_TextChange);
    columnHead(lines, "Label8", head(230, 182), "Color:");
    bind(this, swatch(lines, "Rectangle2", {227, 204}, 0x000000), &Inspector::Rectangle2_MouseUp);
    // Event_Activate puts this menu back on its first row, matching the Weight and Color it loads
    // from lineStyle(0).
    popupMenu(lines, "PopupMenu5", {18, 204, 104, 20},
              {QStringLiteral("All lines"), QStringLiteral("Line #1"), QStringLiteral("Line #2"),
               QStringLiteral("Line #3"), QStringLiteral("Line #4")});
}

void Inspector::_CreateControls2() {
    const Place more = page(TabPanel1(), 1);
    const Place undeformed =
        inside(more, groupBox(more, "GroupBox1", {13, 273, 286, 96}, "Undeformed Objects", 0));
    bind(this, textField(undeformed, "TextField14", field(227, 335), "20"),
         &Inspector::TextField14_TextChange);
    label(undeformed, "Label1", {20, 337, 156, 20}, "Undeformed objects opacity:");
    // The two radio buttons share one group box as parent, so Qt makes them exclusive with each
    // other.
    bind(this, radioButton(undeformed, "RadioButton2", {20, 305, 113, 20}, "show all as gray"),
         &Inspector::RadioButton2_Action);
    bind(this, radioButton(undeformed, "RadioButton1", {154, 305, 120, 20}, "use object colors"),
         &Inspector::RadioButton1_Action);
    // These heads sit on the More Objects page itself, above the Fossils group that starts at 70.
    columnHead(more, "Label46", head(154, 67), "Color");
    columnHead(more, "Label47", head(82, 67), "Weight");

    const Place fossils =
        inside(more, groupBox(more, "GroupBox6", {13, 70, 286, 84}, "Fossils", 12));
    label(fossils, "Label25", {20, 96, 50, 20}, "Border:");
    bind(this, textField(fossils, "TextField11", field(82, 96), "1"),
         &Inspector::TextField11_TextChange);
    bind(this, swatch(fossils, "Rectangle20", {154, 99}, 0x000000),
         &Inspector::Rectangle20_MouseUp);
    label(fossils, "Label48", {20, 125, 50, 20}, "Fill:");
    bind(this, swatch(fossils, "Rectangle21", {154, 125}, 0x000000),
         &Inspector::Rectangle21_MouseUp);
    bind(this, textField(fossils, "TextField32", field(230, 98), "100"),
         &Inspector::TextField32_TextChange);
    bind(this, textField(fossils, "TextField33", field(230, 125), "0"),
         &Inspector::TextField33_TextChange);
    columnHead(more, "Label33", head(230, 67), "Opacity");
}

// Every write here goes through setText, setChecked, setCurrentIndex or setFillColor, none of
// which emits the user-edit signals bound above, so a reload never writes back into the model.
void Inspector::Event_Activate() {
    using namespace Module_Globals;
    TextField23()->setText(numberToText(boxStyle.lineOpacity));
    Rectangle1()->setFillColor(boxStyle.lineColor);
    TextField24()->setText(numberToText(boxStyle.fillOpacity));
    TextField10()->setText(numberToText(boxStyle.lineWeight));
    Rectangle15()->setFillColor(boxStyle.fillColor);
    TextField26()->setText(numberToText(circleStyle.lineOpacity));
    Rectangle16()->setFillColor(circleStyle.lineColor);
    TextField27()->setText(numberToText(circleStyle.fillOpacity));
    Rectangle17()->setFillColor(circleStyle.fillColor);
    TextField25()->setText(numberToText(circleStyle.lineWeight));
    TextField29()->setText(numberToText(triStyle.lineOpacity));
    Rectangle18()->setFillColor(triStyle.lineColor);
    TextField30()->setText(numberToText(triStyle.fillOpacity));
    Rectangle19()->setFillColor(triStyle.fillColor);
    TextField28()->setText(numberToText(triStyle.lineWeight));
    CheckBox1()->setChecked(TriBisectors);
    Rectangle2()->setFillColor(lineStyle(0).lineColor);
    TextField31()->setText(numberToText(lineStyle(0).lineWeight));
    PopupMenu5()->setCurrentIndex(0);
    TextField14()->setText(numberToText(UnDeformedOpacity));
    TextField19()->setText(numberToText(PaxesStyle.lineWeight));
    TextField20()->setText(numberToText(PaxesStyle.lineOpacity));
    Rectangle10()->setFillColor(PaxesStyle.lineColor);
    TextField22()->setText(numberToText(LNFEstyle.lineWeight));
    TextField21()->setText(numberToText(LNFEstyle.lineOpacity));
    Rectangle13()->setFillColor(LNFEstyle.lineColor);
    Rectangle8()->setFillColor(shortStyle.lineColor);
    Rectangle9()->setFillColor(lengStyle.lineColor);
    Rectangle14()->setFillColor(longStyle.lineColor);
    // showRow guards against dash values that match no menu row.
    showRow(PopupMenu2(), shortStyle.lineDash);
    showRow(PopupMenu3(), lengStyle.lineDash);
    showRow(PopupMenu4(), longStyle.lineDash);
    CheckBox5()->setChecked(noColorByStrain);
    // Qt will not clear the chosen button of an exclusive pair, so both are set: whichever ends
    // chosen clears the other.
    RadioButton2()->setChecked(undeformedGray);
    RadioButton1()->setChecked(!undeformedGray);
    TextField32()->setText(numberToText(fossilStyle.lineOpacity));
    Rectangle20()->setFillColor(fossilStyle.lineColor);
    TextField33()->setText(numberToText(fossilStyle.fillOpacity));
    Rectangle21()->setFillColor(fossilStyle.fillColor);
    TextField11()->setText(numberToText(fossilStyle.lineWeight));
}

bool Inspector::Event_CancelClose(bool appQuitting) {
    // The window is hidden in both cases, and the menu action's check mark follows, which is now
    // unchecked.
    hide();
    WindowsInspector()->setChecked(isVisible());
    // True cancels the close, so a user's close keeps the window alive but hidden; during a quit
    // the close goes ahead.
    return !appQuitting;
}

bool Inspector::event(QEvent* event) {
    // The controls are refreshed before QWidget handles the activation, on every activation, not
    // only the first.
    if (event->type() == QEvent::WindowActivate)
        Event_Activate();
    return QWidget::event(event);
}

void Inspector::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Some window managers leave a newly shown tool window inactive; it must still never show
    // values older than the model's.
    if (!event->spontaneous())
        Event_Activate();
}

void Inspector::closeEvent(QCloseEvent* event) {
    // A request from the window system is the user's close box (or its keyboard equivalent).
    // Any other comes from the application closing all its windows to quit: File > Exit, or the
    // quit that follows the main window's closing.
    if (Event_CancelClose(!event->spontaneous())) {
        // Ignoring the close keeps the hidden window alive for the next show, whereas accepting it
        // lets WA_DeleteOnClose delete the window.
        event->ignore();
        return;
    }
    event->accept();
}
