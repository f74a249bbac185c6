#include "app/App.h"
#include "app/FileTypes1.h"
#include "dialogs/deformation/TakeStep.h"
#include "mainwindow/PrintAndPicture.h"
#include "mainwindow/Window1.h"
#include "platform/scene/SceneRenderer.h"
#include "support/ExternalTool.h"
#include "support/FakeServices.h"
#include "support/ImageDifference.h"
#include "support/MessageBoxWatch.h"
#include "support/PlaceModel.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

using namespace Module_Globals;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPageWidth = 595.28; // A4, points
constexpr double kPageHeight = 841.89;

// Sets the printer up as a user printing to a PDF file would.
void printToPdf(QPrinter& printer, const QString& path, double margin,
                QPageSize::PageSizeId paper = QPageSize::A4) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(QPageLayout(QPageSize(paper), QPageLayout::Portrait,
                                      QMarginsF(margin, margin, margin, margin),
                                      QPageLayout::Point));
}

struct Word {
    int page; // from 1
    QString text;
    double xMin, yMin, yMax; // points from the paper's top-left corner
};

// What the independent readers make of a printed document: qpdf finds it sound, pdftotext
// gives each page's text and every word's box, pdftoppm draws page 1 at one pixel per point.
struct Printed {
    QStringList pages;
    std::vector<Word> words;
    QImage page1;
};

Printed readPrinted(const QString& pdf) {
    Printed printed;
    const ToolRun check = runTool("qpdf", {"--check", pdf});
    EXPECT_EQ(check.problem, "") << check.out.toStdString();
    const ToolRun text = runTool("pdftotext", {"-layout", pdf, "-"});
    EXPECT_EQ(text.problem, "");
    printed.pages = QString::fromUtf8(text.out).split(QLatin1Char('\f'));
    if (printed.pages.size() > 1 && printed.pages.last().trimmed().isEmpty())
        printed.pages.removeLast();

    const ToolRun boxes = runTool("pdftotext", {"-bbox", pdf, "-"});
    // The word-box listing notes a page without any word on stderr; the text run above has
    // read the same file cleanly.
    EXPECT_TRUE(boxes.problem.isEmpty() ||
                boxes.problem.trimmed() == "pdftotext failed (0): no word list")
        << boxes.problem.toStdString();
    int page = 0;
    static const QRegularExpression wordPattern(
        R"re(<word xMin="([^"]*)" yMin="([^"]*)" xMax="[^"]*" yMax="([^"]*)">([^<]*)</word>)re");
    for (const QString& line : QString::fromUtf8(boxes.out).split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("<page ")))
            ++page;
        const auto m = wordPattern.match(line);
        if (m.hasMatch())
            printed.words.push_back({page, m.captured(4), m.captured(1).toDouble(),
                                     m.captured(2).toDouble(), m.captured(3).toDouble()});
    }

    QTemporaryDir dir;
    const QString prefix = dir.filePath("page");
    EXPECT_EQ(runTool("pdftoppm", {"-r", "72", "-f", "1", "-l", "1", "-png", pdf, prefix}).problem,
              "");
    const QStringList images = QDir(dir.path()).entryList({"page*.png"});
    if (!images.isEmpty())
        printed.page1 = QImage(dir.filePath(images.first()));
    EXPECT_FALSE(printed.page1.isNull());
    return printed;
}

bool isDark(const QImage& image, double x, double y) {
    return qGray(image.pixel(int(x), int(y))) < 100;
}

// A black square of side 40 at the extent's top-left corner shows where the plot lands on the
// page and at what scale; its foot is the plot's lowest point.
std::shared_ptr<scene::Group> cornerSquare(const PlotExtent& extent) {
    auto plot = std::make_shared<scene::Group>();
    auto square = std::make_shared<scene::Rectangle>();
    square->x = extent.xMin;
    square->y = extent.yMin;
    square->width = square->height = 40;
    square->fillColor = 0x000000;
    square->borderOpacity = 0;
    plot->append(square);
    return plot;
}

// Prints log to the PDF file pdf under the corner square of a plot 272 wide and 100 high.
void printLogUnderSquare(const QString& pdf, const QString& log, double margin) {
    QPrinter printer(QPrinter::HighResolution);
    printToPdf(printer, pdf, margin);
    const PlotExtent extent{0, 0, 272, 100};
    ASSERT_TRUE(printPlotAndLog(printer, *cornerSquare(extent), extent, log));
}

struct LayoutCase {
    const char* name;
    PlotExtent extent;
    double margin;
    double side;   // the square's printed side, points
    double top;    // its top, points under the printable area's top
    int logPage;   // the page on which the log starts
    double logTop; // the top of its first line, points under the printable area's top
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class PrintLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PrintLayoutTest, PlotAtThePageCornerAndTheLogUnderIt) {
    const LayoutCase& c = GetParam();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("print.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printToPdf(printer, pdf, c.margin);
    ASSERT_TRUE(printPlotAndLog(printer, *cornerSquare(c.extent), c.extent,
                                QStringLiteral("Start of Run\tstep 0")));

    const Printed printed = readPrinted(pdf);
    ASSERT_EQ(printed.pages.size(), c.logPage);
    EXPECT_TRUE(printed.pages.last().contains(QLatin1String("Start of Run")));
    const QImage& page = printed.page1;
    const double x = c.margin;
    const double y = c.margin + c.top;
    const double s = c.side;
    EXPECT_TRUE(isDark(page, x + 2, y + 2));
    EXPECT_TRUE(isDark(page, x + s - 2, y + s - 2));
    EXPECT_FALSE(isDark(page, x + s + 2, y + s / 2));
    EXPECT_FALSE(isDark(page, x + s / 2, y + s + 2));
    EXPECT_FALSE(isDark(page, x - 2, y + s / 2));
    EXPECT_FALSE(isDark(page, x + s / 2, y - 2));

    ASSERT_FALSE(printed.words.empty());
    const Word& first = printed.words.front();
    EXPECT_EQ(first.page, c.logPage);
    EXPECT_EQ(first.text, "Start");
    EXPECT_NEAR(first.yMin, c.margin + c.logTop, 3);
}

// A4 is 595 × 842 points; 18-point margins leave room for the 544 points of the plot. The page
// starts at the canvas's top, so the square stands its scaled distance from it.
INSTANTIATE_TEST_SUITE_P(
    Extents, PrintLayoutTest,
    ::testing::Values(
        // 272 wide: scale 2; the square's foot is 180 points down, the log 50 points under it.
        LayoutCase{"Narrow", {100, 50, 372, 350}, 18, 80, 100, 1, 230},
        // 1088 wide: scale 0.5.
        LayoutCase{"Wide", {0, 100, 1088, 600}, 18, 20, 50, 1, 120},
        // No positive width, no finite width, no finite scale: unscaled.
        LayoutCase{"ZeroWidth", {200, 100, 200, 200}, 18, 40, 100, 1, 190},
        LayoutCase{"NegativeWidth", {200, 100, 100, 200}, 18, 40, 100, 1, 190},
        LayoutCase{"InfiniteWidth", {200, 100, kInf, 200}, 18, 40, 100, 1, 190},
        LayoutCase{"NaNWidth", {200, 100, kNaN, 200}, 18, 40, 100, 1, 190},
        LayoutCase{"TooNarrowToScale", {0, 100, 1e-320, 200}, 18, 40, 100, 1, 190},
        // The square's foot 780 points down: no room under it, so the log starts the next page.
        LayoutCase{"Tall", {0, 350, 272, 400}, 18, 80, 700, 2, 0},
        // A printable area narrower than 544 points takes the plot at its full width.
        LayoutCase{"NarrowPage",
                   {100, 50, 372, 150},
                   72,
                   80 * (kPageWidth - 144) / 544,
                   100 * (kPageWidth - 144) / 544,
                   1,
                   180 * (kPageWidth - 144) / 544 + 50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrintLayout, ALongLogRunsOnOverFurtherPagesLineByLine) {
    QString log;
    for (int i = 1; i <= 300; ++i)
        log += QStringLiteral("Step %1\tlength 100.0, angle 45.0\n").arg(i);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("print.pdf");
    const double margin = 36;
    printLogUnderSquare(pdf, log, margin);

    const Printed printed = readPrinted(pdf);
    // 300 lines of 9-point type need at least four pages of 770 points.
    ASSERT_GE(printed.pages.size(), 4);
    QStringList steps;
    for (const QString& page : printed.pages)
        for (const auto& m : QRegularExpression(R"(Step (\d+))").globalMatch(page))
            steps << m.captured(1);
    ASSERT_EQ(steps.size(), 300);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(steps[i].toInt(), i + 1);
    int lastPage = 0;
    for (const Word& w : printed.words) {
        // No line is cut at the page's foot; each further page starts at the top.
        EXPECT_LE(w.yMax, kPageHeight - margin + 0.5) << w.text.toStdString();
        if (w.page != lastPage && w.page > 1) {
            EXPECT_NEAR(w.yMin, margin, 3) << "page " << w.page;
        }
        lastPage = w.page;
    }
}

// A line longer than the screen shows in one piece, without a blank, prints every character of it
// in order.
TEST(PrintLayout, AVeryLongLinePrintsWhole) {
    QString line(50'000, u'a');
    for (qsizetype i = 0; i < line.size(); ++i)
        line[i] = QChar(u'a' + static_cast<char16_t>(i % 26));
    QTemporaryDir dir;
    const QString pdf = dir.filePath("print.pdf");
    printLogUnderSquare(pdf, line, 36);

    const ToolRun text = runTool("pdftotext", {pdf, "-"});
    ASSERT_EQ(text.problem, "");
    QString printed = QString::fromUtf8(text.out);
    printed.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(printed == line) << printed.size() << " of " << line.size() << " characters";
}

// A very long line of words wraps at its blanks on paper as if it were whole: every printed row
// holds whole words, in order, the longest of 59 letters too.
TEST(PrintLayout, AVeryLongLineOfWordsWrapsAtItsBlanks) {
    QStringList words;
    qsizetype length = 0;
    for (int i = 0; length < 30'000; ++i) {
        words << QString((i * 7) % 59 + 1, QChar(u'a' + i % 26));
        length += words.back().size() + 1;
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath("print.pdf");
    printLogUnderSquare(pdf, words.join(u' '), 36);

    const ToolRun text = runTool("pdftotext", {"-layout", pdf, "-"});
    ASSERT_EQ(text.problem, "");
    qsizetype next = 0;
    for (const QString& row : QString::fromUtf8(text.out).split(u'\n')) {
        for (const QString& word : row.split(u' ', Qt::SkipEmptyParts)) {
            const QString printed = word.trimmed();
            if (printed.isEmpty())
                continue;
            ASSERT_LT(next, words.size());
            ASSERT_EQ(printed.toStdString(), words[next].toStdString()) << "word " << next;
            ++next;
        }
    }
    EXPECT_EQ(next, words.size());
}

// The Start of Run lists on paper as on the screen: the first entry, which starts where its label
// ends, lies as far from the second as the others lie apart.
TEST(PrintLayout, TheStartOfRunListsAreEvenlySpaced) {
    const QString log = QStringLiteral(
        "\ncircle radius = 100.0\nTriangular bisectors:   150.0\t149.8\t151.2\n"
        "Initial line lengths and angles:   200.0,  30.0\u00B0\t201.0,  -31.0\u00B0\t202.0,  "
        "32.0\u00B0\t203.0,  -33.0\u00B0\n");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("print.pdf");
    printLogUnderSquare(pdf, log, 18);

    const Printed printed = readPrinted(pdf);
    // Where each entry of the list whose label ends with labelEnd starts: the words right of the
    // label on its line that match entry. Every word there, with its place, goes to seen.
    const auto entryStarts = [&](const QString& labelEnd, const QRegularExpression& entry,
                                 QString& seen) {
        const auto label = std::find_if(printed.words.begin(), printed.words.end(),
                                        [&](const Word& w) { return w.text == labelEnd; });
        std::vector<double> starts;
        if (label == printed.words.end())
            return starts;
        for (const Word& w : printed.words)
            if (std::abs(w.yMin - label->yMin) < 1 && w.xMin > label->xMin) {
                seen += QStringLiteral(" %1@%2").arg(w.text).arg(w.xMin);
                if (entry.match(w.text).hasMatch())
                    starts.push_back(w.xMin);
            }
        std::sort(starts.begin(), starts.end());
        return starts;
    };
    const struct {
        const char* labelEnd;
        QRegularExpression entry;
        std::size_t entries;
    } lists[] = {{"bisectors:", QRegularExpression(R"(^[\d.]+$)"), 3},
                 {"angles:", QRegularExpression(R"(^[\d.]+,$)"), 4}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.labelEnd);
        QString seen;
        const std::vector<double> starts = entryStarts(list.labelEnd, list.entry, seen);
        ASSERT_EQ(starts.size(), list.entries) << seen.toStdString();
        const double apart = starts[2] - starts[1];
        EXPECT_GT(apart, 40);
        for (std::size_t i = 1; i < starts.size(); ++i)
            EXPECT_NEAR(starts[i] - starts[i - 1], apart, 1) << "before entry " << i + 1;
    }
}

class PrintCommandTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        FileTypes1::_Initialize(); // the print offers the model's name as a PDF file
    }

    // The program's own styles and a model placed about (300, 170) with lines at the given
    // angles, its circle, triangle and lines plotted.
    static Window1* plotPlacedModel(const std::vector<double>& angles) {
        App::instance().Event_Open();
        clearCheckMarks();
        placeModel(300, 170, 100, angles);
        circle = triangle = lines = true;
        Window1* w = Window1::instance();
        w->refillLineSelector();
        for (QAction* item : {w->PlotCircle(), w->PlotTriangle(), w->PlotLines()})
            item->setChecked(true);
        return w;
    }
};

TEST_F(PrintCommandTest, PrintsThePlottedCircleAndTheInfoLog) {
    // The circle fills the extent: its leftmost point lands on the page's left edge, its
    // rightmost 544 points further; the page starts at the canvas's top.
    App::instance().Event_Open(); // the program's own styles
    clearCheckMarks();
    placeModel(300, 120, 100);
    Window1* w = Window1::instance();
    w->PlotCircle()->setChecked(true);
    w->TextArea1()->clear();
    w->TextArea1()->appendReport(QStringLiteral("Start of Run\nSingle step"), {});
    ScopedFakeServices services;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("print.pdf");
    const double margin = 18;
    services->answerPrinter(true, [&](QPrinter& p) { printToPdf(p, pdf, margin); });
    EXPECT_TRUE(w->_FilePrint_Action());
    EXPECT_TRUE(services->messages.empty());

    const Printed printed = readPrinted(pdf);
    ASSERT_EQ(printed.pages.size(), 1);
    EXPECT_TRUE(printed.pages[0].contains(QLatin1String("Start of Run")));
    EXPECT_TRUE(printed.pages[0].contains(QLatin1String("Single step")));
    // Radius 100 on the canvas is 272 points on paper.
    const double scale = 2.72;
    const double centreX = margin + 272;
    const double centreY = margin + 120 * scale;
    auto inkNear = [&](double x, double y) {
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy)
                if (isDark(printed.page1, x + dx, y + dy))
                    return true;
        return false;
    };
    EXPECT_TRUE(inkNear(margin, centreY));
    EXPECT_TRUE(inkNear(margin + 544, centreY));
    EXPECT_TRUE(inkNear(centreX, centreY - 272));
    EXPECT_TRUE(inkNear(centreX, centreY + 272));
    EXPECT_FALSE(inkNear(centreX, centreY));
    EXPECT_FALSE(inkNear(centreX, centreY - 272 - 10));
    // The log's first line stands 50 points under the circle's outline.
    ASSERT_FALSE(printed.words.empty());
    const double outline = circleStyle.lineWeight / 2 * scale;
    EXPECT_NEAR(printed.words.front().yMin, centreY + 272 + outline + 50, 3);
}

// A placed model with its triangle and two lines, one of them upright with its label above the
// circle, after one step of simple shear, printed by File > Print at Qt's high resolution and
// at lower ones. A3 paper is wide enough for the log's widest table.
TEST_F(PrintCommandTest, TheStepLogKeepsItsLinesAndThePlotItsTopAtAnyResolution) {
    Window1* w = plotPlacedModel({90, 30});
    ScopedFakeServices services;
    w->RecordStep(Window1::StepLog::StartOfRun);
    gam = 0.5;
    nstep = 1;
    SimpleT();
    w->RecordStep(Window1::StepLog::SingleStep);
    QStringList logLines;
    for (const QString& line : w->TextArea1()->logText().split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            logLines << line.simplified();
    ASSERT_TRUE(logLines.contains(QStringLiteral("Length Stretch Angle")));
    PlotExtent extent;
    w->GetMinMax(extent.xMin, extent.yMin, extent.xMax, extent.yMax);
    const double scale = 544 / (extent.xMax - extent.xMin);
    const double margin = 18;

    std::vector<Word> atHighResolution;
    for (int resolution : {0, 600, 300}) {
        SCOPED_TRACE(resolution == 0 ? "high resolution" : std::to_string(resolution) + " dpi");
        QTemporaryDir dir;
        const QString pdf = dir.filePath("print.pdf");
        services->answerPrinter(true, [&](QPrinter& p) {
            printToPdf(p, pdf, margin, QPageSize::A3);
            if (resolution != 0)
                p.setResolution(resolution);
        });
        ASSERT_TRUE(w->_FilePrint_Action());
        const Printed printed = readPrinted(pdf);
        ASSERT_EQ(printed.pages.size(), 1);

        // Every line of the log is one printed line, its tabs turned into gaps.
        QStringList printedLines;
        for (const QString& line : printed.pages[0].split(QLatin1Char('\n')))
            printedLines << line.simplified();
        for (const QString& line : logLines)
            EXPECT_TRUE(printedLines.contains(line)) << line.toStdString();

        // The upright line's label stands above the circle, which starts 70 pixels down.
        const auto label = std::find_if(printed.words.begin(), printed.words.end(),
                                        [](const Word& word) { return word.text == "1"; });
        ASSERT_NE(label, printed.words.end());
        EXPECT_GT(label->yMin, margin);
        EXPECT_LT(label->yMax, margin + 70 * scale);

        // Every word as far across the page as at high resolution. Glyph advances rounded to
        // the device's pixels move words by a few points at 300 dpi; a tab stop scaled by the
        // resolution would move them by a column or more.
        if (atHighResolution.empty()) {
            atHighResolution = printed.words;
            continue;
        }
        ASSERT_EQ(printed.words.size(), atHighResolution.size());
        for (std::size_t i = 0; i < printed.words.size(); ++i) {
            const Word& a = printed.words[i];
            const Word& b = atHighResolution[i];
            EXPECT_EQ(a.text, b.text);
            EXPECT_NEAR(a.xMin, b.xMin, 5) << a.text.toStdString();
        }
    }
}

// An ordinary model's page looks as it did when the painter's transform scaled the plot to the
// page: the plot now reaches the printer placed already, in points.
TEST_F(PrintCommandTest, AnOrdinaryPlotPrintsAsThePaintersScaleDrewIt) {
    Window1* w = plotPlacedModel({90, 30});
    gam = 0.5;
    nstep = 1;
    SimpleT();
    const scene::ShapePtr plot = w->GetMyPlot();
    PlotExtent extent;
    w->GetMinMax(extent.xMin, extent.yMin, extent.xMax, extent.yMax);
    QTemporaryDir dir;
    const double margin = 18;

    const QString printed = dir.filePath("printed.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printToPdf(printer, printed, margin);
    ASSERT_TRUE(printPlotAndLog(printer, *plot, extent, QString()));

    const QString scaled = dir.filePath("scaled.pdf");
    QPrinter scaledPrinter(QPrinter::HighResolution);
    printToPdf(scaledPrinter, scaled, margin);
    QPainter painter(&scaledPrinter);
    const double toPage = scaledPrinter.logicalDpiX() / 72.0 * 544 / (extent.xMax - extent.xMin);
    painter.scale(toPage, toPage);
    painter.translate(-extent.xMin, 0);
    drawScene(painter, *plot);
    painter.end();

    const QImage page = readPrinted(printed).page1;
    int inked = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            inked += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(inked, 1000); // the plot's outlines
    EXPECT_LE(maxDifference(page, readPrinted(scaled).page1), kBandedDifference);
}

// Gray chosen in the print dialog gives a gray page when printing to a PDF file too, with the
// plot still on it; in colour the same plot prints in colour.
TEST_F(PrintCommandTest, PrintingToAFileHonoursTheGrayscaleChoice) {
    App::instance().Event_Open();
    clearCheckMarks();
    placeModel(300, 120, 100);
    circleStyle.lineColor = 0xFF0000;
    circleStyle.lineOpacity = 100;
    circleStyle.lineWeight = 6;
    circleStyle.fillColor = 0x00A000;
    circleStyle.fillOpacity = 100;
    Window1* w = Window1::instance();
    w->PlotCircle()->setChecked(true);
    w->TextArea1()->clear();
    w->TextArea1()->appendReport(QStringLiteral("Start of Run"), {});
    ScopedFakeServices services;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("print.pdf");
    for (const QPrinter::ColorMode mode : {QPrinter::Color, QPrinter::GrayScale}) {
        SCOPED_TRACE(mode == QPrinter::Color ? "colour" : "gray");
        services->answerPrinter(true, [&](QPrinter& p) {
            printToPdf(p, pdf, 18);
            p.setColorMode(mode);
        });
        ASSERT_TRUE(w->_FilePrint_Action());
        EXPECT_TRUE(services->messages.empty());
        const QImage page = readPrinted(pdf).page1;
        int inked = 0, coloured = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                inked += qGray(c.rgb()) < 200;
                coloured += std::max({c.red(), c.green(), c.blue()}) -
                                std::min({c.red(), c.green(), c.blue()}) >
                            8;
            }
        EXPECT_GT(inked, 10000); // the filled circle, 544 points across
        if (mode == QPrinter::Color)
            EXPECT_GT(coloured, 10000);
        else
            EXPECT_EQ(coloured, 0);
    }
}

// Models deformed far, as a student can, printed: the plot's extent is the deformed circle's
// width. Squeezed across, the circle is a thin upright band that the plot, scaled up to the
// paper's width, runs thousands of kilometres past the page; sheared far, it is a sliver along the
// page's top whose plot coordinates are billions of pixels. What reaches the page must be numbers
// every reader takes, and the page shows what lies on it.
TEST_F(PrintCommandTest, AFarDeformedModelPrintsAFileEveryReaderTakes) {
    constexpr double margin = 18;
    constexpr int verticalExtension = 2;
    const struct {
        const char* what;
        std::function<StepCheck()> step; // checked against the model as it stands
        StepKind kind;
        std::vector<QPointF> inked; // points on page 1
        std::vector<QPointF> blank;
        int logPage;
    } cases[] = {
        {"squeezed across",
         [] { return checkPureShear(verticalExtension, 1000); },
         StepKind::Pure,
         {{margin + 2, margin + 5}, {margin + 2, kPageHeight / 2}, {margin + 2, kPageHeight - 25}},
         {{kPageWidth / 2, margin + 5}, {kPageWidth / 2, kPageHeight / 2}},
         2},
        {"sheared far",
         [] { return checkSimpleShear(false, 1e9); },
         StepKind::Simple,
         {{margin + 272, margin}},
         {{margin + 272, margin + 10}},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Window1* w = plotPlacedModel({90, 30, 150});
        ScopedFakeServices services;
        w->TextArea1()->clear();
        w->RecordStep(Window1::StepLog::StartOfRun);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(takeCheckedStep(c.step(), c.kind)) << services->messages[0].toStdString();
        QTemporaryDir dir;
        const QString pdf = dir.filePath("print.pdf");
        services->answerPrinter(true, [&](QPrinter& p) { printToPdf(p, pdf, margin); });
        ASSERT_TRUE(w->_FilePrint_Action());
        EXPECT_TRUE(services->messages.empty());

        const Printed printed = readPrinted(pdf);
        // Whether anything marks the page within two points of p.
        const auto marked = [&](QPointF p) {
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy)
                    if (qGray(printed.page1.pixel(int(p.x()) + dx, int(p.y()) + dy)) < 200)
                        return true;
            return false;
        };
        for (const QPointF& p : c.inked)
            EXPECT_TRUE(marked(p)) << p.x() << "," << p.y();
        for (const QPointF& p : c.blank)
            EXPECT_FALSE(marked(p)) << p.x() << "," << p.y();
        ASSERT_EQ(printed.pages.size(), c.logPage);
        EXPECT_TRUE(printed.pages.last().contains(QLatin1String("Start of Run")));
    }
}

// Shows a print's progress as soon as it starts, whatever the machine's speed, while it lives.
struct ProgressAtOnce {
    int before = std::exchange(printProgressDelay, 0);
    ~ProgressAtOnce() { printProgressDelay = before; }
};

// The windows of the type that are on the screen.
template <typename Window> std::vector<Window*> windowsShown() {
    std::vector<Window*> shown;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<Window*>(window); w && w->isVisible())
            shown.push_back(w);
    return shown;
}

// A command's progress is gone before any of its messages shows: standing over the message, it
// would hide its text and take the keyboard, so the first Return would press its Cancel. The
// messages go through the program's own message box.
TEST_F(PrintCommandTest, NoProgressStandsOverAMessage) {
    const ProgressAtOnce atOnce;
    Window1* w = Window1::instance();
    w->TextArea1()->clear();
    w->TextArea1()->appendReport(QStringLiteral("Start of Run"), {});
    QTemporaryDir dir;
    const struct {
        const char* what;
        QString file; // printed to
        QString message;
    } cases[] = {
        {"a folder that is missing", dir.filePath("missing/print.pdf"),
         QStringLiteral("you do not have permission to write")},
        {"no file to print to", QString(), QStringLiteral("The printer could not be started.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedFakeServices services;
        // The program's own services, which show a real box, take the fake's messages on.
        std::unique_ptr<Services> fake = setServices(nullptr);
        ::services();
        const std::unique_ptr<Services> real = setServices(std::move(fake));
        services->whileShowingMessage = [&](const QString& text) { real->showMessage(text); };
        services->answerPrinter(true, [&](QPrinter& p) { printToPdf(p, c.file, 18); });
        bool progressOverMessage = false;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            const std::vector<QMessageBox*> boxes = windowsShown<QMessageBox>();
            if (boxes.empty() || windowsShown<QProgressDialog>().empty())
                return;
            // The box is closed here, as the watch closes only a box that has the keyboard.
            progressOverMessage = true;
            for (QMessageBox* box : boxes)
                box->done(QMessageBox::Ok);
        });
        look.start(0);
        MessageBoxWatch watch;
        EXPECT_TRUE(w->_FilePrint_Action());
        EXPECT_FALSE(progressOverMessage);
        ASSERT_EQ(watch.seen.size(), 1u);
        EXPECT_TRUE(watch.seen[0].text.contains(c.message)) << watch.seen[0].text.toStdString();
    }
}

// A log of hundreds of pages: while it prints, the window shows how far it has come, and Cancel
// there stops the print, which then writes no file. The progress shows from the start rather than
// after its usual delay, which a fast machine prints the whole log within; Cancel is pressed as
// soon as the print lets events through.
TEST_F(PrintCommandTest, ALongLogShowsItsProgressAndCancelStopsIt) {
    const ProgressAtOnce atOnce;
    Window1* w = Window1::instance();
    QString log;
    for (int i = 0; i < 20'000; ++i)
        log += QStringLiteral("entry %1 of a long log\n").arg(i);
    w->TextArea1()->clear();
    w->TextArea1()->appendReport(log, {});
    ScopedFakeServices services;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("long.pdf");
    services->answerPrinter(true, [&](QPrinter& p) { printToPdf(p, pdf, 18); });
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(top);
                progress && progress->isVisible() && !shown) {
                shown = true;
                QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
            }
    });
    watch.start(0);
    EXPECT_TRUE(w->_FilePrint_Action());
    EXPECT_TRUE(shown) << "no progress was shown";
    EXPECT_FALSE(QFileInfo::exists(pdf)) << "a cancelled print writes no file";
    EXPECT_TRUE(services->messages.empty());
}

TEST_F(PrintCommandTest, CancelPrintsNothingAndReportsHandled) {
    Window1* w = Window1::instance();
    ScopedFakeServices services;
    services->answerPrinter(false);
    EXPECT_TRUE(w->_FilePrint_Action());
    EXPECT_EQ(services->printerRequests.size(), 1u);
    EXPECT_TRUE(services->messages.empty());
}

// A printer that makes PDF but has no file to write to cannot start.
TEST_F(PrintCommandTest, APrinterThatCannotStartIsReported) {
    Window1* w = Window1::instance();
    ScopedFakeServices services;
    services->answerPrinter(true, [&](QPrinter& p) { printToPdf(p, QString(), 18); });
    EXPECT_TRUE(w->_FilePrint_Action());
    EXPECT_EQ(services->messages, std::vector<QString>{"The printer could not be started."});
}

TEST_F(PrintCommandTest, TheWindowsThreeCommandsAreBoundToTheirItems) {
    Window1* w = Window1::instance();
    ScopedFakeServices services;
    services->answerPrinter(false);
    services->answerSaveFile(QString());
    w->FilePrint()->setEnabled(true);
    w->FilePrint()->trigger();
    EXPECT_EQ(services->printerRequests.size(), 1u);
    w->SavePlotPICT()->setEnabled(true);
    w->SavePlotPICT()->trigger();
    ASSERT_EQ(services->saveRequests.size(), 1u);
    EXPECT_EQ(services->saveRequests[0].defaultName, "Untitled.emf");
    EXPECT_TRUE(MenuBar1::instance().handlers().isBound(QStringLiteral("SavePlotSVG")));
}

} // namespace
