#include "mainwindow/Window1.h"
#include "platform/widgets/CanvasWidget.h"
#include "platform/widgets/ListBox.h"
#include "support/FakeServices.h"
#include "support/ModelFileFixture.h"
#include "support/WindowFixture.h"

#include <QComboBox>
#include <QTextCursor>
#include <QtEndian>

using namespace Module_Globals;

namespace {

// What the model reports shows in the open main window, and what a model file keeps of the
// window comes from it and goes back to it.
class MainWindowViewTest : public WindowTest {
protected:
    QTemporaryDir dir;
    ScopedFakeServices fake;
};

TEST_F(MainWindowViewTest, AModelFileCarriesTheWindowsPlotSizeMarksAndLog) {
    Window1* window = Window1::instance();
    buildRichModel();
    const QString file = dir.filePath(QStringLiteral("run.qvln"));
    ASSERT_TRUE(WriteBinaryStream(file));
    QByteArray bytes = readAll(file);
    const qsizetype canvasAt = 2726; // after the measurement table
    ASSERT_EQ(qFromLittleEndian<std::int32_t>(bytes.constData() + canvasAt), 1247);
    ASSERT_EQ(qFromLittleEndian<std::int32_t>(bytes.constData() + canvasAt + 4), 650);
    // A plot size that fits on any screen is taken again exactly.
    qToLittleEndian<std::int32_t>(700, bytes.data() + canvasAt);
    qToLittleEndian<std::int32_t>(400, bytes.data() + canvasAt + 4);
    writeAll(file, bytes);

    resetToCreation();
    clearCheckMarks();
    window->TextArea1()->clear();
    window->TextArea1()->appendReport(QStringLiteral("earlier\n"), {});
    window->TextArea1()->setCaret(0);
    ASSERT_TRUE(OpenBinaryStream(file));
    EXPECT_TRUE(fake->messages.empty());

    EXPECT_EQ(window->Canvas1()->size(), QSize(700, 400));
    EXPECT_TRUE(PlotFossil()->isChecked());
    EXPECT_TRUE(WindowsInfoTab()->isChecked());
    EXPECT_FALSE(PlotCircle()->isChecked());
    EXPECT_EQ(
        window->TextArea1()->logText(),
        QStringLiteral("earlier\nStart of Run\n\u03b3 = 0.4, \u03bb' = 1.2 \u2014 \u00e9tape 2\n"));
    EXPECT_EQ(window->TextArea1()->caret(), 0) << "the caret stays";
    EXPECT_EQ(window->PopupMenu1()->count(), 5);
    EXPECT_EQ(window->PopupMenu1()->itemText(4), QStringLiteral("Line 2"));
    EXPECT_EQ(window->Listbox1()->rowCount(), 3);
}

TEST_F(MainWindowViewTest, ARevertOrAnImportStartsANewRunInTheWindow) {
    Window1* window = Window1::instance();
    placeModel(600, 300, 100, {30, -45});
    window->refillLineSelector();
    window->PopupMenu1()->setCurrentIndex(4);
    gam = 0.5;
    nstep = 1;
    SimpleT();
    ASSERT_EQ(window->Listbox1()->rowCount(), 2);

    RevertModel();
    EXPECT_EQ(window->Listbox1()->rowCount(), 1);
    EXPECT_EQ(window->PopupMenu1()->currentIndex(), 4) << "the selected line stays";
    EXPECT_EQ(window->TextArea1()->logText().count(QStringLiteral("Start of Run")), 1);

    nFossil = 1;
    nVertFossil(1) = 2;
    fossil(1, 1) = {100, 200};
    fossil(1, 2) = {300, 300};
    Rescalefossil();
    EXPECT_DOUBLE_EQ(circRad, 311.75) << "fitted to the window's plot canvas";
    EXPECT_EQ(window->PopupMenu1()->count(), 3);
    EXPECT_EQ(window->Listbox1()->rowCount(), 1);
    EXPECT_TRUE(PlotFossil()->isChecked());
}

TEST_F(MainWindowViewTest, AClosedWindowIsNoLongerTheModelsView) {
    Window1* first = Window1::instance();
    placeModel(600, 300, 100, {30});
    ASSERT_EQ(first->Listbox1()->rowCount(), 1);
    first->close();
    RevertModel(); // the closed window, not yet deleted, is left alone
    EXPECT_EQ(first->TextArea1()->logText(), QString());
    QApplication::processEvents(); // now it is deleted
    RevertModel();                 // and nothing reaches for it, nor makes a new one
    EXPECT_EQ(Window1::existing(), nullptr);

    // The next window is the view from its start.
    Window1* second = Window1::instance();
    nstep = 1;
    SimpleT();
    EXPECT_EQ(second->Listbox1()->rowCount(), 2);
}

} // namespace
