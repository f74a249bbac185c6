#include "app/App.h"
#include "dialogs/objects/Window_AddObjects.h"
#include "dialogs/objects/Window_WaitingForDrag.h"
#include "model/file/ModelFileLayout.h"
#include "platform/widgets/CanvasWidget.h"
#include "support/DeformationFixture.h"
#include "support/FakeView.h"
#include "support/FileContents.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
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

// The model saves and opens again to the same file. The round trip runs on the model alone, with
// a view that keeps whatever the file gives it: the window's canvas need not take every stored
// size.
void expectOpensAgain() {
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

        expectOpensAgain();
    }
}

// Whatever objects are ticked and however far the mouse is dragged, the placement either stays
// pending or makes a model that saves and opens again. Without the circle, the triangle inside a
// 10-pixel box has all its corners on the centre, so that placement stays pending too.
TEST_F(AcceptedModelsOpenAgainTest, EveryPlacementOpensAgainOrStaysPending) {
    struct Ticks {
        const char* name;
        bool box, circle, triangle, lines;
    };
    const Ticks ticks[] = {
        {"box", true, false, false, false},
        {"triangle", false, false, true, false},
        {"lines", false, false, false, true},
        {"box and lines", true, false, false, true},
        {"circle", false, true, false, false},
        {"everything", true, true, true, true},
        {"nothing ticked", false, false, false, false},
    };
    Window_AddObjects* dialog = Window_AddObjects::instance();
    QWidget* canvas = Window1::instance()->Canvas1();
    for (const Ticks& t : ticks)
        for (const int side : {0, 1, 9, 10, 11, 40}) {
            SCOPED_TRACE(std::string(t.name) + ", side " + std::to_string(side));
            ASSERT_TRUE(App::instance()._ModelAddObjects_Action());
            dialog->CheckBox1()->setChecked(t.box);
            dialog->CheckBox2()->setChecked(t.circle);
            dialog->CheckBox3()->setChecked(t.triangle);
            dialog->CheckBox4()->setChecked(t.lines);
            dialog->TextField1()->setText(QStringLiteral("30"));
            dialog->PushButton1()->click();
            const QPoint from(300, 200), to = from + QPoint(side, side);
            QTest::mousePress(canvas, Qt::LeftButton, {}, from);
            QTest::mouseMove(canvas, to);
            QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
            const bool pending = side == 0 || (side == 10 && !t.circle);
            EXPECT_EQ(draggingObjects, pending);
            if (pending) {
                // A drag of another size places the objects.
                QTest::mousePress(canvas, Qt::LeftButton, {}, from);
                QTest::mouseMove(canvas, from + QPoint(20, 20));
                QTest::mouseRelease(canvas, Qt::LeftButton, {}, from + QPoint(20, 20));
                ASSERT_FALSE(draggingObjects);
            }
            EXPECT_EQ(Window_WaitingForDrag::existing(), nullptr);
            expectOpensAgain();
        }
}

} // namespace
