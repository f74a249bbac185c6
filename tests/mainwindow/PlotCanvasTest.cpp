/*
 * Drives the plot canvas with the mouse and grabs what it paints. A pending placement from
 * armPlacement becomes a square laid toward the pointer during a drag. On release the placement
 * ends with one run header and step 0. Without a placement, a drag measures length and angle in
 * TextField2. Other tests check the drawn circle, the target cursor on both canvases and the
 * particle paths after two shear steps.
 */
#include "dialogs/objects/Window_WaitingForDrag.h"
#include "mainwindow/Window1.h"
#include "model/Placement.h"
#include "model/Steps.h"
#include "platform/widgets/CanvasWidget.h"
#include "platform/widgets/ListBox.h"
#include "support/PlaceModel.h"
#include "support/WindowFixture.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace Module_Globals;

namespace {

class PlotCanvasTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window = Window1::instance();
        canvas = window->Canvas1();
    }

    // Deletes any prompt a test left open before the base teardown runs.
    void TearDown() override {
        if (Window_WaitingForDrag* prompt = Window_WaitingForDrag::existing())
            delete prompt;
        WindowTest::TearDown();
    }

    // A pending placement of a circle with the two default lines, as Add Objects leaves it.
    void armPlacement() {
        chooseObjects(false, true, false, false, {});
        Window_WaitingForDrag::instance();
    }

    static void drag(QWidget* w, QPoint from, QPoint to) {
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        QTest::mouseMove(w, to);
        QTest::mouseRelease(w, Qt::LeftButton, {}, to);
    }

    int startsOfRun() const {
        // Counts the run headers in the log; a finished placement adds one.
        return static_cast<int>(window->TextArea1()->logText().count("Start of Run"));
    }

    Window1* window = nullptr;
    CanvasWidget* canvas = nullptr;
};

TEST_F(PlotCanvasTest, PlacementSquareLiesTowardsTheMouse) {
    struct Case {
        QPoint to;
        double left, top, right, bottom;
    };
    // Pressing at (100, 100), the side is the larger of |dx| and |dy|. (160, 130) gives 60 across
    // and down, so 100–160 both ways. (70, 40) gives 60 up and left, so 40–100.
    const Case cases[] = {
        {{160, 130}, 100, 100, 160, 160}, // right and down, wider than high
        {{40, 130}, 40, 100, 100, 160},   // left and down
        {{160, 70}, 100, 40, 160, 100},   // right and up
        {{70, 40}, 40, 40, 100, 100},     // left and up, higher than wide
        {{130, 130}, 100, 100, 130, 130}, // as wide as high: the pointer is the corner
        {{100, 150}, 100, 100, 150, 150}, // straight down: to the right
        {{60, 100}, 60, 100, 100, 140},   // straight left: downwards
    };
    for (const Case& c : cases) {
        armPlacement();
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(canvas, c.to);
        EXPECT_EQ(BoxCoords(1).x, c.left) << c.to.x() << "," << c.to.y();
        EXPECT_EQ(BoxCoords(1).y, c.top);
        EXPECT_EQ(BoxCoords(3).x, c.right);
        EXPECT_EQ(BoxCoords(3).y, c.bottom);
        // Index 0 of BoxCoords holds the centre.
        EXPECT_EQ(BoxCoords(0).x, (c.left + c.right) / 2);
        EXPECT_EQ(CircCenter.y, (c.top + c.bottom) / 2);
        EXPECT_EQ(circRad, (c.right - c.left) / 2);
        EXPECT_NEAR(circCoords(1).y, c.top, 1e-9); // the circle was regenerated in the square
        EXPECT_EQ(window->TextField2()->text(),
                  QStringLiteral("Size = %1.0").arg(static_cast<int>(c.right - c.left)));
        EXPECT_EQ(window->TextField1()->text(),
                  QStringLiteral("X = %1;  Y = %2").arg(c.to.x()).arg(c.to.y()));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, c.to);
        EXPECT_FALSE(draggingObjects);
    }
}

TEST_F(PlotCanvasTest, PlacementEndsOnceWithOneRunHeaderAndStepZero) {
    armPlacement();
    // A click without movement places nothing, so the placement stays pending and the prompt stays
    // open.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(200, 200)); // a click places nothing
    EXPECT_TRUE(draggingObjects);
    EXPECT_NE(Window_WaitingForDrag::existing(), nullptr);
    EXPECT_EQ(startsOfRun(), 0);

    // Releasing on the Mohr canvas leaves the placement pending as well.
    window->TabPanel1()->setCurrentIndex(Window1::kMohrsCircleTab);
    drag(window->MohrCanvas(), QPoint(100, 100), QPoint(200, 200));
    EXPECT_TRUE(draggingObjects);
    window->TabPanel1()->setCurrentIndex(Window1::kPlotTab);

    // A drag from (300, 200) to (500, 400) gives a square 200 on a side with its middle at y =
    // 300, as InitBoxCoords shows.
    drag(canvas, QPoint(300, 200), QPoint(500, 400));
    EXPECT_FALSE(draggingObjects);
    EXPECT_EQ(Window_WaitingForDrag::existing(), nullptr);
    EXPECT_EQ(startsOfRun(), 1);
    EXPECT_EQ(window->Listbox1()->rowCount(), 1);
    EXPECT_EQ(InitBoxCoords(3).x, 500);
    EXPECT_EQ(InitBoxCoords(0).y, 300);
    // Only step 0 is recorded.
    EXPECT_EQ(allLines.ubound(2), 0);

    // Later drags measure and change nothing.
    drag(canvas, QPoint(100, 100), QPoint(600, 600));
    EXPECT_EQ(startsOfRun(), 1);
    EXPECT_EQ(BoxCoords(3).x, 500);
}

TEST_F(PlotCanvasTest, MeasuringDragShowsLengthAndAngle) {
    struct Case {
        QPoint to;
        const char* text;
    };
    // From (100, 100), (130, 60) rises 40 over 30 for 53.1°, and (60, 70) rises 30 over −40 for
    // −36.9°. Straight up and straight down both read 90, and each case is 50 long.
    const Case cases[] = {
        {{100, 50}, "Length = 50.0;     Angle = 90.0"},
        {{100, 150}, "Length = 50.0;     Angle = 90.0"},
        {{130, 60}, "Length = 50.0;     Angle = 53.1"},
        {{60, 70}, "Length = 50.0;     Angle = -36.9"},
    };
    for (const Case& c : cases) {
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(canvas, c.to);
        EXPECT_TRUE(window->draggingLine);
        EXPECT_EQ(window->TextField2()->text(), QString::fromLatin1(c.text));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, c.to);
        EXPECT_FALSE(window->draggingLine);
    }
    QTest::mouseMove(canvas, QPoint(17, 23));
    EXPECT_EQ(window->TextField1()->text(), QStringLiteral("X = 17;  Y = 23"));
}

TEST_F(PlotCanvasTest, PaintShowsThePlotOnWhite) {
    placeModel(300, 300, 100);
    // An opaque 3-pixel red outline with no fill, so the centre stays white and the outline at
    // radius 100 shows red.
    circleStyle.lineColor = 0xFF0000;
    circleStyle.lineOpacity = 100;
    circleStyle.lineWeight = 3;
    circleStyle.fillOpacity = 0;
    PlotCircle()->setChecked(true);
    const QImage image = canvas->grab().toImage();
    EXPECT_EQ(image.pixelColor(300, 300), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(400, 300), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(300, 200), QColor(Qt::red));
}

TEST_F(PlotCanvasTest, BothCanvasesShowTheTargetCursor) {
    window->Canvas1_MouseEnter();
    window->MohrCanvas_MouseEnter();
    // Both canvases carry the same cursor with hotspot (7, 7), drawn from a pixmap.
    EXPECT_EQ(canvas->cursor().hotSpot(), QPoint(7, 7));
    EXPECT_EQ(window->MohrCanvas()->cursor().hotSpot(), QPoint(7, 7));
    EXPECT_FALSE(canvas->cursor().pixmap().isNull());
}

TEST_F(PlotCanvasTest, PathsShearedOutAndBackAreDrawn) {
    // A vertical line sheared by 1 and back by -1: its ends run 100 pixels sideways and return
    // to where they started, the top end to the right, the bottom end to the left.
    placeModel(300, 250, 100, {90});
    lineStyle(1).lineColor = 0x000000;
    lineStyle(1).lineWeight = 3;
    for (double g : {1.0, -1.0}) {
        gam = g;
        stepModel(StepKind::Simple);
    }
    PlotParticlePaths()->setChecked(true);
    const QImage image = canvas->grab().toImage();
    // Samples 20 to 80 pixels out on the path rows y = 150 and y = 350; the middle row y = 250
    // must stay white there.
    for (int dx = 20; dx <= 80; dx += 10) {
        EXPECT_LT(qGray(image.pixel(300 + dx, 150)), 200) << "top path at +" << dx;
        EXPECT_LT(qGray(image.pixel(300 - dx, 350)), 200) << "bottom path at -" << dx;
        EXPECT_EQ(image.pixelColor(300 + dx, 250), QColor(Qt::white)) << dx;
    }
}

} // namespace
