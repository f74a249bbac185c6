/*
 * Drives the Mohr's-circle canvas with the mouse and checks the pointer read-out in TextField4,
 * the drag read-out in TextField5 and the painting once an object exists. knownGeometry sets the
 * scale, offsets and centre directly, so the read-outs can be checked without drawing.
 */
#include "mainwindow/Window1.h"
#include "platform/widgets/CanvasWidget.h"
#include "support/PlaceModel.h"
#include "support/WindowFixture.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace Module_Globals;

namespace {

class PlotCanvasMohrTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window = Window1::instance();
        window->TabPanel1()->setCurrentIndex(Window1::kMohrsCircleTab);
        mohr = window->MohrCanvas();
    }

    // The diagram of stretches 2 and 0.5 on the layout's canvas, without drawing it.
    void knownGeometry() {
        // With 120 pixels per unit and the origin at (150, 325), pixel (270, 205) reads λ' = (270
        // − 150)/120 = 1 and γ/λ = (325 − 205)/120 = 1.
        window->scaleFactor = 120;
        window->xOffset = 150;
        window->yOffset = 325;
        window->MohrCenter(1) = 405;
        window->MohrCenter(2) = 325;
    }

    QString dragText(QPoint from, QPoint to) {
        QTest::mousePress(mohr, Qt::LeftButton, {}, from);
        QTest::mouseMove(mohr, to);
        // The read-out is taken before the release, while the drag is still in progress.
        const QString text = window->TextField5()->text();
        QTest::mouseRelease(mohr, Qt::LeftButton, {}, to);
        return text;
    }

    Window1* window = nullptr;
    CanvasWidget* mohr = nullptr;
};

TEST_F(PlotCanvasMohrTest, ReadOutsBeforeAnyDiagramArePixels) {
    QTest::mouseMove(mohr, QPoint(5, 3));
    // With no diagram the read-out is raw pixels with y negated, so (5, 3) gives 5 and −3.
    EXPECT_EQ(window->TextField4()->text(), QStringLiteral("λ' = 1/λ = 5.000;    γ/λ = -3.000"));
    // No object: the canvas stays white and a drag draws no line.
    window->draggingMohrLine = true;
    window->initX = 10;
    window->Xnow = 200;
    window->initY = window->Ynow = 50;
    const QImage image = mohr->grab().toImage();
    EXPECT_EQ(image.pixelColor(100, 49), QColor(Qt::white));
}

TEST_F(PlotCanvasMohrTest, ReadOutsInDiagramUnits) {
    knownGeometry();
    QTest::mouseMove(mohr, QPoint(270, 205));
    EXPECT_EQ(window->TextField4()->text(), QStringLiteral("λ' = 1/λ = 1.000;    γ/λ = 1.000"));
    struct Case {
        QPoint from, to;
        const char* text;
    };
    // Lengths divide the pixel distance by 120, so (120, 120) gives 1.41, shown as 1.4. A start
    // one pixel off the centre (405, 325) measures from the centre, and up-right reads 135. A
    // start four pixels off is plain and reads atan(100/96) = 46.2.
    const Case cases[] = {
        {{270, 325}, {390, 205}, "Length = 1.4;     Angle = 45.0"},   // plain drag
        {{406, 326}, {505, 225}, "Length = 1.2;     Angle = 135.0"},  // from the centre
        {{406, 326}, {505, 425}, "Length = 1.2;     Angle = -135.0"}, // below the axis
        {{406, 326}, {406, 400}, "Length = .6;     Angle = 90.0"},    // vertical: always 90
        {{409, 325}, {505, 225}, "Length = 1.2;     Angle = 46.2"},   // 4 px off: plain
        {{300, 300}, {151, 326}, "Length = 1.3;     Angle = 9.9"},    // at the origin: plain
    };
    for (const Case& c : cases)
        EXPECT_EQ(dragText(c.from, c.to), QString::fromLatin1(c.text))
            << c.from.x() << "," << c.from.y() << " to " << c.to.x() << "," << c.to.y();
    // Every drag has ended on its release.
    EXPECT_FALSE(window->draggingMohrLine);
}

TEST_F(PlotCanvasMohrTest, PaintsTheDiagramOnceAnObjectExists) {
    placeModel(600, 325, 100, {30});
    lines = true;
    circle = true;
    mohr->resize(1247, 650);
    const QImage image = mohr->grab().toImage();
    // The λ' axis runs across at half the height.
    EXPECT_LT(image.pixelColor(120, 325).red(), 200);
    EXPECT_EQ(image.pixelColor(120, 200), QColor(Qt::white));
    // Painting puts the λ' axis and yOffset at half of the 650-pixel height.
    EXPECT_DOUBLE_EQ(window->yOffset, 325);
}

} // namespace
