/*
 * Checks plot::mohrCircle against a model whose circle is stretched to twice its width and half
 * its height. Stretches 2 and 0.5 give λ' from 0.25 to 4, laid out at 120 pixels per unit from x =
 * 150. The fixture fits the layout with mohrGeometryOfModel, keeps it for the checks, and finds
 * shapes in the built group by kind, by text, or as the 8-pixel dots that mark points. Further
 * cases cover which objects become points, each point's colour class, the fallback scale, a
 * rejected fit, and the window's paint keeping its layout.
 */
#include "mainwindow/Window1.h"
#include "platform/widgets/CanvasWidget.h"
#include "plot/PlotBuilders.h"
#include "support/ModelFixture.h"
#include "support/PlaceModel.h"
#include "support/PlotTestSupport.h"
#include "support/WindowFixture.h"

#include <cmath>

using namespace Module_Globals;

namespace {

// The diagram on a canvas of the main window's design size.
constexpr int kWidth = 1247, kHeight = 650;

// A circle of radius 100 made twice as wide and half as high, with two marker lines whose last
// recorded angles are `a1` and `a2` degrees.
void stretchedModel(double a1, double a2) {
    placeModel(600, 325, 100, {a1, a2});
    // Scaling all 72 circle points about (600, 325), x by 2 and y by 0.5, gives stretches of
    // exactly 2 and 0.5 with the long axis horizontal.
    for (int i = 1; i <= 72; ++i) {
        circCoords(i).x = 600 + (circCoords(i).x - 600) * 2;
        circCoords(i).y = 325 + (circCoords(i).y - 325) * 0.5;
    }
    lines = true;
}

// The builder's tests: the diagram is built from the model and the marks alone, without a window.
class MohrCircleTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Each colour class and line styles 1 to 4 (0x10 to 0x40) get distinct colours, so a dot's
        // fill shows which rule chose it.
        longStyle.lineColor = 0xFF0000;
        lengStyle.lineColor = 0x00FF00;
        shortStyle.lineColor = 0x0000FF;
        for (int i = 1; i <= 4; ++i)
            lineStyle(i).lineColor = 0x000010 * static_cast<Color>(i);
    }

    std::shared_ptr<scene::Group> build() {
        layout = mohrGeometryOfModel(kWidth, kHeight);
        return plot::mohrCircle(marks, layout, kHeight);
    }

    template <typename T> std::vector<const T*> all(const scene::Group& g, scene::ShapeKind k) {
        std::vector<const T*> out;
        for (const auto& s : g.items)
            if (s->kind() == k)
                out.push_back(static_cast<const T*>(s.get()));
        return out;
    }

    const scene::Text* textAt(const scene::Group& g, const QString& text) {
        for (const auto* t : all<scene::Text>(g, scene::ShapeKind::Text))
            if (t->text == text)
                return t;
        return nullptr;
    }

    // The label of each point: the text that follows each 8 × 8 dot.
    std::vector<const scene::Text*> pointLabels(const scene::Group& g) {
        std::vector<const scene::Text*> out;
        // Only 8-wide ovals count, so the circle and the 7-wide centre markers are skipped; the i
        // + 1 bound keeps an oval that is the last item from having a label read past the end.
        for (std::size_t i = 0; i + 1 < g.items.size(); ++i)
            if (g.items[i]->kind() == scene::ShapeKind::Oval &&
                static_cast<const scene::Oval&>(*g.items[i]).width == 8)
                out.push_back(&as<scene::Text>(g.items[i + 1]));
        return out;
    }

    plot::PlotMarks marks;
    MohrGeometry layout;
};

TEST_F(MohrCircleTest, DiagramOfStretchesTwoAndOneHalf) {
    stretchedModel(0, 45);
    marks.lines = true;
    marks.lnfe = true;
    const auto g = build();

    EXPECT_DOUBLE_EQ(layout.scaleFactor, 120);
    EXPECT_DOUBLE_EQ(layout.xOffset, 150);
    EXPECT_DOUBLE_EQ(layout.yOffset, 325);
    // centerX is 150 + (0.25 + 4) / 2 × 120 = 405, midway between λ' = 0.25 and λ' = 4.
    EXPECT_NEAR(layout.centerX, 405, 1e-6);
    EXPECT_NEAR(layout.centerY, 325, 1e-6);

    const auto& axis = as<scene::Segment>(g->items[0]);
    // The axis runs 50 pixels past each end of the λ' range: 150 − 50 = 100 and 150 + 4 × 120 + 50
    // = 680.
    EXPECT_DOUBLE_EQ(axis.x, 100);
    EXPECT_NEAR(axis.x2, 680, 1e-6);
    EXPECT_DOUBLE_EQ(axis.y, 325);
    const auto& lambda = as<scene::Text>(g->items[1]);
    EXPECT_EQ(lambda.text, QStringLiteral("λ' = 1/λ"));
    EXPECT_TRUE(lambda.italic);
    EXPECT_NEAR(lambda.x, 685, 1e-6);
    EXPECT_DOUBLE_EQ(lambda.y, 315);
    EXPECT_EQ(as<scene::Text>(g->items[2]).text, QStringLiteral("γ' = γ/λ"));

    // Tick k sits at 150 + 120k; there is no tick 5, since 750 lies past the axis end at 680.
    const double tickX[] = {270, 390, 510, 630};
    for (int k = 1; k <= 4; ++k) {
        const scene::Text* label = textAt(*g, QString::number(k));
        ASSERT_NE(label, nullptr) << k;
        EXPECT_NEAR(label->x, tickX[k - 1] + 5, 1e-6);
        EXPECT_DOUBLE_EQ(label->y, 340);
    }
    EXPECT_EQ(textAt(*g, QStringLiteral("5")), nullptr);
    // A radius of 1.875 units leaves room for a γ' tick at −1 but not at −2.
    ASSERT_NE(textAt(*g, QStringLiteral("-1")), nullptr);
    EXPECT_NEAR(textAt(*g, QStringLiteral("-1"))->y, 448, 1e-6);
    EXPECT_EQ(textAt(*g, QStringLiteral("-2")), nullptr);

    const auto ovals = all<scene::Oval>(*g, scene::ShapeKind::Oval);
    ASSERT_EQ(ovals.size(), 5u); // circle, centre marker, two dots, centre marker again
    // The circle's diameter is 2 × 1.875 × 120 = 450 pixels.
    EXPECT_NEAR(ovals[0]->width, 450, 1e-6);
    EXPECT_EQ(ovals[0]->fillOpacity, 0);
    for (const auto* marker : {ovals[1], ovals[4]}) {
        EXPECT_NEAR(marker->x, 406, 1e-6);
        EXPECT_NEAR(marker->y, 326, 1e-6);
        EXPECT_EQ(marker->width, 7);
        EXPECT_EQ(marker->borderColor, 0xFFFFFF);
    }
    EXPECT_EQ(g->items.back().get(), ovals[4]); // on top of everything

    // Line 1 along the long axis sits at the circle's left end, line 2 at 45° at its top.
    EXPECT_NEAR(ovals[2]->x, 180, 1e-4);
    // The left end is 405 − 225 = 180 on the axis; the top, checked next, is 325 − 225 = 100.
    EXPECT_NEAR(ovals[2]->y, 325, 1e-4);
    EXPECT_NEAR(ovals[3]->x, 405, 1e-4);
    EXPECT_NEAR(ovals[3]->y, 100, 1e-4);
    const auto labels = pointLabels(*g);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->text, "1");
    // Each label sits 15 pixels off its dot in both directions: 180 − 15 = 165 and 420 = 405 + 15.
    EXPECT_NEAR(labels[0]->x, 165, 1e-4);
    EXPECT_NEAR(labels[0]->y, 340, 1e-4);
    EXPECT_EQ(labels[1]->text, "2");
    EXPECT_NEAR(labels[1]->x, 420, 1e-4);
    EXPECT_NEAR(labels[1]->y, 85, 1e-4);

    // The LNFE lines reach the circle where λ' = 1.
    std::vector<const scene::Segment*> lnfe;
    // λ' = 1 lies at x = 150 + 120 = 270, which is 135 pixels left of the centre. With a radius of
    // 225 the circle meets it √(225² − 135²) = 180 above and below the axis, at y 145 and 505.
    for (const auto* s : all<scene::Segment>(*g, scene::ShapeKind::Segment))
        if (std::abs(s->x2 - 270) < 1e-6 && std::abs(s->x - 405) < 1e-6)
            lnfe.push_back(s);
    ASSERT_EQ(lnfe.size(), 2u);
    EXPECT_NEAR(std::min(lnfe[0]->y2, lnfe[1]->y2), 145, 1e-3);
    EXPECT_NEAR(std::max(lnfe[0]->y2, lnfe[1]->y2), 505, 1e-3);
}

TEST_F(MohrCircleTest, WhichObjectsArePointsFollowsTriangleAndLines) {
    stretchedModel(10, 20);
    struct Case {
        bool triangle, lines;
        std::vector<QString> labels;
    };
    // With the triangle mark, the points TB1 to TB3 come first and line points 1 and 2 follow,
    // even when the lines mark is off.
    const Case cases[] = {
        {true, false, {"TB1", "TB2", "TB3", "1", "2"}},
        {true, true, {"TB1", "TB2", "TB3", "1", "2"}},
        {false, true, {"1", "2"}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        marks.triangle = c.triangle;
        marks.lines = c.lines;
        const auto g = build();
        std::vector<QString> labels;
        for (const auto* t : pointLabels(*g))
            labels.push_back(t->text);
        EXPECT_EQ(labels, c.labels) << c.triangle << c.lines;
    }
}

TEST_F(MohrCircleTest, ColourClassesOfTheLastStep) {
    stretchedModel(10, 20);
    marks.lines = true;
    struct Case {
        double F, I;
        Color expected;
    };
    // Both extensions positive gives the long colour, and negative finite with positive
    // incremental gives the lengthening colour. Both negative gives the short colour, and positive
    // finite with negative incremental gives magenta. A zero in either gives 0x000010, the colour
    // SetUp gave line style 1.
    const Case cases[] = {
        {0.1, 0.1, 0xFF0000},  {-0.1, 0.1, 0x00FF00}, {-0.1, -0.1, 0x0000FF},
        {0.1, -0.1, 0xFF00FF}, {0, 0.1, 0x000010},    {0.1, 0, 0x000010},
    };
    noColorByStrain = true; // the classes apply regardless
    for (const Case& c : cases) {
        allLines(4, 0).finiteExt = c.F;
        allLines(4, 0).incrExt = c.I;
        const auto g = build();
        const auto ovals = all<scene::Oval>(*g, scene::ShapeKind::Oval);
        ASSERT_EQ(ovals.size(), 5u);
        // ovals[2] is the first point's dot, after the circle and the centre marker.
        EXPECT_EQ(ovals[2]->fillColor, c.expected) << c.F << " " << c.I;
    }
}

TEST_F(MohrCircleTest, UndeformedCircleUsesTheFallbackScale) {
    placeModel(600, 325, 100, {30});
    lines = true;
    marks.lines = true;
    const auto g = build();
    // Stretches of 1 leave no span to divide by, so the scale falls back to 1247 − 400 = 847 and
    // the centre lands at 150 + 847 = 997.
    EXPECT_NEAR(layout.scaleFactor, 847, 1e-6);
    EXPECT_NEAR(layout.centerX, 997, 1e-3);
    const auto ovals = all<scene::Oval>(*g, scene::ShapeKind::Oval);
    ASSERT_FALSE(ovals.empty());
    EXPECT_NEAR(ovals[0]->width, 0, 1e-3);
    ASSERT_NE(textAt(*g, "0.5"), nullptr);
    EXPECT_EQ(textAt(*g, "1.5"), nullptr);
    EXPECT_EQ(textAt(*g, "-0.5"), nullptr); // no γ' ticks
}

TEST_F(MohrCircleTest, RejectedFitGivesAxesOnlyAndFiniteGeometry) {
    placeModel(600, 325, 0, {30}); // a circle of no size cannot be fitted
    lines = true;
    marks.lines = true;
    marks.lnfe = true;
    const auto g = build();
    EXPECT_TRUE(all<scene::Oval>(*g, scene::ShapeKind::Oval).empty());
    for (double v :
         {layout.scaleFactor, layout.xOffset, layout.yOffset, layout.centerX, layout.centerY})
        EXPECT_TRUE(std::isfinite(v));
    // Every shape's position must stay finite even though no circle is drawn.
    for (const auto& s : g->items) {
        EXPECT_TRUE(std::isfinite(s->x) && std::isfinite(s->y));
        if (s->kind() == scene::ShapeKind::Segment) {
            EXPECT_TRUE(std::isfinite(as<scene::Segment>(s).x2));
        }
    }
}

// The Mohr canvas's paint lays the diagram out afresh and keeps the layout in the window, where
// the canvas's read-outs and a press on the centre marker take it from.
using MohrCanvasLayoutTest = WindowTest;

TEST_F(MohrCanvasLayoutTest, ThePaintKeepsItsLayoutInTheWindow) {
    Window1* window = Window1::instance();
    window->MohrCanvas()->resize(kWidth, kHeight);
    stretchedModel(0, 45);
    // The canvas has the design size, so the paint's layout matches the builder test: 120, 150,
    // 325 and centre (405, 325).
    window->MohrCanvas_Paint();
    EXPECT_DOUBLE_EQ(window->scaleFactor, 120);
    EXPECT_DOUBLE_EQ(window->xOffset, 150);
    EXPECT_DOUBLE_EQ(window->yOffset, 325);
    EXPECT_NEAR(window->MohrCenter(1), 405, 1e-6);
    EXPECT_NEAR(window->MohrCenter(2), 325, 1e-6);
}

} // namespace
