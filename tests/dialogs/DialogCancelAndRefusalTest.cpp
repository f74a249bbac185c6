/*
 * Runs every Model dialog through shared Cancel and refusal checks. kDialogs holds one row per
 * dialog, giving its menu command, a way to fetch its instance, an entry Okay would apply and one
 * Okay must refuse, and DialogTest opens the dialog from that row. CancelTest checks that Cancel
 * leaves the model snapshot, log, messages and timer alone, and that only dialogs marked
 * cancelHides survive it. RefusalTest takes only rows with a refused entry and expects the row's
 * one message and a dialog still open. FieldRefusalTest types a number beyond a double into each
 * field Okay reads and expects "Enter a smaller number." every time.
 */
#include "app/App.h"
#include "dialogs/deformation/AnimateDialog.h"
#include "dialogs/deformation/DefineGeneralShear.h"
#include "dialogs/deformation/DefinePureShear.h"
#include "dialogs/deformation/DefineSimpleShear.h"
#include "dialogs/objects/RescaleDialog.h"
#include "dialogs/objects/RotateDialog.h"
#include "dialogs/objects/Window_AddObjects.h"
#include "support/DeformationFixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

namespace {

// A Model dialog as the user meets it: opened by its menu command, filled in by typing.
struct DialogCase {
    const char* name;
    // The App menu action that opens the dialog; it returns whether it ran.
    bool (App::*command)();
    // Returns the dialog's current instance, so a test can tell whether Cancel kept or discarded
    // it.
    std::function<QDialog*()> existing;
    // Types an entry Okay would apply.
    std::function<void(QDialog*)> change;
    // Types an entry Okay must refuse; empty where the dialog accepts every number.
    std::function<void(QDialog*)> refused;
    // Cancel only hides the dialog, which keeps its entries for the next opening.
    bool cancelHides = false;
    // The message that refuses the entry.
    const char* refusal = "Enter a number greater than zero.";
};

// Wraps a dialog type's static existing() so rows for different dialog classes fit in one table.
template <typename Dialog> std::function<QDialog*()> existingOf() {
    return [] { return Dialog::existing(); };
}

// Retypes the named field of the dialog, clicking the named radio button first where given.
std::function<void(QDialog*)> type(const char* field, const char* text,
                                   const char* radio = nullptr) {
    // The captured pointers must outlive the lambda; every call here passes string literals. The
    // names must match the dialog's object names, since findChild's result is used without a null
    // check.
    return [=](QDialog* dialog) {
        if (radio)
            dialog->findChild<QRadioButton*>(QString::fromLatin1(radio))->click();
        DeformationTest::retype(dialog->findChild<QLineEdit*>(QString::fromLatin1(field)),
                                QString::fromLatin1(text));
    };
}

// Rotate has no refused entry because it accepts every number; Simple Shear refuses 1e300 with
// "Enter a smaller number."; only Animate's Cancel keeps the dialog.
const DialogCase kDialogs[] = {
    {"PureShear", &App::_ModelPureShear_Action, existingOf<DefinePureShear>(),
     type("TextField3", "3", "RadioButton3"), type("TextField1", "-1")},
    {"SimpleShear", &App::_ModelSimpleShear_Action, existingOf<DefineSimpleShear>(),
     type("TextField1", "20"), type("TextField2", "1e300", "RadioButton2"), false,
     "Enter a smaller number."},
    {"GeneralShear", &App::_ModelGeneralShear_Action, existingOf<DefineGeneralShear>(),
     type("TextField2", "1", "RadioButton6"), type("TextField3", "0")},
    {"Rotate",
     &App::_ModelRotateObjects_Action,
     existingOf<RotateDialog>(),
     type("TextField1", "45"),
     {}},
    {"Rescale", &App::_ModelRescaleObjects_Action, existingOf<RescaleDialog>(),
     type("TextField1", "50"), type("TextField1", "-50")},
    {"Animate", &App::_ModelAnnimate_Action, existingOf<AnimateDialog>(), type("TextField1", "10"),
     type("TextField1", "0"), true},
};

class DialogTest : public DeformationTest, public ::testing::WithParamInterface<DialogCase> {
protected:
    // Opens the dialog with the row's menu command and fetches its instance, failing the test if
    // there is none.
    QDialog* open() {
        EXPECT_TRUE((App::instance().*GetParam().command)());
        QDialog* dialog = GetParam().existing();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    static QPushButton* button(QDialog* dialog, const char* name) {
        return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static QString log() { return Window1::instance()->TextArea1()->logText(); }
};

using CancelTest = DialogTest;
using RefusalTest = DialogTest;

// The entry is typed before the snapshot, so the comparison measures only what Cancel does.
TEST_P(CancelTest, CancelChangesNothing) {
    QDialog* dialog = open();
    GetParam().change(dialog);
    const QByteArray before = modelSnapshot();
    const QString logBefore = log();
    button(dialog, "PushButton2")->click();
    EXPECT_FALSE(dialog->isVisible());
    // The dialog is still the current instance exactly when the row says Cancel only hides it.
    EXPECT_EQ(GetParam().existing() == dialog, GetParam().cancelHides);
    EXPECT_EQ(modelSnapshot(), before);
    EXPECT_EQ(log(), logBefore);
    EXPECT_TRUE(fake->messages.empty());
    EXPECT_FALSE(Window1::instance()->Timer1()->isActive());
}

TEST_P(RefusalTest, ARefusedOkaySaysWhyChangesNothingAndKeepsTheDialogOpen) {
    QDialog* dialog = open();
    GetParam().refused(dialog);
    const QByteArray before = modelSnapshot();
    const QString logBefore = log();
    button(dialog, "PushButton1")->click();
    // Exactly one message, the row's own, or the default "Enter a number greater than zero."
    EXPECT_EQ(fake->messages, std::vector<QString>{GetParam().refusal});
    EXPECT_EQ(modelSnapshot(), before);
    EXPECT_EQ(log(), logBefore);
    EXPECT_FALSE(Window1::instance()->Timer1()->isActive());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(GetParam().existing(), dialog);
}

// The row's name becomes the test name suffix, so names must be unique and made of letters, digits
// or underscores.
std::string caseName(const ::testing::TestParamInfo<DialogCase>& info) { return info.param.name; }

// Keeps only rows with a refused entry; calling an empty std::function in RefusalTest would throw.
std::vector<DialogCase> refusing() {
    std::vector<DialogCase> cases;
    for (const DialogCase& c : kDialogs)
        if (c.refused)
            cases.push_back(c);
    return cases;
}

using FieldRefusalTest = DeformationTest;

// A number beyond the range of a double is never read as 0: every field that Okay reads refuses
// it, in every dialog, and the dialog stays open with the model unchanged.
TEST_F(FieldRefusalTest, ANumberBeyondADoubleIsRefusedInEveryField) {
    struct Field {
        bool (App::*command)();
        const char* radio; // clicked first, where the field needs its row chosen
        const char* field;
        const char* text;
        // Sound entries typed first into the fields Okay also reads.
        std::vector<std::pair<const char*, const char*>> others = {};
    };
    // A sound horizontal stretch of 1.5 for General Shear rows, so that only the field under test
    // can make Okay refuse.
    const std::vector<std::pair<const char*, const char*>> stretch = {{"TextField3", "1.5"}};
    const Field fields[] = {
        {&App::_ModelSimpleShear_Action, "RadioButton1", "TextField1", "1e400"},
        {&App::_ModelSimpleShear_Action, "RadioButton2", "TextField2", "1e400"},
        {&App::_ModelSimpleShear_Action, "RadioButton2", "TextField2", "-1e400"},
        {&App::_ModelPureShear_Action, "RadioButton1", "TextField1", "1e400"},
        {&App::_ModelPureShear_Action, "RadioButton2", "TextField2", "-1e400"},
        {&App::_ModelPureShear_Action, "RadioButton3", "TextField3", "1e400"},
        {&App::_ModelPureShear_Action, "RadioButton4", "TextField4", "1e400"},
        {&App::_ModelPureShear_Action, "RadioButton5", "TextField5", "1e400"},
        {&App::_ModelPureShear_Action, "RadioButton6", "TextField6", "1e400"},
        {&App::_ModelGeneralShear_Action, "RadioButton1", "TextField1", "1e400", stretch},
        {&App::_ModelGeneralShear_Action, "RadioButton2", "TextField2", "1e400", stretch},
        {&App::_ModelGeneralShear_Action, "RadioButton3", "TextField3", "1e400"},
        {&App::_ModelGeneralShear_Action, "RadioButton4", "TextField4", "1e400", stretch},
        {&App::_ModelAnnimate_Action, "RadioButton1", "TextField1", "1e400"},
        {&App::_ModelAnnimate_Action, "RadioButton1", "TextField2", "1e400", {{"TextField1", "5"}}},
        {&App::_ModelAnnimate_Action,
         "RadioButton2",
         "TextField3",
         "-1e400",
         {{"TextField4", "0.1"}}},
        {&App::_ModelAnnimate_Action, "RadioButton2", "TextField4", "1e400", {{"TextField3", "5"}}},
        {&App::_ModelRotateObjects_Action, nullptr, "TextField1", "1e400"},
        {&App::_ModelRotateObjects_Action, nullptr, "TextField1", "-1e400"},
        {&App::_ModelRescaleObjects_Action, nullptr, "TextField1", "1e400"},
        {&App::_ModelAddObjects_Action, nullptr, "TextField1", "1e400", {{"TextField4", ""}}},
        {&App::_ModelAddObjects_Action, nullptr, "TextField4", "-1e400", {{"TextField1", "30"}}},
    };
    const auto pushButton = [](QDialog* dialog, const char* name) {
        return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(std::string(f.field) + " = " + f.text);
        fake->messages.clear();
        ASSERT_TRUE((App::instance().*f.command)());
        QDialog* dialog = nullptr;
        // Finds the visible top-level SheetDialog the command just opened; if several were
        // visible, the last one listed would be taken.
        for (QWidget* candidate : QApplication::topLevelWidgets())
            if (candidate->isVisible() && candidate->inherits("SheetDialog"))
                dialog = static_cast<QDialog*>(candidate);
        ASSERT_NE(dialog, nullptr);
        if (auto* lines = dialog->findChild<QCheckBox*>(QStringLiteral("CheckBox4")))
            lines->setChecked(true); // Add Objects reads its angles only for lines
        for (const auto& [field, text] : f.others)
            type(field, text)(dialog);
        // The tested entry is typed last, after its row is chosen, so that it is the one in force
        // when Okay reads.
        type(f.field, f.text, f.radio)(dialog);
        const QByteArray before = modelSnapshot();
        pushButton(dialog, "PushButton1")->click();
        EXPECT_EQ(fake->messages, std::vector<QString>{"Enter a smaller number."});
        EXPECT_EQ(modelSnapshot(), before);
        EXPECT_TRUE(dialog->isVisible());
        // Add Objects must not start placing objects.
        EXPECT_FALSE(Module_Globals::draggingObjects);
        EXPECT_FALSE(Window1::instance()->Timer1()->isActive());
        // Cancel hides the dialog, so the next row's search sees only the dialog it opens.
        pushButton(dialog, "PushButton2")->click();
    }
}

// Every dialog gets the Cancel test; only refusing() rows get the refusal test.
INSTANTIATE_TEST_SUITE_P(ModelDialogs, CancelTest, ::testing::ValuesIn(kDialogs), caseName);
INSTANTIATE_TEST_SUITE_P(ModelDialogs, RefusalTest, ::testing::ValuesIn(refusing()), caseName);

} // namespace
