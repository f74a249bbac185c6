#include "app/App.h"
#include "model/ModelFileLayout.h"
#include "support/DeformationFixture.h"
#include "support/FakeView.h"
#include "support/FileContents.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <functional>
#include <utility>
#include <vector>

using namespace Module_Globals;

namespace {

const QString kGreaterThanZero = QStringLiteral("Enter a number greater than zero.");
const QString kSmaller = QStringLiteral("Enter a smaller number.");
const QString kRefusedOutline = QStringLiteral(
    "File either does not have enought fields or does not use tab, space, or comma as a field "
    "delimiter. Can't read this file");

// One thing a user does through the menus and dialogs.
using Action = std::function<void(FakeServices&, const QString& folder)>;

// Opens a Model dialog by its command, types into the named fields (a radio button or check box
// named with an empty text is clicked or ticked) and presses Okay.
Action dialog(bool (App::*command)(), std::vector<std::pair<const char*, const char*>> entries) {
    return [=](FakeServices&, const QString&) {
        ASSERT_TRUE((App::instance().*command)());
        QWidget* open = nullptr;
        for (QWidget* candidate : QApplication::topLevelWidgets())
            if (candidate->isVisible() && candidate->inherits("SheetDialog"))
                open = candidate;
        ASSERT_NE(open, nullptr);
        for (const auto& [name, text] : entries) {
            const QString objectName = QString::fromLatin1(name);
            if (auto* radio = open->findChild<QRadioButton*>(objectName))
                radio->click();
            else if (auto* box = open->findChild<QCheckBox*>(objectName))
                box->setChecked(std::string(text) == "ticked");
            else
                DeformationTest::retype(open->findChild<QLineEdit*>(objectName),
                                        QString::fromLatin1(text));
        }
        open->findChild<QPushButton*>(QStringLiteral("PushButton1"))->click();
        // An animation runs to its end.
        DeformationTest::runTicks(5000);
        // A refused Okay leaves the dialog open.
        if (open->isVisible())
            open->findChild<QPushButton*>(QStringLiteral("PushButton2"))->click();
    };
}

Action simpleShear(const char* strain) {
    return dialog(&App::_ModelSimpleShear_Action, {{"RadioButton2", ""}, {"TextField2", strain}});
}
Action pureShear(const char* extension) {
    return dialog(&App::_ModelPureShear_Action, {{"RadioButton1", ""}, {"TextField1", extension}});
}
Action generalShear(const char* stretch, const char* strain) {
    return dialog(&App::_ModelGeneralShear_Action, {{"RadioButton3", ""},
                                                    {"TextField3", stretch},
                                                    {"RadioButton2", ""},
                                                    {"TextField2", strain}});
}
Action animate(const char* frames, const char* degrees) {
    return dialog(&App::_ModelAnnimate_Action,
                  {{"RadioButton1", ""}, {"TextField1", frames}, {"TextField2", degrees}});
}
Action rotate(const char* degrees, bool alsoUndeformed) {
    return dialog(&App::_ModelRotateObjects_Action,
                  {{"TextField1", degrees}, {"CheckBox1", alsoUndeformed ? "ticked" : ""}});
}
Action rescale(const char* percent, bool alsoUndeformed) {
    return dialog(&App::_ModelRescaleObjects_Action,
                  {{"TextField1", percent}, {"CheckBox1", alsoUndeformed ? "ticked" : ""}});
}
Action revert() {
    return [](FakeServices& fake, const QString&) {
        fake.answerCaution(true);
        ASSERT_TRUE(App::instance()._ModelReverttoUndeformed_Action());
    };
}
Action import(const QByteArray& text) {
    return [=](FakeServices& fake, const QString& folder) {
        const QString path = folder + QStringLiteral("/outline.txt");
        writeAll(path, text);
        fake.answerOpenFile(path);
        App::instance()._FileImportTextFile_Action();
    };
}

struct Row {
    const char* name;
    std::vector<Action> actions;
    QString refusal; // the message of the command that refuses, empty when all are accepted
};

using AcceptedModelsOpenAgainTest = DeformationTest;

// Each row's commands either stop at one that refuses with a message, or make a model that saves
// and opens again to the same file.
TEST_F(AcceptedModelsOpenAgainTest, EveryModelTheCommandsCanMakeOpensAgain) {
    const Row rows[] = {
        {"extreme shears", {pureShear("1000"), simpleShear("1e12"), generalShear("3", "-1e6")}, {}},
        {"shear beyond numbers", {simpleShear("1e300")}, kSmaller},
        {"huge shear, everything rescaled to nothing, revert",
         {simpleShear("1e12"), rescale("1e-14", true), revert()},
         kGreaterThanZero},
        {"long animation, everything rescaled to nothing, revert",
         {animate("1000", "45"), rescale("1e-14", true), revert()},
         kGreaterThanZero},
        {"long animation", {animate("1000", "45")}, {}},
        {"more frames than a file keeps", {animate("3000000000", "10")}, kSmaller},
        {"rotations with and without the undeformed objects, revert",
         {simpleShear("2"), rotate("30", true), rotate("-45", false), revert()},
         {}},
        {"rescales with and without the undeformed objects, revert",
         {simpleShear("2"), rescale("1e-3", false), rescale("0.01", true), simpleShear("1"),
          revert()},
         {}},
        {"rescale beyond numbers", {rescale("1e300", true)}, kSmaller},
        {"tiny outline", {import("0 0\n1e-307 0\n1e-307 1e-307\n0 1e-307\n")}, kRefusedOutline},
        {"small outline, rescaled",
         {import("0 0\n1e-200 0\n1e-200 1e-200\n0 1e-200\n"), rescale("1e-5", true), revert()},
         {}},
        {"huge outline", {import("-1e300,0\n1e300,0\n0,1e300\n0,-1e300\n"), simpleShear("3")}, {}},
        {"one-point outlines", {import("5,5\n\n7,9\n"), rotate("10", true)}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        resetToCreation();
        placeObjects();
        QTemporaryDir dir;
        QString refusal;
        for (const Action& action : row.actions) {
            fake->messages.clear();
            action(*fake, dir.path());
            if (!fake->messages.empty()) {
                refusal = fake->messages.front();
                break;
            }
        }
        EXPECT_EQ(refusal, row.refusal);

        // The round trip runs on the model alone, with a view that keeps whatever the file gives
        // it: the window's canvas need not take every stored size.
        ModelView& windowView = modelView();
        {
            ScopedFakeView view;
            const QByteArray saved = model_file::toBytes();
            resetToCreation();
            EXPECT_TRUE(model_file::fromBytes(saved));
            EXPECT_EQ(model_file::toBytes(), saved);
        }
        setModelView(&windowView);
    }
}

} // namespace
