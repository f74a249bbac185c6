/*
 * Checks that `Rescalefossil` scales an imported outline and centres it on the fake view's canvas,
 * and that it replaces any run's lines with a new run that has none. `importOutline` writes the
 * fossil globals as an import would. Each test then calls `Rescalefossil` and reads back the
 * vertices, the circle radius, the box coordinates and the events the fake view recorded.
 */
#include "model/Module_Globals.h"
#include "support/FakeView.h"
#include "support/ModelFixture.h"
#include "support/PlaceModel.h"

#include <initializer_list>

using namespace Module_Globals;

namespace {

class RescalefossilTest : public ModelTest {
protected:
    ScopedFakeView view;
};

// One outline through the given points, as the import leaves it.
void importOutline(std::initializer_list<Vertex> points) {
    // Fills only outline 1, with vertices from column 1 in the order given.
    nFossil = 1;
    nVertFossil(1) = static_cast<std::int64_t>(points.size());
    std::int64_t v = 0;
    for (const Vertex& p : points)
        fossil(1, ++v) = p;
    FossilEntered = true;
}

TEST_F(RescalefossilTest, TheOutlineFillsHalfTheCanvasAboutItsCentre) {
    struct Case {
        const char* name;
        std::initializer_list<Vertex> points;
        double dx, dy; // the outline's extent in its own units
    };
    const Case cases[] = {
        {"wide", {{100, 200}, {300, 200}, {300, 300}, {100, 300}}, 200, 100},
        {"at negative x", {{-300, 10}, {-100, 10}, {-100, 110}, {-300, 110}}, 200, 100},
        {"tall and thin", {{50, 0}, {50, 400}, {50, 200}}, 0, 400},
    };
    view.canvas = QSize(900, 500);
    const double w = 900, h = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placeModel(400, 300, 120, {30, 120}); // a run with lines, replaced by the outline's
        view.events.clear();
        view.marks.clear();
        importOutline(c.points);
        Rescalefossil();
        // The factor makes the outline's larger share of the canvas fill half of it. For the wide
        // case on 900 x 500: min(900/400, 500/200) = 2.25, so the outline spans 450 x 225 and the
        // radius is 200 * 2.25 / 2 = 225. For the tall case dx is 0, so the first term is infinite
        // and 500/800 = 0.625 is used.
        const double s = std::min(w / (2 * c.dx), h / (2 * c.dy));
        double xMin = 1e300, xMax = -1e300, yMin = 1e300, yMax = -1e300;
        for (std::int64_t v = 1; v <= nVertFossil(1); ++v) {
            xMin = std::min(xMin, fossil(1, v).x);
            xMax = std::max(xMax, fossil(1, v).x);
            yMin = std::min(yMin, fossil(1, v).y);
            yMax = std::max(yMax, fossil(1, v).y);
            // The starting copy must hold the rescaled positions, not the imported ones.
            EXPECT_EQ(initfossil(1, v).x, fossil(1, v).x);
        }
        EXPECT_NEAR(xMax - xMin, c.dx * s, 1e-9);
        EXPECT_NEAR(yMax - yMin, c.dy * s, 1e-9);
        EXPECT_NEAR((xMax + xMin) / 2, w / 2, 1e-9);
        EXPECT_NEAR((yMax + yMin) / 2, h / 2, 1e-9);
        EXPECT_DOUBLE_EQ(circRad, std::max(c.dx, c.dy) * s / 2);
        EXPECT_EQ(BoxCoords(0).x, w / 2);
        EXPECT_EQ(InitBoxCoords(3).y, h / 2 + circRad);
        // The four lines from `placeModel` must be gone, with the step count back at zero.
        EXPECT_EQ(nlines, 0);
        EXPECT_EQ(nstep, 0);
        EXPECT_EQ(allLines.ubound(2), 0);
        // A new run without lines: the selector and the table start again, the Fossil layer on.
        EXPECT_EQ(view.events, (std::vector<QString>{"table cleared", "lines changed",
                                                     "table cleared", "step", "model changed"}));
        EXPECT_TRUE(view.mark(QStringLiteral("PlotFossil")));
    }
}

// s = min(1247/400, 650/200) = 3.1175, so the radius is 200 * 3.1175 / 2 = 311.75. The first x is
// the centre 623.5 minus that half-width, and the second y is 325 plus the half-height 100 *
// 3.1175 / 2.
TEST_F(RescalefossilTest, TheCanvasExampleOfAWideOutline) {
    importOutline({{100, 200}, {300, 300}});
    Rescalefossil(); // on the designed 1247 x 650 canvas
    EXPECT_DOUBLE_EQ(circRad, 311.75);
    EXPECT_DOUBLE_EQ(fossil(1, 1).x, 623.5 - 311.75);
    EXPECT_DOUBLE_EQ(fossil(1, 2).y, 325 + 311.75 / 2);
}

// Both points coincide, so no factor applies; the points move to the canvas centre and the radius
// stays 0.
TEST_F(RescalefossilTest, AnOutlineWithoutExtentIsOnlyCentred) {
    importOutline({{40, 40}, {40, 40}});
    Rescalefossil();
    EXPECT_EQ(fossil(1, 1).x, 1247 / 2.0);
    EXPECT_EQ(fossil(1, 2).y, 650 / 2.0);
    EXPECT_EQ(circRad, 0);
}

} // namespace
