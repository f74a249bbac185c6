/*
 * Exports the Plot and Mohr's circle tabs through the SavePlotSVG command and checks the documents
 * three ways. First, xmllint and rsvg-convert must accept them and chosen pixels must render in
 * the expected colours. Second, the elements read back must carry the attributes the model
 * implies. Third, the canvas's scene and the document must agree. Each test sets the model's
 * globals through place, tick and the shear helpers before calling exportTab, which answers the
 * save dialog with a path in the fixture's temporary directory.
 */
#include "app/App.h"
#include "app/FileTypes1.h"
#include "app/MenuBar1.h"
#include "export/svg/SvgCheck.h"
#include "export/svg/svg_Module.h"
#include "mainwindow/Window1.h"
#include "model/PointMaps.h"
#include "model/Steps.h"
#include "platform/widgets/CanvasWidget.h"
#include "plot/MohrGeometry.h"
#include "plot/PlotBuilders.h"
#include "support/FakeServices.h"
#include "support/FileContents.h"
#include "support/PlaceModel.h"
#include "support/PlotTestSupport.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <clocale>
#include <cmath>
#include <functional>
#include <unistd.h>

namespace {

using namespace Module_Globals;

// These are the menu items whose check marks turn a plot layer on; tickAllLayers sets every one of
// them.
const char* const kLayerItems[] = {"PlotShowOriginalObjects",
                                   "PlotBox",
                                   "PlotCircle",
                                   "PlotTriangle",
                                   "PlotFossil",
                                   "PlotLines",
                                   "PlotPrincipalAxes",
                                   "PlotLNFE",
                                   "PlotParticlePaths"};

void tick(const char* item, bool on = true) { MenuBar1::instance().item(item)->setChecked(on); }
void tickAllLayers() {
    for (const char* item : kLayerItems)
        tick(item);
}

// Each shear helper sets the globals that the step reads and then takes one step. It is called
// after place so that the step deforms what was placed.
void pureShear(double exValue, double eyValue) {
    ex = exValue;
    ey = eyValue;
    stepModel(StepKind::Pure);
}

void simpleShear(double gamma) {
    gam = gamma;
    stepModel(StepKind::Simple);
}

void generalShear(double exValue, double gamma) {
    ex = exValue;
    gam = gamma;
    stepModel(StepKind::General);
}

// Three small outlines about the model, entered as an outline import leaves them.
void enterFossils() {
    // The arrays are 1-based and sized for three outlines of at most five vertices.
    FossilEntered = true;
    nFossil = 3;
    nVertFossil.resize(3);
    fossil.resize(3, 5);
    initfossil.resize(3, 5);
    const Vertex c = BoxCoords(0);
    for (std::int64_t f = 1; f <= 3; ++f) {
        // Outline f gets 2 + f vertices, so the three outlines have 3, 4 and 5 vertices.
        nVertFossil(f) = 3 + f - 1;
        for (std::int64_t v = 1; v <= nVertFossil(f); ++v) {
            const double a = 2 * M_PI * double(v) / double(nVertFossil(f));
            // The vertices lie on a circle of radius 30. For f = 1 the centre is at (c.x - 130,
            // c.y + 220), and each later outline sits 120 further right.
            fossil(f, v) = {c.x - 250 + 120 * double(f) + 30 * std::cos(a),
                            c.y + 220 + 30 * std::sin(a)};
            // The initial copy equals the current one, so the outlines start undeformed.
            initfossil(f, v) = fossil(f, v);
        }
    }
}

class SvgExportTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        FileTypes1::_Initialize();
        window = Window1::instance();
        App::instance().Event_Open();
    }

    // Places the markers at the plot canvas's centre, with the given lines.
    void place(std::initializer_list<double> angles) {
        // The circle radius of 150 is what the grey-layer test later reads back as r="150".
        placeModel(BoxCoords(0).x, BoxCoords(0).y, 150, angles);
        box = triangle = true;
        // The lines layer is on only when at least one line was given, so place({}) leaves it off.
        lines = nlines >= 1;
        // Wide enough that the rendered colour is the stroke's, not a blend.
        lineStyle(1).lineWeight = 5;
    }

    // Saves the tab through the menu command; returns the file's bytes ("" when none).
    QByteArray exportTab(int tab, bool* result = nullptr) {
        window->TabPanel1()->setCurrentIndex(tab);
        ScopedFakeServices services;
        const QString path = dir.filePath(QStringLiteral("plot.svg"));
        // Removing the file first makes a run that writes nothing return an empty array instead of
        // the previous export.
        QFile::remove(path);
        services->answerSaveFile(path);
        const bool handled = MenuBar1::instance().handlers().run(QStringLiteral("SavePlotSVG"));
        if (result)
            *result = handled;
        EXPECT_TRUE(services->messages.empty());
        // at(0) fails the test if the command never asked for a file.
        EXPECT_EQ(services->saveRequests.at(0).filter, FileTypes1::ImageSvg()->filter());
        EXPECT_EQ(services->saveRequests.at(0).defaultName, QString());
        return readAll(path);
    }

    QTemporaryDir dir;
    Window1* window = nullptr;
};

// A pixel position in canvas coordinates and the colour the rendering must have there.
struct Probe {
    const char* what;
    double x, y;
    QColor color;
};

struct ModelState {
    const char* name;
    std::function<void()> setUp;
    // Pixels of the plot and of the Mohr document, worked out once the state is set up.
    std::function<std::vector<Probe>()> plotProbes;
};

// A point a quarter of the way along line 1.
Probe onLine1(QColor color) {
    const Vertex a = LnCoords(1, 1), b = LnCoords(1, 2);
    // For ends (0,0) and (100,40) the probe is at (25,10).
    return {"line 1", a.x + (b.x - a.x) / 4, a.y + (b.y - a.y) / 4, color};
}

TEST_F(SvgExportTest, EveryModelStateGivesReadableDocumentsOfBothTabs) {
    const ModelState states[] = {
        {"undeformed, every layer on",
         [&] {
             place({30, 120});
             tickAllLayers();
         },
         [] { return std::vector<Probe>{onLine1(Qt::black)}; }},
        {"pure shear, every layer on",
         [&] {
             place({30, 120});
             tickAllLayers();
             pureShear(0.5, -0.3);
         },
         [] { return std::vector<Probe>{onLine1(QColor(0xFF0000))}; }},
        {"pure shear, every layer off",
         [&] {
             place({30, 120});
             pureShear(0.5, -0.3);
         },
         [] { return std::vector<Probe>{onLine1(Qt::white)}; }},
        {"rejected fit",
         [&] {
             place({30});
             tickAllLayers();
             pureShear(0.5, -0.3);
             // All 72 outline points are moved onto the centre, so the deformed circle is
             // collapsed to a point.
             for (int k = 1; k <= 72; ++k)
                 circCoords(k) = CircCenter;
         },
         {}},
        {"no line of no finite elongation",
         [&] {
             place({30, 120});
             tickAllLayers();
             // Equal values of ex and ey.
             pureShear(0.2, 0.2);
         },
         [] { return std::vector<Probe>{onLine1(QColor(0xFF0000))}; }},
        {"general shear that changed nothing",
         [&] {
             place({30, 120});
             tickAllLayers();
             generalShear(0, 0);
         },
         [] { return std::vector<Probe>{onLine1(Qt::black)}; }},
        {"four lines and three fossils",
         [&] {
             place({45, 0, 90, 135});
             enterFossils();
             tickAllLayers();
             simpleShear(0.5);
             simpleShear(0.5);
         },
         [] { return std::vector<Probe>{onLine1(QColor(0xFF0000))}; }},
    };

    for (const ModelState& state : states) {
        SCOPED_TRACE(state.name);
        // Each state starts from a reset model, cleared check marks and a re-opened app, so
        // nothing from the previous state carries over.
        Module_Globals::resetToCreation();
        clearCheckMarks();
        App::instance().Event_Open();
        state.setUp();
        for (int tab : {Window1::kPlotTab, Window1::kMohrsCircleTab}) {
            SCOPED_TRACE(tab == Window1::kPlotTab ? "plot" : "Mohr");
            bool handled = false;
            const QByteArray bytes = exportTab(tab, &handled);
            EXPECT_TRUE(handled);
            // The bytes go to a separate file because exportTab removes plot.svg again on the
            // locale run below.
            const QString path = dir.filePath(QStringLiteral("check.svg"));
            ASSERT_NO_FATAL_FAILURE(writeAll(path, bytes));
            EXPECT_EQ(svgProblems(path), QString());
            QString error;
            const QImage image = renderSvg(path, &error);
            ASSERT_EQ(error, QString());
            const CanvasWidget* canvas =
                tab == Window1::kPlotTab ? window->Canvas1() : window->MohrCanvas();
            // The rendered size equals the canvas size, so the document's declared size is the
            // canvas's own.
            EXPECT_EQ(image.size(), canvas->size());
            EXPECT_TRUE(bytes.endsWith("</svg>\n"));

            std::vector<Probe> probes;
            if (tab == Window1::kPlotTab && state.plotProbes)
                probes = state.plotProbes();
            // The centre marker is probed only when the centre is finite and the layout has a
            // circle. The marker is drawn one pixel right of and below the centre (see the last
            // element checked in the layout test), so the probe samples the marker's middle.
            if (tab == Window1::kMohrsCircleTab && std::isfinite(window->MohrCenter(1)) &&
                mohrGeometryOfModel(canvas->width(), canvas->height()).hasCircle)
                probes.push_back({"Mohr centre marker", window->MohrCenter(1) + 1,
                                  window->MohrCenter(2) + 1, Qt::black});
            for (const Probe& p : probes)
                EXPECT_EQ(image.pixelColor(int(p.x), int(p.y)), p.color)
                    << p.what << " at " << p.x << "," << p.y;

            // The same bytes whatever the user's locale.
            QLocale::setDefault(QLocale::German);
            // setlocale returns a pointer into storage that the next call may overwrite, so the
            // name is copied before switching. "C" is used when no name was returned.
            const char* previous = std::setlocale(LC_ALL, nullptr);
            const std::string saved = previous ? previous : "C";
            std::setlocale(LC_ALL, "de_DE.UTF-8");
            // A locale with decimal commas must not change any number in the file; byte equality
            // checks that.
            EXPECT_EQ(exportTab(tab), bytes);
            std::setlocale(LC_ALL, saved.c_str());
            QLocale::setDefault(QLocale::c());
        }
    }
}

TEST_F(SvgExportTest, TheDeformedCircleOutlineRendersWhereTheModelHoldsIt) {
    place({});
    tick("PlotCircle");
    // A width of 5 and a pure colour make the sampled outline pixels the stroke's colour without
    // blending.
    circleStyle.lineWeight = 5;
    circleStyle.lineColor = 0x0000FF;
    pureShear(0.5, -0.3);
    const QString path = dir.filePath(QStringLiteral("circle.svg"));
    ASSERT_NO_FATAL_FAILURE(writeAll(path, exportTab(Window1::kPlotTab)));
    QString error;
    const QImage image = renderSvg(path, &error);
    ASSERT_EQ(error, QString());
    // On the outline at its vertices, and nothing drawn at the centre (fill 50 % grey over white).
    for (int k : {1, 10, 19, 30, 55})
        EXPECT_EQ(image.pixelColor(int(circCoords(k).x), int(circCoords(k).y)), QColor(Qt::blue))
            << k;
    EXPECT_EQ(image.pixelColor(int(CircCenter.x), int(CircCenter.y)), QColor(0xD9, 0xD9, 0xD9));
}

} // namespace

namespace {

TEST_F(SvgExportTest, TheMohrDiagramIsLaidOutAfreshAndLabelsItsPointsInObjectOrder) {
    place({30, 120});
    tick("PlotTriangle");
    tick("PlotLNFE");
    pureShear(0.5, -0.3);
    // Stale values of an earlier paint must not place the export.
    window->scaleFactor = 999;
    window->xOffset = -5;
    // Line 2 longer than at step 0 but shortened in the last increment: the export's yellow.
    allLines(5, nstep).finiteExt = 0.2;
    allLines(5, nstep).incrExt = -0.1;

    const std::vector<SvgElement> elements = svgElements(exportTab(Window1::kMohrsCircleTab));
    const CanvasWidget* canvas = window->MohrCanvas();
    const MohrGeometry g = mohrGeometryOfModel(canvas->width(), canvas->height());
    EXPECT_DOUBLE_EQ(window->MohrCenter(1), g.centerX);
    EXPECT_DOUBLE_EQ(window->MohrCenter(2), g.centerY);

    // Point labels follow the circle; the axes' tick labels come before it.
    QStringList pointLabels;
    QStringList markerFills;
    int lnfeLines = 0;
    bool afterCircle = false;
    for (const SvgElement& e : elements) {
        // The Mohr circle is the only circle with fill-opacity 0; every text element after it
        // counts as a point label.
        if (e.name == "circle" && e.attributes["fill-opacity"] == "0")
            afterCircle = true;
        if (afterCircle && e.name == "text")
            pointLabels << e.text;
        if (e.name == "circle" && e.attributes["r"] == "4")
            markerFills << e.attributes["fill"];
        // The LNFE lines are those stroked #4C4C4C.
        if (e.name == "line" && e.attributes["stroke"] == "#4C4C4C")
            ++lnfeLines;
    }
    EXPECT_EQ(pointLabels, QStringList({"TB1", "TB2", "TB3", "1", "2"}));
    ASSERT_EQ(markerFills.size(), 5);
    EXPECT_EQ(markerFills[3], "#FF0000"); // line 1 lengthened
    EXPECT_EQ(markerFills[4], "#FFFF00");
    EXPECT_EQ(lnfeLines, 2);
    // The circle and the centre marker lie at the fresh layout's centre.
    const auto circle = std::find_if(elements.begin(), elements.end(), [](const SvgElement& e) {
        return e.name == "circle" && e.attributes["fill-opacity"] == "0";
    });
    ASSERT_NE(circle, elements.end());
    EXPECT_DOUBLE_EQ(circle->attributes["cx"].toDouble(), g.centerX);
    // The radius in pixels is the layout's scale factor times the circle's radius.
    EXPECT_DOUBLE_EQ(circle->attributes["r"].toDouble(), g.scaleFactor * g.mohrRadius);
    // The document ends with the centre marker, of radius 3.5 and one pixel right of the centre.
    EXPECT_EQ(elements.back().attributes["r"], "3.5");
    EXPECT_DOUBLE_EQ(elements.back().attributes["cx"].toDouble(), g.centerX + 1);
}

TEST_F(SvgExportTest, AnUndeformedModelHasEveryPointLabelBelowRightOfTheCentre) {
    // The six labels are the triangle's three points and the three lines, all drawn with the model
    // undeformed.
    place({30, 120, 75});
    tick("PlotTriangle");
    const std::vector<SvgElement> elements = svgElements(exportTab(Window1::kMohrsCircleTab));
    int labels = 0;
    bool afterCircle = false;
    for (const SvgElement& e : elements) {
        afterCircle = afterCircle || (e.name == "circle" && e.attributes["fill-opacity"] == "0");
        if (afterCircle && e.name == "text") {
            ++labels;
            // Every label sits 15 pixels right of and below the centre.
            EXPECT_NEAR(e.attributes["x"].toDouble(), window->MohrCenter(1) + 15, 1e-3)
                << e.text.toStdString();
            EXPECT_NEAR(e.attributes["y"].toDouble(), window->MohrCenter(2) + 15, 1e-3)
                << e.text.toStdString();
        }
    }
    EXPECT_EQ(labels, 6);
}

TEST_F(SvgExportTest, TheUndeformedLayerIsGreyAndTheDeformedOneCanBeHidden) {
    place({30});
    enterFossils();
    tickAllLayers();
    tick("PlotHideDeformedObjects");
    pureShear(0.5, -0.3);
    const std::vector<SvgElement> elements = svgElements(exportTab(Window1::kPlotTab));
    // Box, circle, three outlines, one line, triangle and three bisectors, all undeformed.
    ASSERT_EQ(elements.size(), 10u);
    for (const SvgElement& e : elements) {
        EXPECT_EQ(e.attributes["stroke"], "#4C4C4C") << e.name.toStdString();
        if (e.name != "line") {
            EXPECT_EQ(e.attributes["fill"], "#999999");
        }
    }
    QStringList corners;
    for (int k = 1; k <= 4; ++k)
        corners << QString::number(InitBoxCoords(k).x) + ',' + QString::number(InitBoxCoords(k).y);
    // Points are written as x,y pairs joined by spaces, in QString::number's format.
    EXPECT_EQ(elements[0].attributes["points"], corners.join(' '));
    EXPECT_EQ(elements[1].name, "circle");
    // The radius of 150 is the one given to placeModel in place.
    EXPECT_EQ(elements[1].attributes["r"], "150");
    EXPECT_EQ(elements[1].attributes["fill-opacity"], "0.2");
    // The outlines keep their own opacities.
    EXPECT_EQ(elements[2].attributes["fill-opacity"], "0.5");
    EXPECT_EQ(elements[2].attributes["stroke-opacity"], "1");
}

TEST_F(SvgExportTest, ParticlePathsEndAtTheLastStepRecorded) {
    place({30});
    tick("PlotParticlePaths");
    pureShear(0.5, -0.3);
    pureShear(0.5, -0.3);
    // Two steps were recorded. The export must follow the recorded columns, not the counter's
    // value of 5.
    nstep = 5; // a counter ahead of the recorded columns must not be followed
    const std::vector<SvgElement> elements = svgElements(exportTab(Window1::kPlotTab));
    ASSERT_EQ(elements.size(), 4u); // two paths, each with its end marker
    EXPECT_EQ(elements[0].name, "polyline");
    // Three points: the start and one for each step.
    EXPECT_EQ(elements[0].attributes["points"].split(' ').size(), 3);
    // The end marker sits on the path's last recorded point.
    EXPECT_DOUBLE_EQ(elements[1].attributes["cx"].toDouble(), ParticlePaths(1, 2).x);
    EXPECT_DOUBLE_EQ(elements[1].attributes["cy"].toDouble(), ParticlePaths(1, 2).y);
    EXPECT_EQ(elements[1].attributes["fill"], "#FF0000");
}

QString hex(Color c) {
    // Keeps the low 24 bits as six upper-case hex digits, zero-padded, so 0xFF00 gives "#00FF00".
    return QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

// The document's line must carry the scene segment's colour and match both of its ends exactly.
void expectSameSegment(const SvgElement& e, const scene::Segment& s) {
    EXPECT_EQ(e.name, "line");
    EXPECT_EQ(e.attributes["stroke"], hex(s.borderColor));
    EXPECT_DOUBLE_EQ(e.attributes["x1"].toDouble(), s.x);
    EXPECT_DOUBLE_EQ(e.attributes["y1"].toDouble(), s.y);
    EXPECT_DOUBLE_EQ(e.attributes["x2"].toDouble(), s.x2);
    EXPECT_DOUBLE_EQ(e.attributes["y2"].toDouble(), s.y2);
}

// The canvas's scene and the SVG document are drawn by separate code; over these model states
// every bisector's and line's colour by strain, every line number's place and every axis through
// the circle's centre must be the same in both.
TEST_F(SvgExportTest, ThePlotAndItsDocumentAgreeOnStrainColoursLabelsAndAxes) {
    const std::pair<const char*, std::function<void()>> states[] = {
        {"undeformed", [] {}},
        {"pure shear", [] { pureShear(0.5, -0.3); }},
        {"pure shear, then a little back",
         [] {
             pureShear(0.5, -0.3);
             pureShear(-0.1, 0.15);
         }},
        {"simple shear both ways",
         [] {
             simpleShear(0.6);
             simpleShear(-0.3);
         }},
        {"general shear", [] { generalShear(0.3, 0.4); }},
        {"rotated after a pure shear",
         [] {
             pureShear(0.4, -0.2);
             const Vertex c = BoxCoords(0);
             // The angle is 0.6 radians of rotation about the box centre, applied to every model
             // point.
             const double a = 0.6;
             moveModelPoints(
                 [&](const Vertex& p) {
                     return Vertex{c.x + (p.x - c.x) * std::cos(a) - (p.y - c.y) * std::sin(a),
                                   c.y + (p.x - c.x) * std::sin(a) + (p.y - c.y) * std::cos(a)};
                 },
                 true);
         }},
        {"rejected fit",
         [] {
             pureShear(0.5, -0.3);
             for (int k = 1; k <= 72; ++k)
                 circCoords(k) = CircCenter;
         }},
    };
    QSet<QString> coloursSeen;
    for (const auto& [name, setUp] : states) {
        SCOPED_TRACE(name);
        Module_Globals::resetToCreation();
        clearCheckMarks();
        App::instance().Event_Open();
        // Vertical and horizontal lines, and lines with end 1 on either side.
        place({30, 120, 90, 0});
        // With bisectors on, the triangle group holds the outline and three bisector segments, and
        // the document holds the same four shapes.
        TriBisectors = true;
        for (const char* item : {"PlotTriangle", "PlotLines", "PlotPrincipalAxes", "PlotLNFE"})
            tick(item);
        setUp();

        // The plot scene holds the triangle, the lines and, once deformed, the axes; the document
        // the triangle, its three bisectors, each line with its number, then the axes.
        const auto drawn =
            plot::plotScene({.triangle = true, .lines = true, .principalAxes = true, .lnfe = true});
        // The axes group exists only once a step has been taken.
        ASSERT_EQ(drawn->items.size(), nstep >= 1 ? 3u : 2u);
        const auto& triangle = as<scene::Group>(drawn->items[0]).items;
        const auto& lines = as<scene::Group>(drawn->items[1]).items;
        const std::vector<scene::ShapePtr> noAxes;
        const auto& axes = nstep >= 1 ? as<scene::Group>(drawn->items[2]).items : noAxes;
        const std::vector<SvgElement> elements = svgElements(exportTab(Window1::kPlotTab));
        ASSERT_EQ(triangle.size(), 4u);
        // The 4 covers the triangle and its bisectors. The lines group holds a segment and a label
        // for each line, and each becomes one document element.
        ASSERT_EQ(elements.size(), 4 + lines.size() + axes.size());
        // e starts at 1 because element 0 is the triangle's outline, which is not compared.
        std::size_t e = 1;
        for (std::size_t k = 1; k <= 3; ++k)
            expectSameSegment(elements[e++], as<scene::Segment>(triangle[k]));
        // Lines come as segment and label pairs, so k moves by two.
        for (std::size_t k = 0; k < lines.size(); k += 2) {
            const scene::Segment& line = as<scene::Segment>(lines[k]);
            expectSameSegment(elements[e++], line);
            coloursSeen.insert(hex(line.borderColor));
            const scene::Text& label = as<scene::Text>(lines[k + 1]);
            const SvgElement& text = elements[e++];
            EXPECT_EQ(text.text, label.text);
            EXPECT_DOUBLE_EQ(text.attributes["x"].toDouble(), label.x) << label.text.toStdString();
            EXPECT_DOUBLE_EQ(text.attributes["y"].toDouble(), label.y) << label.text.toStdString();
        }
        for (const scene::ShapePtr& axis : axes)
            expectSameSegment(elements[e++], as<scene::Segment>(axis));
    }
    // The table reaches every colour a line can take.
    for (const Style* style : {&lineStyle(0), &shortStyle, &lengStyle, &longStyle})
        EXPECT_TRUE(coloursSeen.contains(hex(style->lineColor)))
            << hex(style->lineColor).toStdString();
}

} // namespace
