/*
 * Sets up a new model's objects. The dialog collects ticks for box, circle, triangle and lines,
 * and up to four line angles. Okay copies the ticks to the plot menu marks and hands them to
 * chooseObjects. It then resets the main window's line selector and list box and shows the
 * waiting-for-drag window. Controls are looked up by object name and not kept in fields, so the
 * names given in _CreateControls0 must match the accessors. The single instance is only ever
 * hidden, so its ticks and texts last between uses.
 */
#include "dialogs/objects/Window_AddObjects.h"
#include "platform/widgets/SingleInstance.h"

#include "app/MenuBar1.h"
#include "dialogs/objects/Window_WaitingForDrag.h"
#include "mainwindow/Window1.h"
#include "model/CommandChecks.h"
#include "model/Module_Globals.h"
#include "model/Placement.h"
#include "platform/core/NumberText.h"
#include "platform/widgets/CanvasWidget.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/Services.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

using namespace Module_Globals;

namespace {

// Holds the one dialog for the rest of the run.
SingleInstance<Window_AddObjects> single;

} // namespace

Window_AddObjects* Window_AddObjects::instance() {
    // Shown by its menu command; closing only hides it, so it lasts.
    return single.instance([] { return new Window_AddObjects(); }, [](Window_AddObjects*) {});
}

Window_AddObjects::Window_AddObjects()
    : SheetDialog(QStringLiteral("Add Objects"), QSize(296, 312), Frame::Fixed) {
    Layout();
    CreateControls();
}

void Window_AddObjects::Layout() {}

void Window_AddObjects::CreateControls() { _CreateControls0(); }

void Window_AddObjects::_CreateControls0() {
    addLabel("Label5", QStringLiteral("Select the objects to be drawn and deformed"),
             QRect(20, 6, 256, 33));
    addCheckBox("CheckBox1", QStringLiteral("Box"), QRect(20, 51, 80, 20));
    // Circle is the only object ticked the first time the dialog shows.
    QCheckBox* circle = addCheckBox("CheckBox2", QStringLiteral("Circle"), QRect(108, 51, 80, 20));
    circle->setChecked(true);
    addCheckBox("CheckBox3", QStringLiteral("Triangle"), QRect(196, 51, 80, 20));
    // The small "angle" label sits under Triangle, in the same column as the line fields at x 196.
    QLabel* angle =
        addLabel("Label6", QStringLiteral("angle"), QRect(196, 75, 80, 20), kLeftTop, 11);
    angle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    addCheckBox("CheckBox4", QStringLiteral("Lines"), QRect(20, 97, 80, 20));
    addLabel("Label1", QStringLiteral("line #1:"), QRect(124, 97, 54, 20));
    addField("TextField1", QRect(196, 94, 80, 22));
    addLabel("Label2", QStringLiteral("line #2:"), QRect(125, 125, 54, 20));
    addField("TextField2", QRect(196, 124, 80, 22));
    addLabel("Label3", QStringLiteral("line #3:"), QRect(124, 155, 54, 20));
    addField("TextField3", QRect(196, 154, 80, 22));
    addLabel("Label4", QStringLiteral("line #4:"), QRect(124, 185, 54, 20));
    addField("TextField4", QRect(196, 185, 80, 22));
    addLabel("Label7",
             QStringLiteral("after clicking Okay, the program will wait for you to drag the mouse "
                            "across the screen to set the position and size of the objects"),
             QRect(20, 217, 256, 43), kLeftTop, 11);
    QPushButton* cancel =
        addButton("PushButton2", QStringLiteral("Cancel"), QRect(20, 272, 80, 20), kLeftTop, false);
    QPushButton* okay =
        addButton("PushButton1", QStringLiteral("Okay"), QRect(196, 272, 80, 20), kLeftTop, true);

    wire(okay, &QPushButton::clicked, &Window_AddObjects::PushButton1_Action);
    wire(cancel, &QPushButton::clicked, &Window_AddObjects::PushButton2_Action);
}

// findChild searches all descendants and returns nullptr for a name never created. Every accessor
// below relies on the names used in _CreateControls0.
template <typename T> T* Window_AddObjects::control(const char* name) const {
    return findChild<T*>(QString::fromLatin1(name));
}

QPushButton* Window_AddObjects::PushButton1() const { return control<QPushButton>("PushButton1"); }
QPushButton* Window_AddObjects::PushButton2() const { return control<QPushButton>("PushButton2"); }
QCheckBox* Window_AddObjects::CheckBox1() const { return control<QCheckBox>("CheckBox1"); }
QCheckBox* Window_AddObjects::CheckBox2() const { return control<QCheckBox>("CheckBox2"); }
QCheckBox* Window_AddObjects::CheckBox3() const { return control<QCheckBox>("CheckBox3"); }
QCheckBox* Window_AddObjects::CheckBox4() const { return control<QCheckBox>("CheckBox4"); }
QLineEdit* Window_AddObjects::TextField1() const { return control<QLineEdit>("TextField1"); }
QLineEdit* Window_AddObjects::TextField2() const { return control<QLineEdit>("TextField2"); }
QLineEdit* Window_AddObjects::TextField3() const { return control<QLineEdit>("TextField3"); }
QLineEdit* Window_AddObjects::TextField4() const { return control<QLineEdit>("TextField4"); }
QLabel* Window_AddObjects::Label1() const { return control<QLabel>("Label1"); }
QLabel* Window_AddObjects::Label2() const { return control<QLabel>("Label2"); }
QLabel* Window_AddObjects::Label3() const { return control<QLabel>("Label3"); }
QLabel* Window_AddObjects::Label4() const { return control<QLabel>("Label4"); }
QLabel* Window_AddObjects::Label5() const { return control<QLabel>("Label5"); }
QLabel* Window_AddObjects::Label6() const { return control<QLabel>("Label6"); }
QLabel* Window_AddObjects::Label7() const { return control<QLabel>("Label7"); }

void Window_AddObjects::PushButton1_Action() {
    // Lines are numbered in the order of the fields that hold any text at all.
    std::vector<double> angles;
    // With Lines unticked, no field is read and angles stays empty.
    if (CheckBox4()->isChecked())
        for (const QLineEdit* field : {TextField1(), TextField2(), TextField3(), TextField4()}) {
            // Empty fields are skipped: text only in fields 1 and 3 gives two lines, numbered 1
            // and 2.
            if (field->text().isEmpty())
                continue;
            angles.push_back(fieldNumber(field->text()));
            // A non-finite reading stops Okay before anything in the model or window changes. The
            // dialog stays shown and the numbers read so far are dropped.
            if (!allFinite({angles.back()})) {
                services().showMessage(kSmallerNumber);
                return;
            }
        }

    Window1* window = Window1::instance();
    // A new model replaces the old one; an animation still running would deform it mid-placement.
    window->endAnimation();
    // The marks show what was ticked; without an angle the model still gets its default lines.
    PlotTriangle()->setChecked(CheckBox3()->isChecked());
    PlotCircle()->setChecked(CheckBox2()->isChecked());
    PlotBox()->setChecked(CheckBox1()->isChecked());
    PlotLines()->setChecked(CheckBox4()->isChecked());
    // chooseObjects takes the ticks in box, circle, triangle, lines order, the reverse of the mark
    // order just above.
    chooseObjects(CheckBox1()->isChecked(), CheckBox2()->isChecked(), CheckBox3()->isChecked(),
                  CheckBox4()->isChecked(), angles);

    // The line selector is refilled to match the new lines, and the list box is emptied.
    window->refillLineSelector();
    window->Listbox1()->deleteAllRows();
    // Hiding first, then showing the prompt and raising the main window, leaves the main window in
    // front for the drag. The canvas redraw follows the new choice.
    hide();
    Window_WaitingForDrag::instance()->show();
    window->show();
    window->raise();
    window->Canvas1()->invalidate();
}

// Cancel only hides, so the model and the dialog's ticks and texts stay as they are.
void Window_AddObjects::PushButton2_Action() { hide(); }

void Window_AddObjects::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window from closing; it is hidden instead, so the single
    // instance lasts.
    event->ignore();
    PushButton2_Action();
}
