// An outline file with empty lines in a row holds outlines without vertices. They count as
// fossils, but no back-end draws them: the screen, the printed page, the EMF picture and the PDF
// show exactly what they show without them.
#include "app/App.h"
#include "app/FileTypes1.h"
#include "mainwindow/Window1.h"
#include "platform/widgets/CanvasWidget.h"
#include "support/ExternalTool.h"
#include "support/FakeServices.h"
#include "support/FileContents.h"
#include "support/ImageDifference.h"
#include "support/PlotTestSupport.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <string>
#include <vector>

using namespace Module_Globals;

namespace {

// Page 1 of a PDF drawn by pdftoppm at one pixel per point.
QImage pdfPage(const QString& pdf) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath("page");
    EXPECT_EQ(runTool("pdftoppm", {"-r", "72", "-singlefile", "-png", pdf, prefix}).problem, "");
    return QImage(prefix + ".png");
}

QImage emfPicture(const QString& emf) {
    QTemporaryDir dir;
    const QString svg = dir.filePath("picture.svg");
    const QString png = dir.filePath("picture.png");
    EXPECT_EQ(runTool("emf2svg-conv", {"-i", emf, "-o", svg}).problem, "");
    EXPECT_EQ(runTool("rsvg-convert", {"-b", "white", "-o", png, svg}).problem, "");
    return QImage(png);
}

struct Drawn {
    std::string road;
    QImage image;
};

class EmptyOutlineTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        App::instance().Event_Open(); // the program's own styles
        FileTypes1::_Initialize();
    }

    void importOutlines(const QByteArray& text) {
        const QString path = dir.filePath("outlines.txt");
        writeAll(path, text);
        fake->answerOpenFile(path);
        ASSERT_TRUE(App::instance()._FileImportTextFile_Action());
    }

    // The plot as each road gives it to the user, read back by independent readers where it
    // leaves the program as a file.
    std::vector<Drawn> drawnEveryWay() {
        Window1* w = Window1::instance();
        std::vector<Drawn> drawn;
        drawn.push_back({"screen", w->Canvas1()->grab().toImage()});

        const QString printed = dir.filePath("printed.pdf");
        fake->answerPrinter(true, [&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(printed);
        });
        EXPECT_TRUE(w->_FilePrint_Action());
        drawn.push_back({"printed page", pdfPage(printed)});

        const QString emf = dir.filePath("plot.emf");
        fake->answerSaveFile(emf);
        EXPECT_TRUE(w->_SavePlotPICT_Action());
        drawn.push_back({"EMF", emfPicture(emf)});

        const QString pdf = dir.filePath("plot.pdf");
        fake->answerSaveFile(pdf);
        w->DoSavePlotAsPDF();
        drawn.push_back({"PDF", pdfPage(pdf)});
        EXPECT_TRUE(fake->messages.empty());
        return drawn;
    }

    QTemporaryDir dir;
    ScopedFakeServices fake;
};

// Two squares, then one square followed by empty lines, as an editor that ends the file with
// blank lines writes it. The earlier import leaves its second square in the undeformed outlines'
// second row, which the new file's empty outline takes over, and the row's cell 0 lies at the
// canvas's corner: an outline drawn through them would show as a stray line.
TEST_F(EmptyOutlineTest, DrawsNothingOnAnyBackEnd) {
    Window1* w = Window1::instance();
    for (QAction* item : {w->PlotFossil(), w->PlotShowOriginalObjects()})
        item->setChecked(true);
    const QByteArray square = "0,0\n40,0\n40,40\n0,40\n";
    const QByteArray farSquare = "300,200\n340,200\n340,240\n300,240\n";

    const auto drawAfter = [&](const QByteArray& second, std::int64_t fossils) {
        importOutlines(square + "\n" + farSquare);
        importOutlines(second);
        EXPECT_EQ(nFossil, fossils);
        pureShearStep(1.5, 1 / 1.5); // so the undeformed outlines are drawn beneath
        return drawnEveryWay();
    };
    const std::vector<Drawn> without = drawAfter(square, 1);
    const std::vector<Drawn> with = drawAfter(square + "\n\n\n", 3);

    ASSERT_EQ(with.size(), without.size());
    for (std::size_t i = 0; i < with.size(); ++i) {
        SCOPED_TRACE(with[i].road);
        ASSERT_FALSE(with[i].image.isNull());
        ASSERT_EQ(with[i].image.size(), without[i].image.size());
        EXPECT_EQ(maxDifference(with[i].image, without[i].image), 0);
    }
}

} // namespace
