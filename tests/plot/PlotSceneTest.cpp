/*
 * Checks how the plot is assembled from the model and the Plot menu's marks. The tests cover
 * plotScene's layers for each mix of marks and model state, the canvas frame's kept layer against
 * the layers drawn over it, and the marks the window reads from its menu items. Each layer first
 * gets its own colour and the undeformed objects get opacity 33, so layerName can name a layer
 * from its first shape alone. The remaining tests check single builders: strain colours, line
 * labels, bisectors, closed figures, strain axes, particle paths, undeformed objects and the
 * plot's extent.
 */
#include "mainwindow/Window1.h"
#include "plot/PlotBuilders.h"
#include "plot/PlotRules.h"
#include "support/ModelFixture.h"
#include "support/PlaceModel.h"
#include "support/PlotTestSupport.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <cmath>
#include <string>
#include <vector>

using namespace Module_Globals;

namespace {

// Each layer drawn in its own colour, so a layer can be named from its shapes.
constexpr Color kBox = 1, kCircle = 2, kTri = 3, kFossil = 4, kLine = 5, kAxes = 6, kLnfe = 7;

void colourEachLayer() {
    boxStyle.lineColor = kBox;
    circleStyle.lineColor = kCircle;
    triStyle.lineColor = kTri;
    fossilStyle.lineColor = kFossil;
    for (int i = 0; i <= 4; ++i)
        lineStyle(i).lineColor = kLine;
    PaxesStyle.lineColor = kAxes;
    LNFEstyle.lineColor = kLnfe;
    // layerName recognises the undeformed-objects group by this opacity of 33.
    UnDeformedOpacity = 33;
    // Opacity 100 keeps these layers apart from particle-path segments, which layerName recognises
    // by opacity 50.
    for (Style* s : {&boxStyle, &circleStyle, &triStyle, &fossilStyle, &PaxesStyle, &LNFEstyle,
                     &lineStyle(1), &lineStyle(2)})
        s->lineOpacity = 100;
    TriBisectors = true;
}

// The checks run in this order. A Figure is the box or the circle, told apart by border colour. A
// group of opacity 33 is the undeformed objects, even when empty. Then come an empty group, and a
// group whose first shape has opacity 50, the particle paths. Any other group is named from its
// first shape's colour.
std::string layerName(const std::shared_ptr<const scene::Shape>& layer) {
    if (layer->kind() == scene::ShapeKind::Figure)
        return layer->borderColor == kBox ? "box" : "circle";
    const auto& group = as<scene::Group>(layer);
    if (group.borderOpacity == 33)
        return "init";
    if (group.items.empty())
        return "empty";
    const scene::Shape& first = *group.items.front();
    if (first.borderOpacity == 50)
        return "paths";
    switch (first.borderColor) {
    case kTri:
        return "tri";
    case kFossil:
        return "fossil";
    case kLine:
        return "lines";
    // Both kAxes and kLnfe land here, so an LNFE-only group is also named axes.
    default:
        return "axes";
    }
}

// The plot is built from the model and the marks alone: no main window is made.
class PlotSceneTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        colourEachLayer();
    }

    void importSquareFossil() {
        FossilEntered = true;
        nFossil = 1;
        nVertFossil(1) = 4;
        const Vertex corners[] = {{500, 300}, {540, 300}, {540, 340}, {500, 340}};
        for (int v = 1; v <= 4; ++v)
            fossil(1, v) = initfossil(1, v) = corners[v - 1];
    }

    std::vector<std::string> layers() {
        std::vector<std::string> names;
        const auto plot = plot::plotScene(marks);
        for (const auto& layer : plot->items)
            names.push_back(layerName(layer));
        return names;
    }

    plot::PlotMarks marks;
};

TEST_F(PlotSceneTest, LayersFollowTheCheckMarksAndTheModelsState) {
    // Bit flags for the ten marks; All is 1023 with Hide cleared (1021): every mark shown, nothing
    // hidden.
    enum Mark {
        Orig = 1,
        Hide = 2,
        Box = 4,
        Circ = 8,
        Tri = 16,
        Fos = 32,
        Lin = 64,
        PA = 128,
        LNFE = 256,
        Paths = 512,
        All = 1023 & ~Hide
    };
    struct Case {
        const char* what;
        int marks;
        int steps;
        bool linesExist;
        std::int64_t lineCount;
        bool fossils;
        std::vector<std::string> expected;
    };
    // At step 0 there is no undeformed layer, axes or paths. Hiding deformed objects leaves only
    // the init layer, or nothing without originals or at step 0. A fossil mark with no outlines,
    // or nlines 0, adds no layer at all, while paths appear even with the lines flag off.
    const Case cases[] = {
        {"no marks", 0, 1, true, 2, true, {}},
        {"all at step 0", All, 0, true, 2, true, {"box", "circle", "tri", "fossil", "lines"}},
        {"all after a step",
         All,
         1,
         true,
         2,
         true,
         {"init", "box", "circle", "tri", "fossil", "lines", "axes", "paths"}},
        {"hide with originals", All | Hide, 1, true, 2, true, {"init"}},
        {"hide with originals at step 0", All | Hide, 0, true, 2, true, {}},
        {"hide without originals", Hide | Box | Circ, 1, true, 2, true, {}},
        {"LNFE alone", LNFE, 1, true, 2, true, {"axes"}},
        {"axes alone", PA, 1, true, 2, true, {"axes"}},
        {"paths without the lines flag", Lin | Paths, 1, false, 2, true, {"paths"}},
        {"fossil mark without outlines", Fos, 1, true, 2, false, {}},
        {"no marker lines", Lin | Paths, 1, true, 0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetToCreation();
        // SetUp runs again after the reset so this case starts with the layer colours set afresh.
        SetUp();
        placeModel(600, 325, 100, {30, -45});
        noColorByStrain = true;
        for (int k = 0; k < c.steps; ++k)
            pureShearStep(1.2, 1 / 1.2);
        if (c.fossils)
            importSquareFossil();
        lines = c.linesExist;
        nlines = c.lineCount;
        // C++ requires designated initialisers to follow PlotMarks's member order.
        marks = {.circle = (c.marks & Circ) != 0,
                 .box = (c.marks & Box) != 0,
                 .triangle = (c.marks & Tri) != 0,
                 .lines = (c.marks & Lin) != 0,
                 .fossil = (c.marks & Fos) != 0,
                 .principalAxes = (c.marks & PA) != 0,
                 .lnfe = (c.marks & LNFE) != 0,
                 .particlePaths = (c.marks & Paths) != 0,
                 .showOriginalObjects = (c.marks & Orig) != 0,
                 .hideDeformedObjects = (c.marks & Hide) != 0};
        EXPECT_EQ(layers(), c.expected);
    }
}

// The plot canvas keeps the undeformed objects drawn between paints, since they stay put while
// the model deforms; any other layer kept would be drawn again at every step. So the frame's kept
// layer is the undeformed objects exactly when the plot shows them, and the frame's scene holds
// the layers drawn over them.
class PlotCanvasLayersTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        colourEachLayer();
    }
};

TEST_F(PlotCanvasLayersTest, TheCanvasKeepsTheUndeformedObjectsExactlyWhenThePlotShowsThem) {
    struct Case {
        const char* what;
        bool originals;
        bool hideDeformed;
        int steps;
        std::string kept;
        std::vector<std::string> over;
    };
    // At step 0 nothing is kept even with originals on; with deformed objects hidden, nothing is
    // drawn over the kept layer.
    const Case cases[] = {
        {"originals after a step", true, false, 1, "init", {"box", "circle"}},
        {"originals at step 0", true, false, 0, "", {"box", "circle"}},
        {"no originals", false, false, 1, "", {"box", "circle"}},
        {"originals alone", true, true, 1, "init", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetToCreation();
        SetUp();
        placeModel(600, 325, 100, {30});
        for (int k = 0; k < c.steps; ++k)
            pureShearStep(1.2, 1 / 1.2);
        PlotShowOriginalObjects()->setChecked(c.originals);
        PlotHideDeformedObjects()->setChecked(c.hideDeformed);
        PlotBox()->setChecked(true);
        PlotCircle()->setChecked(true);
        const CanvasFrame frame = Window1::instance()->Canvas1_Paint();
        // A null kept layer is written as an empty string so it compares with the expected name.
        EXPECT_EQ(frame.kept ? layerName(frame.kept) : "", c.kept);
        std::vector<std::string> over;
        for (const auto& layer : frame.scene->items)
            over.push_back(layerName(layer));
        EXPECT_EQ(over, c.over);
    }
}

// The window hands its builders the Plot menu's check marks: each item's mark, and only it.
TEST_F(PlotCanvasLayersTest, EachPlotItemGivesItsOwnMark) {
    using plot::PlotMarks;
    // Each menu item name is paired with a pointer to the PlotMarks member it should set.
    const std::pair<const char*, bool PlotMarks::*> items[] = {
        {"PlotCircle", &PlotMarks::circle},
        {"PlotBox", &PlotMarks::box},
        {"PlotTriangle", &PlotMarks::triangle},
        {"PlotLines", &PlotMarks::lines},
        {"PlotFossil", &PlotMarks::fossil},
        {"PlotPrincipalAxes", &PlotMarks::principalAxes},
        {"PlotLNFE", &PlotMarks::lnfe},
        {"PlotParticlePaths", &PlotMarks::particlePaths},
        {"PlotShowOriginalObjects", &PlotMarks::showOriginalObjects},
        {"PlotHideDeformedObjects", &PlotMarks::hideDeformedObjects},
    };
    const Window1* window = Window1::instance();
    for (const auto& [name, ticked] : items) {
        SCOPED_TRACE(name);
        // Clearing every mark first means only the item ticked next can set a field.
        clearCheckMarks();
        MenuBar1::instance().item(name)->setChecked(true);
        const PlotMarks marks = window->plotMarks();
        // Equal member pointers name the same field, which alone must be true.
        for (const auto& [other, mark] : items)
            EXPECT_EQ(marks.*mark, mark == ticked) << other;
    }
}

TEST_F(PlotSceneTest, StrainColourRule) {
    shortStyle.lineColor = 0x0000FF;
    lengStyle.lineColor = 0x00FF00;
    longStyle.lineColor = 0xFF0000;
    constexpr Color own = 0x123456;
    struct Case {
        double L, L0, Lp;
        std::int64_t steps;
        bool off;
        Color expected;
    };
    // L is the current length, L0 the first length and Lp the previous step's length. 150 is below
    // 200 but above 100, giving the lengthening colour; 250 above 200 gives the long colour
    // whatever Lp is; L equal to L0 keeps the object's own colour.
    const Case cases[] = {
        {150, 200, 100, 1, false, 0x00FF00}, // not longer than at first, lengthened lately
        {250, 200, 100, 1, false, 0xFF0000}, // longer than at first
        {150, 200, 180, 1, false, 0x0000FF}, // shorter, and shortened lately
        {200, 200, 200, 1, false, own},      // unchanged
        {200, 200, 250, 1, false, own},      // as at first, shortened lately
        {250, 200, 100, 0, false, own},      // nothing is coloured before the first step
        {250, 200, 100, 3, true, own},       // colouring by strain switched off
    };
    for (const Case& c : cases) {
        // At nstep 0 the rule colours nothing by strain.
        nstep = c.steps;
        noColorByStrain = c.off;
        EXPECT_EQ(plot::strainColor(own, c.L, c.L0, c.Lp), c.expected)
            << c.L << " " << c.L0 << " " << c.Lp << " step " << c.steps;
    }
}

TEST_F(PlotSceneTest, LineLabelsSitFifteenPixelsFromEndOne) {
    struct Case {
        Vertex end1, end2;
        double x, y;
    };
    // For the sloped lines the direction is (2, 1) / √5, so the label moves 15 × 2 / √5 =
    // 13.416408 across and 15 / √5 = 6.708204 up or down. On vertical lines the label sits 15
    // pixels past end 1; with both ends on one point it sits 15 above.
    const Case cases[] = {
        {{300, 200}, {100, 200}, 315, 200},               // beyond end 1 on the right
        {{100, 200}, {300, 200}, 115, 200},               // inside end 1 on the left
        {{100, 200}, {300, 100}, 113.416408, 206.708204}, // mirrored below the line
        {{300, 100}, {100, 200}, 313.416408, 93.291796},  // on the extension beyond end 1
        {{200, 100}, {200, 300}, 200, 85},                // vertical, end 1 above
        {{200, 300}, {200, 100}, 200, 315},               // vertical, end 1 below
        {{200, 200}, {200, 200}, 200, 185},               // both ends on one point
    };
    lines = true;
    nlines = 1;
    for (const Case& c : cases) {
        LnCoords(1, 1) = c.end1;
        LnCoords(1, 2) = c.end2;
        const auto group = plot::linesGroup();
        // With one marker line, the group holds its segment and then its label "1".
        ASSERT_EQ(group->items.size(), 2u);
        const auto& segment = as<scene::Segment>(group->items[0]);
        EXPECT_EQ(segment.x, c.end1.x);
        EXPECT_EQ(segment.y2, c.end2.y);
        const auto& label = as<scene::Text>(group->items[1]);
        EXPECT_EQ(label.text, "1");
        EXPECT_EQ(label.fontName, "Helvetica");
        EXPECT_NEAR(label.x, c.x, 1e-5) << c.end1.x << "," << c.end1.y;
        EXPECT_NEAR(label.y, c.y, 1e-5) << c.end1.x << "," << c.end1.y;
    }
}

TEST_F(PlotSceneTest, LinesAndBisectorsTakeTheirStrainColourAfterAStep) {
    placeModel(600, 325, 100, {0, 90});
    longStyle.lineColor = 0xFF0000;
    shortStyle.lineColor = 0x0000FF;
    lengStyle.lineColor = 0x00FF00;
    auto colours = [] {
        std::vector<Color> c;
        const auto group = plot::linesGroup();
        for (const auto& s : group->items)
            if (s->kind() == scene::ShapeKind::Segment)
                c.push_back(s->borderColor);
        return c;
    };
    // Before any step, both lines keep their style's colour kLine.
    EXPECT_EQ(colours(), (std::vector<Color>{kLine, kLine}));
    pureShearStep(2, 0.5);
    // The horizontal line grew, the vertical one shrank.
    EXPECT_EQ(colours(), (std::vector<Color>{0xFF0000, 0x0000FF}));
    // Bisector 3 is vertical (apex down to the top side's midpoint): shortened.
    const auto tri = plot::triShape();
    // Item 0 is the triangle, the only item once bisectors are off; items 1 to 3 are the
    // bisectors.
    ASSERT_EQ(tri->items.size(), 4u);
    EXPECT_EQ(tri->items[3]->borderColor, 0x0000FF);
    TriBisectors = false;
    EXPECT_EQ(plot::triShape()->items.size(), 1u);
}

TEST_F(PlotSceneTest, ClosedFiguresAreClosedExplicitly) {
    placeModel(600, 325, 100);
    const auto circle = plot::circleShape();
    ASSERT_EQ(circle->lines.size(), 72u);
    EXPECT_FLOAT_EQ(circle->lines.back().x2, circle->lines.front().x1);
    EXPECT_FLOAT_EQ(circle->lines.back().y2, circle->lines.front().y1);
    const auto box = plot::boxShape();
    ASSERT_EQ(box->lines.size(), 4u);
    // The box round the circle spans x 500 to 700 and y 225 to 425; its fourth side runs up the
    // left edge from (500, 425) to (500, 225).
    EXPECT_FLOAT_EQ(box->lines[3].x1, 500);
    EXPECT_FLOAT_EQ(box->lines[3].y1, 425);
    EXPECT_FLOAT_EQ(box->lines[3].y2, 225);

    importSquareFossil();
    // A second outline with zero vertices must still give a figure, one with no lines.
    nFossil = 2;
    nVertFossil.resize(2);
    fossil.resize(2, 400);
    nVertFossil(2) = 0;
    const auto fossils = plot::fossilGroup();
    ASSERT_EQ(fossils->items.size(), 2u);
    EXPECT_EQ(as<scene::Figure>(fossils->items[0]).lines.size(), 4u);
    EXPECT_TRUE(as<scene::Figure>(fossils->items[1]).lines.empty()); // no vertices, nothing drawn
}

TEST_F(PlotSceneTest, StrainAxesOfATwiceWideHalfHighCircle) {
    placeModel(600, 325, 100);
    pureShearStep(2, 0.5);
    marks.principalAxes = true;
    marks.lnfe = true;
    const auto group = plot::strainAxesGroup(marks);
    ASSERT_EQ(group->items.size(), 4u);
    struct End {
        double x, y, x2, y2;
        Color colour;
    };
    // The axes run 600 ± 200 and 325 ± 50. An LNFE point at angle θ maps to (2 cos θ, 0.5 sin θ),
    // of length 1 when cos²θ = 0.2. This puts its ends at 600 ± 89.443 and 325 ± 44.721, a slope
    // of 0.5 (26.565°).
    const End expected[] = {{400, 325, 800, 325, kAxes},
                            {600, 375, 600, 275, kAxes},
                            {510.557, 280.279, 689.443, 369.721, kLnfe},
                            {510.557, 369.721, 689.443, 280.279, kLnfe}};
    for (std::size_t k = 0; k < 4; ++k) {
        const auto& s = as<scene::Segment>(group->items[k]);
        EXPECT_NEAR(s.x, expected[k].x, 1e-3) << k;
        EXPECT_NEAR(s.y, expected[k].y, 1e-3) << k;
        EXPECT_NEAR(s.x2, expected[k].x2, 1e-3) << k;
        EXPECT_NEAR(s.y2, expected[k].y2, 1e-3) << k;
        EXPECT_EQ(s.borderColor, expected[k].colour) << k;
    }
    marks.principalAxes = false;
    EXPECT_EQ(plot::strainAxesGroup(marks)->items.size(), 2u);
}

TEST_F(PlotSceneTest, StrainAxesDrawNothingNotFinite) {
    placeModel(600, 325, 100);
    marks.principalAxes = true;
    marks.lnfe = true;
    // Uniformly larger: both stretches above 1, so no line keeps its length.
    pureShearStep(1.04, 1.04);
    const auto grown = plot::strainAxesGroup(marks);
    // With both stretches 1.04 there is no LNFE, so only the two principal axes remain.
    EXPECT_EQ(grown->items.size(), 2u);
    for (const auto& s : grown->items)
        EXPECT_EQ(s->borderColor, kAxes);
    // A circle squashed far beyond the fit's area test: no axes, no LNFE.
    pureShearStep(3, 1);
    EXPECT_TRUE(plot::strainAxesGroup(marks)->items.empty());
}

TEST_F(PlotSceneTest, ParticlePathsOneSegmentPerStepAndADotAtTheEnd) {
    placeModel(600, 325, 100, {0});
    longStyle.lineColor = 0xFF0000;
    lineStyle(1).lineOpacity = 30;
    lineStyle(1).lineWeight = 2;
    pureShearStep(1.5, 1);
    const auto one = plot::particlePathsGroup();
    // One marker line has two ends, each tracing a path: two segment-and-dot pairs.
    ASSERT_EQ(one->items.size(), 4u); // segment, dot, segment, dot
    const auto& segment = as<scene::Segment>(one->items[0]);
    // Segments take opacity 50 whatever the line's own 30, but they keep the line's weight and
    // strain colour; the horizontal line grew, so the colour is long red.
    EXPECT_EQ(segment.borderOpacity, 50);
    EXPECT_EQ(segment.borderWidth, 2);
    EXPECT_EQ(segment.borderColor, 0xFF0000);
    EXPECT_DOUBLE_EQ(segment.x2, LnCoords(1, 1).x);
    const auto& dot = as<scene::Oval>(one->items[1]);
    EXPECT_DOUBLE_EQ(dot.x, LnCoords(1, 1).x);
    EXPECT_EQ(dot.width, 8);
    EXPECT_EQ(dot.borderOpacity, 30);
    EXPECT_EQ(dot.fillOpacity, 30);
    EXPECT_EQ(dot.borderColor, 0xFFFFFF);
    EXPECT_EQ(dot.fillColor, 0xFF0000);

    pureShearStep(1.5, 1);
    pureShearStep(1.5, 1);
    noColorByStrain = true;
    const auto three = plot::particlePathsGroup();
    // Three steps give each path three segments and a dot, 2 × 4 = 8 items; index 3 is the first
    // path's dot.
    ASSERT_EQ(three->items.size(), 8u); // three segments and a dot per path
    EXPECT_EQ(three->items[3]->kind(), scene::ShapeKind::Oval);
    EXPECT_EQ(three->items[0]->borderColor, kLine);
    EXPECT_EQ(three->items[3]->fillColor, kLine);
}

TEST_F(PlotSceneTest, UndeformedObjectsOneOpacityAndOptionalGreys) {
    placeModel(600, 325, 100, {30});
    importSquareFossil();
    marks.box = marks.circle = marks.fossil = marks.lines = marks.triangle = true;
    pureShearStep(2, 0.5);
    undeformedGray = true;
    auto group = plot::initObjectsGroup(plot::undeformedObjects(marks));
    // box, circle, fossil, line, triangle, three bisectors
    ASSERT_EQ(group->items.size(), 8u);
    EXPECT_EQ(group->borderOpacity, 33);
    EXPECT_EQ(group->fillOpacity, 33);
    const auto& circle = as<scene::Oval>(group->items[1]);
    // The undeformed circle keeps its diameter 200 and centre 600 after the shear.
    EXPECT_EQ(circle.width, 200);
    EXPECT_EQ(circle.x, 600);
    EXPECT_EQ(group->items[3]->kind(), scene::ShapeKind::Segment);
    EXPECT_EQ(group->items[4]->kind(), scene::ShapeKind::Figure);
    for (const auto& s : group->items) {
        EXPECT_EQ(s->borderOpacity, 33);
        // With undeformedGray, each border is 0x4C4C4C and each shape but the line segment is
        // filled 0x999999.
        EXPECT_EQ(s->borderColor, 0x4C4C4C);
        if (s->kind() != scene::ShapeKind::Segment) {
            EXPECT_EQ(s->fillOpacity, 33);
            EXPECT_EQ(s->fillColor, 0x999999);
        }
    }
    undeformedGray = false;
    TriBisectors = false;
    group = plot::initObjectsGroup(plot::undeformedObjects(marks));
    // Without bisectors five objects remain, each in its own layer colour, box first and triangle
    // last.
    ASSERT_EQ(group->items.size(), 5u);
    EXPECT_EQ(group->items[0]->borderColor, kBox);
    EXPECT_EQ(group->items[4]->borderColor, kTri);
}

TEST_F(PlotSceneTest, ExtentOfThePlotFollowsTheCircleMarker) {
    const QSize kCanvas(1247, 650);
    double xMin, yMin, xMax, yMax;
    plot::plotExtent(kCanvas, xMin, yMin, xMax, yMax); // nothing generated yet: all points at 0
    EXPECT_EQ(xMin, 0);
    EXPECT_EQ(yMax, 0);
    placeModel(600, 325, 100);
    plot::plotExtent(kCanvas, xMin, yMin, xMax, yMax);
    // A circle of radius 100 at (600, 325) spans x 500 to 700 and y 225 to 425.
    EXPECT_NEAR(xMin, 500, 1e-9);
    EXPECT_NEAR(yMin, 225, 1e-9);
    EXPECT_EQ(xMax, 700);
    EXPECT_EQ(yMax, 425);
    pureShearStep(0.5, 1);
    plot::plotExtent(kCanvas, xMin, yMin, xMax, yMax);
    // Halving x puts the deformed circle's left side at 600 − 100 × 0.5 = 550.
    EXPECT_NEAR(xMin, 550, 1e-9);
    EXPECT_EQ(xMax, 700); // never below the undeformed circle's right side
}

} // namespace
