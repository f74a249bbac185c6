#include "app/App.h"
#include "dialogs/objects/RescaleDialog.h"
#include "dialogs/objects/RotateDialog.h"
#include "mainwindow/Window1.h"
#include "model/ModelView.h"
#include "model/Module_Globals.h"
#include "model/Steps.h"
#include "model/StrainEllipse.h"
#include "platform/core/NumberText.h"
#include "platform/widgets/ListBox.h"
#include "support/FakeServices.h"
#include "support/PlaceModel.h"
#include "support/WindowFixture.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

using namespace Module_Globals;

namespace {

const QString kBlanks(32, u' ');

class StepLogTest : public WindowTest {
protected:
    ScopedFakeServices fake;

    QString log() { return Window1::instance()->TextArea1()->logText(); }

    QString header() {
        const QLocale locale;
        return kBlanks + "Start of Run | " +
               locale.toString(fake->clock.date(), QLocale::ShortFormat) + " at " +
               locale.toString(fake->clock.time(), QLocale::ShortFormat) + kBlanks;
    }

    // The principal-axis rows and the LNFE line as the fit gives them now.
    struct Fit {
        double maxL = 0, minL = 0, maxS = 0, minS = 0, maxA = 0, minA = 0, l1 = 0, l2 = 0;
    };
    static Fit fit() {
        Fit f;
        EllipseFit(f.maxL, f.minL, f.maxS, f.minS, f.maxA, f.minA, f.l1, f.l2);
        return f;
    }
    static QString lnfe(const Fit& f) {
        return "     Angles of Lines of No Finite Elongation:  " + formatNumber(f.l1, "-#0.0#") +
               "\t" + formatNumber(f.l2, "-#0.0#");
    }

    // A sheared model whose one line and three bisectors have simple, known measurements.
    void shearedModel() {
        placeModel(300, 300, 100, {45});
        gam = 0.5;
        stepModel(StepKind::Simple);
        LnCoords(1, 1) = {0, 0};
        LnCoords(1, 2) = {30, -40}; // 50 long, rising at 53.13°
        TriCoords(4) = {5, 0};
        TriCoords(5) = {5, 10}; // vertical: 90, never -90
        TriCoords(6) = {0, 0};
        TriCoords(7) = {10, 0};
        TriCoords(8) = {0, 0};
        TriCoords(9) = {3, 4}; // falling to the right: negative
        BoxCoords(1) = {210, 100};
        BoxCoords(4) = {200, 200}; // cumulative psi atan(0.1)
    }
};

TEST_F(StepLogTest, StartOfRunWithoutTriangleOrLinesIsHeaderAndRadius) {
    circRad = 123.45;
    Window1::instance()->RecordStep(Window1::StepLog::StartOfRun);
    EXPECT_EQ(log(), "\n" + header() + "\ncircle radius = 123.5\n");
}

TEST_F(StepLogTest, StartOfRunListsTheStoredFirstLengthsAndAngles) {
    struct Case {
        int nlines;
        QString expectedLines;
    };
    const Case cases[] = {
        {1, "Initial line lengths and angles:   200.0,  30.0\u00B0\n"},
        {4, "Initial line lengths and angles:   200.0,  30.0\u00B0\t201.0,  -31.0\u00B0\t202.0,  "
            "32.0\u00B0\t203.0,  -33.0\u00B0\n"},
    };
    for (const Case& c : cases) {
        Window1::instance()->TextArea1()->clear();
        circRad = 100;
        triangle = true;
        nlines = c.nlines;
        firstTriLength(1) = 150;
        firstTriLength(2) = 150.04;
        firstTriLength(3) = 0.5;
        for (int i = 1; i <= 4; ++i) {
            firstLength(i) = 199 + i;
            Langle(i) = (i % 2 ? 1 : -1) * (29 + i);
        }
        Window1::instance()->RecordStep(Window1::StepLog::StartOfRun);
        EXPECT_EQ(log(), "\n" + header() +
                             "\ncircle radius = 100.0\nTriangular bisectors:   150.0\t150.0\t.5\n" +
                             c.expectedLines);
    }
}

// The header run is bold, underlined and red wherever the user left the caret, and appending
// leaves the caret where it was.
TEST_F(StepLogTest, TheHeaderIsStyledWhereverTheCaretIs) {
    InfoLogArea* area = Window1::instance()->TextArea1();
    area->clear();
    area->appendReport("earlier notes", {});
    area->setCaret(0);
    Window1::instance()->RecordStep(Window1::StepLog::StartOfRun);
    EXPECT_EQ(area->caret(), 0);

    const int start = static_cast<int>(log().indexOf("Start of Run")) - 32;
    const int length = static_cast<int>(header().size());
    for (int p : {start, start + 40, start + length - 1}) {
        const QTextCharFormat f = area->styleAt(p);
        EXPECT_EQ(f.fontWeight(), QFont::Bold) << p;
        EXPECT_TRUE(f.fontUnderline()) << p;
        EXPECT_EQ(f.foreground().color(), QColor(0xFF, 0x02, 0x02)) << p;
    }
    for (int p : {2, start + length, start + length + 5}) {
        const QTextCharFormat f = area->styleAt(p);
        EXPECT_NE(f.fontWeight(), QFont::Bold) << p;
        EXPECT_FALSE(f.fontUnderline()) << p;
    }
}

TEST_F(StepLogTest, ASingleStepReportsTheFitTheStatusLineAndTheMeasuredObjects) {
    shearedModel();
    lines = true;
    triangle = true;
    SimpleShear = true;
    Window1::instance()->RecordStep(Window1::StepLog::SingleStep);
    const Fit f = fit();
    const QString expected =
        "\n1.  Simple shear:   incremental psi = 26.6\u00B0;   cumulative psi = 5.7\u00B0\n" +
        QString(6, u'\t') + "Length\t  Stretch\t  Angle\n" + "     Largest Principal Axis:\t  " +
        formatNumber(f.maxL, "#####.0#") + "\t  " + formatNumber(f.maxS, "###.0##") + "\t  " +
        formatNumber(f.maxA, "-#0.0#") + "\n" + "     Smallest Principal Axis:\t  " +
        formatNumber(f.minL, "#####.0#") + "\t  " + formatNumber(f.minS, "###.0##") + "\t  " +
        formatNumber(f.minA, "-#0.0#") + "\n" + lnfe(f) + "\n" +
        "     Line lengths and angles: 50.0,  53.1\u00B0\t\n" +
        "     Triangle bisector lengths and angles: 10.0,  90.0\u00B0\t10.0,  .0\u00B0\t5.0,  "
        "-53.1\u00B0\t\n";
    EXPECT_EQ(log(), expected);
    EXPECT_EQ(Window1::instance()->TextField3()->text(), "Step " + lnfe(f));
}

TEST_F(StepLogTest, TheStepLineNamesTheFirstKindFlagSet) {
    struct Case {
        bool pure, simple, general;
        QString stepLine;
    };
    const QString psi = "incremental psi = 26.6\u00B0;   cumulative psi = 5.7\u00B0";
    const Case cases[] = {
        {true, true, true, "1.  Pure shear:   extension parallel to Horizontal-axis = -12.5 %"},
        {false, true, true, "1.  Simple shear:   " + psi},
        {false, false, true,
         "1.  General Shear:   extension parallel to Horizontal-axis = -12.5 %\n" +
             QString(17, u' ') + psi},
        {false, false, false, "1.  "},
    };
    for (const Case& c : cases) {
        Window1::instance()->TextArea1()->clear();
        shearedModel();
        ex = -0.125;
        pureShear = c.pure;
        SimpleShear = c.simple;
        GeneralShear = c.general;
        lines = false;
        triangle = false;
        Window1::instance()->RecordStep(Window1::StepLog::SingleStep);
        EXPECT_TRUE(log().startsWith("\n" + c.stepLine + "\n\t\t\t\t\t\tLength"))
            << log().toStdString();
        // Without the lines and triangle flags the report ends with the LNFE line.
        EXPECT_TRUE(log().endsWith(lnfe(fit()) + "\n"));
        resetToCreation();
    }
}

TEST_F(StepLogTest, AnAnimationReportsItsFramesAndSetsTheStatusLineAlone) {
    shearedModel();
    nstep = 13;
    kFrame = 3;
    lines = true;
    nlines = 0; // the list title alone
    triangle = false;
    GeneralShear = true; // not looked at: without pure shear it is a simple-shear run
    Window1::instance()->RecordStep(Window1::StepLog::Animation);
    const Fit f = fit();
    const QString expected =
        "\nSimple shear animation:  3 frames, steps 10 to 13; increment of angular shear = "
        "26.6\u00B0\n" +
        QString(42, u' ') + "\tLength\tStretch\tAngle\n" + "     Largest Principal Axis;   \t" +
        formatNumber(f.maxL, "#####.0#") + "\t" + formatNumber(f.maxS, "###.0##") + "\t" +
        formatNumber(f.maxA, "-#0.0#") + "\n" + "     Smallest Principal Axis;  \t" +
        formatNumber(f.minL, "#####.0#") + "\t" + formatNumber(f.minS, "###.0##") + "\t" +
        formatNumber(f.minA, "-#0.0#") + "\n" + lnfe(f) + "\n" +
        "     Final line lengths and angles: \n";
    EXPECT_EQ(log(), expected);
    EXPECT_EQ(Window1::instance()->TextField3()->text(), lnfe(f));

    Window1::instance()->TextArea1()->clear();
    pureShear = true;
    ex = 0.02;
    triangle = true;
    lines = false;
    Window1::instance()->RecordStep(Window1::StepLog::Animation);
    EXPECT_TRUE(log().startsWith(
        "\nPure shear animation:  3 frames, steps 10 to 13; increment of horiz ext = 2.0 %\n"));
    EXPECT_TRUE(
        log().endsWith("     final triangle bisector lengths and angles: 10.0,  90.0\u00B0\t"
                       "10.0,  .0\u00B0\t5.0,  -53.1\u00B0\t\n"));
}

// A report whose ellipse fit was rejected says so under its principal axes and is otherwise
// the report of any step.
TEST_F(StepLogTest, AReportOfARejectedFitSaysTheEllipseCouldNotBeFitted) {
    const QString note =
        QStringLiteral("     The strain ellipse could not be fitted at this step.\n");
    for (const Window1::StepLog kind :
         {Window1::StepLog::SingleStep, Window1::StepLog::Animation}) {
        SCOPED_TRACE(static_cast<int>(kind));
        shearedModel();
        kFrame = 1;
        SimpleShear = true;
        Window1::instance()->TextArea1()->clear();
        Window1::instance()->RecordStep(kind);
        const QString fitted = log();
        EXPECT_FALSE(fitted.contains(note));

        for (std::int64_t k = 1; k <= circCoords.ubound(); ++k)
            circCoords(k) = CircCenter;
        ASSERT_TRUE(fitStrainEllipse().rejected());
        Window1::instance()->TextArea1()->clear();
        Window1::instance()->RecordStep(kind);
        const QString rejected = log();
        const qsizetype at = rejected.indexOf(QStringLiteral("Smallest Principal Axis"));
        ASSERT_GE(at, 0);
        const qsizetype below = rejected.indexOf(u'\n', at) + 1;
        EXPECT_EQ(rejected.mid(below, note.size()), note) << rejected.toStdString();
        EXPECT_TRUE(rejected.mid(below + note.size()).startsWith("     Angles of Lines"));
        resetToCreation();
    }
}

// One step worked by hand: a pure shear of 10 % stretches the circle of radius 100 to 220 by
// 181.82 (1/1.1), leaves the lines of no finite elongation at atan(1/1.1) either side of the
// vertical, and turns a 200-long diameter at 30 degrees to (95.26, 45.45) from the centre.
TEST_F(StepLogTest, APureShearOfTenPercentLogsItsWorkedNumbers) {
    Window1* window = Window1::instance();
    placeModel(400, 300, 100, {30});
    lines = true;
    window->refillLineSelector();
    window->PopupMenu1()->setCurrentIndex(3); // Line 1
    ex = 0.1;
    ey = 1 / 1.1 - 1;
    stepModel(StepKind::Pure);
    window->RecordStep(Window1::StepLog::SingleStep);
    EXPECT_EQ(log(), "\n1.  Pure shear:   extension parallel to Horizontal-axis = 10.0 %\n"
                     "\t\t\t\t\t\tLength\t  Stretch\t  Angle\n"
                     "     Largest Principal Axis:\t  220.0\t  1.1\t  0.0\n"
                     "     Smallest Principal Axis:\t  181.82\t  .909\t  -90.0\n"
                     "     Angles of Lines of No Finite Elongation:  -42.27\t42.27\n"
                     "     Line lengths and angles: 211.1,  25.5\u00B0\t\n");
    const ListBox* table = window->Listbox1();
    ASSERT_EQ(table->rowCount(), 2);
    QStringList row;
    for (int c = 0; c < 5; ++c)
        row << table->cell(1, c);
    EXPECT_EQ(row, QStringList({"1", "211.1", "25.5", ".055515", ".055515"}));
}

// A run as a class would make it, read in the Info tab: no line of the log wraps, every table
// heading stands over its columns, and each value stands apart from the next. At the window's
// default size the log fits the tab; on a small screen at a large scale factor (the laptop runs in
// tests/CMakeLists.txt) the tab is narrower, and the log scrolls sideways to its widest line.
TEST_F(StepLogTest, TheLogOfARunFitsTheInfoTabAndItsTablesLineUp) {
    Window1* window = Window1::instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->TabPanel1()->setCurrentIndex(Window1::kInfoTab);
    InfoLogArea* area = window->TextArea1();
    if (qEnvironmentVariableIsSet("QUORVALIN_TEST_SCREEN")) {
        EXPECT_LT(area->width(), 683) << "the small screen's window is narrower than its layout";
    }
    placeModel(623.5, 325, 100, {30, -45, 60, 0});
    box = triangle = lines = true;
    window->refillLineSelector();
    window->RecordStep(Window1::StepLog::StartOfRun);
    const auto step = [&](StepKind kind) {
        stepModel(kind);
        window->RecordStep(Window1::StepLog::SingleStep);
    };
    ex = 0.1;
    ey = 1 / 1.1 - 1;
    step(StepKind::Pure);
    gam = 0.5;
    step(StepKind::Simple);
    ex = 0.2;
    gam = 0.3;
    step(StepKind::General);
    gam = std::tan(10 / kDegreesPerRadian);
    pureShear = false;
    SimpleShear = true;
    GeneralShear = false;
    nFrames = 5;
    kFrame = 0;
    window->Timer1()->start();
    while (window->Timer1()->isActive())
        window->Timer1_Action();
    QApplication::processEvents();

    // The rows as the screen lays them out, in the editor that shows the log.
    const auto* view = area->findChild<QPlainTextEdit*>();
    ASSERT_NE(view, nullptr);
    const QTextDocument* document = view->document();
    // The block laid out as the view lays out what it shows.
    const auto line = [document](const QTextBlock& block) {
        document->documentLayout()->blockBoundingRect(block);
        return block.layout()->lineAt(0);
    };
    // The x at which each of the last three tabs of a line ends: where its columns start.
    const auto columns = [line](const QTextBlock& block) {
        const QString text = block.text();
        QList<qreal> starts;
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i] == u'\t')
                starts << line(block).cursorToX(static_cast<int>(i + 1));
        return starts.mid(starts.size() - 3);
    };
    int tables = 0;
    qreal widest = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLine first = line(block);
        ASSERT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
        widest = std::max(widest, first.naturalTextWidth());
        // A tab that ends a value moves the next one on, never into it.
        const QString text = block.text();
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i] == u'\t' && i > 0 && text[i - 1] != u'\t') {
                EXPECT_GE(first.cursorToX(static_cast<int>(i + 1)) -
                              first.cursorToX(static_cast<int>(i)),
                          4)
                    << text.toStdString();
            }
        if (!block.text().contains("\tLength\t"))
            continue;
        ++tables;
        const QList<qreal> heading = columns(block);
        for (const QTextBlock& row : {block.next(), block.next().next()}) {
            ASSERT_EQ(columns(row).size(), 3) << row.text().toStdString();
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(columns(row)[c], heading[c], 0.5) << row.text().toStdString();
        }
    }
    EXPECT_EQ(tables, 4);
    EXPECT_GE(view->horizontalScrollBar()->maximum() + view->viewport()->width(),
              widest + document->documentMargin())
        << "the widest line can be scrolled into view";

    // The Start of Run lists: the first entry, which starts where its label ends, lies as far from
    // the second as the others lie apart. So too in a log read back from a model file.
    const auto expectEvenLists = [&] {
        int lists = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            const qsizetype label = text.indexOf(QStringLiteral(":   "));
            if (!text.startsWith("Triangular bisectors:") &&
                !text.startsWith("Initial line lengths"))
                continue;
            ++lists;
            QList<qreal> starts{line(block).cursorToX(static_cast<int>(label + 4))};
            for (qsizetype i = label; i < text.size(); ++i)
                if (text[i] == u'\t')
                    starts << line(block).cursorToX(static_cast<int>(i + 1));
            ASSERT_GE(starts.size(), 3) << text.toStdString();
            const qreal apart = starts.back() - starts[starts.size() - 2];
            EXPECT_NEAR(starts[1] - starts[0], apart, 1) << text.toStdString();
        }
        EXPECT_EQ(lists, 2);
    };
    expectEvenLists();
    const QString text = window->TextArea1()->logText();
    window->TextArea1()->clear();
    modelView().appendLog(text);
    QApplication::processEvents();
    expectEvenLists();
}

// Rotating and rescaling the objects add no report to the log and leave the read-out alone.
TEST_F(StepLogTest, RotatingAndRescalingLogNothing) {
    shearedModel();
    Window1::instance()->TextField3()->setText("kept");
    ASSERT_TRUE(App::instance()._ModelRotateObjects_Action());
    RotateDialog::existing()->TextField1()->setText("30");
    RotateDialog::existing()->PushButton1()->click();
    ASSERT_TRUE(App::instance()._ModelRescaleObjects_Action());
    RescaleDialog::existing()->TextField1()->setText("120");
    RescaleDialog::existing()->PushButton1()->click();
    QApplication::processEvents();
    ASSERT_EQ(RotateDialog::existing(), nullptr);
    ASSERT_EQ(RescaleDialog::existing(), nullptr);
    EXPECT_TRUE(fake->messages.empty());
    EXPECT_TRUE(log().isEmpty());
    EXPECT_EQ(Window1::instance()->TextField3()->text(), "kept");
}

} // namespace
