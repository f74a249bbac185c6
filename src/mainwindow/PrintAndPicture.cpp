#include "mainwindow/PrintAndPicture.h"

#include "app/FileTypes1.h"
#include "mainwindow/StepLogText.h"
#include "mainwindow/Window1.h"
#include "platform/scene/EmfWriter.h"
#include "platform/scene/SceneRenderer.h"
#include "platform/text/LogTabStops.h"
#include "platform/text/LongLines.h"
#include "platform/widgets/CanvasWidget.h"
#include "platform/widgets/SaveChosenFile.h"
#include "platform/widgets/Services.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinter>
#include <QProgressDialog>
#include <QStringTokenizer>
#include <QTextLayout>
#include <cmath>

namespace {

// The printed width of the plot's extent, and where the log stands, in points.
constexpr double kPlotWidth = 544;
constexpr double kLogLeft = 10;
constexpr double kLogGap = 50;
constexpr double kLogFontSize = 9;

double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

// Where the plot lands on the page: drawn by a painter whose transform makes points device pixels,
// scaled and moved by the placement. The placement is the walk's own, so what reaches the
// printer is in points, numbers its PDF engine can write whatever the plot's scale.
struct PlotOnPage {
    QTransform points;
    scene::Placement at;
    void draw(QPainter& painter, const scene::Shape& plot) const {
        painter.setTransform(points);
        drawScene(painter, plot, at.x0, at.y0, at.scale);
        painter.resetTransform();
    }
};

// How far below the page's top the plot marks the page, in device pixels; 0 when it marks
// nothing. The scene is drawn once more into a picture, which keeps the bounds of what it holds.
// While it records, the picture takes the page's size, so that it is handed only what a page can
// hold.
double lowestPrintedPoint(const scene::Shape& plot, const PlotOnPage& onPage, const QRectF& page) {
    QPicture picture;
    picture.setBoundingRect(QRectF(QPointF(), page.size()).toAlignedRect());
    QPainter recorder(&picture);
    onPage.draw(recorder, plot);
    picture.setBoundingRect(QRect()); // before it ends, which keeps the bounds it has then
    recorder.end();
    const QRect bounds = picture.boundingRect();
    return bounds.isValid() ? std::max(bounds.bottom() + 1, 0) : 0;
}

// QTextLayout takes tab stops in pixels of the screen and scales them by the device's resolution
// over the screen's. How many of those units make one point on the device.
double tabUnitsPerPoint(const QFont& font, QPaintDevice* device, double devicePixelsPerPoint) {
    constexpr double probe = 100;
    QTextOption option;
    option.setTabStopDistance(probe);
    QTextLayout layout(QStringLiteral("\t"), font, device);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const double devicePixelsPerUnit = line.cursorToX(1) / probe;
    return devicePixelsPerUnit > 0 ? devicePixelsPerPoint / devicePixelsPerUnit : 1;
}

// The file a print to a file is first offered: the model's name as a PDF file.
QString pdfNameOfModel(const QString& title) {
    const QString model = u'.' + FileTypes1::QuorvalinBinary()->saveExtension();
    const QString name =
        title.endsWith(model, Qt::CaseInsensitive) ? title.chopped(model.size()) : title;
    return name + u'.' + FileTypes1::Pdf()->saveExtension();
}

} // namespace

bool printPlotAndLog(QPagedPaintDevice& printer, const scene::Shape& plot, const PlotExtent& extent,
                     const QString& log, const std::function<bool(qsizetype printed)>& goOn) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Device pixels per point; the printable area starts at the painter's origin.
    const double k = printer.logicalDpiX() / 72.0;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.logicalDpiX());

    // On a printable area narrower than the plot, the plot's points shrink to fit its width.
    const double plotPoint = std::min(k, page.width() / kPlotWidth);

    // Scaled about the canvas's origin; the extent's left edge comes to the page's left edge
    // and the canvas's top to the page's top, so nothing above the extent is lost.
    const double fit = kPlotWidth / (extent.xMax - extent.xMin);
    const double scale = std::isfinite(fit) && fit > 0 ? fit : 1;
    const PlotOnPage onPage{QTransform::fromScale(plotPoint, plotPoint),
                            {-finiteOr(extent.xMin, 0) * scale, 0, scale}};
    onPage.draw(painter, plot);

    if (!log.isEmpty()) {
        QFont font(QStringLiteral("Helvetica"));
        font.setPointSizeF(kLogFontSize);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // The screen's stops, in points.
        const double unitsPerPoint = tabUnitsPerPoint(font, &printer, k);
        applyLogTabStops(option, unitsPerPoint);
        const QFontMetricsF metrics(font, &printer);
        const double left = kLogLeft * k;
        const double lineWidth = std::max(page.width() - 2 * left, 1.0);

        // A plot reaching the page's foot sends the log to the next page.
        double y = lowestPrintedPoint(plot, onPage, page) + kLogGap * k;
        painter.setPen(Qt::black);
        qsizetype printed = 0;
        for (const QStringView paragraph : QStringTokenizer(log, u'\n')) {
            // A very long line is printed piece by piece, as the screen shows it.
            QList<qsizetype> pieceEnds = longLineCuts(paragraph);
            pieceEnds.append(paragraph.size());
            qsizetype from = 0;
            for (const qsizetype end : pieceEnds) {
                QTextLayout layout(paragraph.sliced(from, end - from).toString(), font, &printer);
                // A Start of Run list gets stops of its own from where its label ends, as on the
                // screen, so its entries lie evenly.
                QTextOption pieceOption = option;
                if (const qsizetype first = startOfRunListEntry(layout.text()); first >= 0) {
                    const double labelPoints =
                        metrics.horizontalAdvance(layout.text().left(first)) / k;
                    pieceOption.setTabs(listTabStops(labelPoints * unitsPerPoint, unitsPerPoint));
                }
                layout.setTextOption(pieceOption);
                layout.beginLayout();
                for (QTextLine line = layout.createLine(); line.isValid();
                     line = layout.createLine())
                    line.setLineWidth(lineWidth);
                layout.endLayout();
                for (int i = 0; i < layout.lineCount(); ++i) {
                    const QTextLine line = layout.lineAt(i);
                    if (y + line.height() > page.height() && y > 0) {
                        if (goOn && !goOn(printed + from + line.textStart()))
                            return painter.end();
                        printer.newPage();
                        y = 0;
                    }
                    line.draw(&painter, QPointF(left, y) - line.position());
                    y += line.height();
                }
                from = end;
            }
            printed += paragraph.size() + 1;
        }
    }
    return painter.end();
}

bool Window1::_FilePrint_Action() {
    PlotExtent extent;
    GetMinMax(extent.xMin, extent.yMin, extent.xMax, extent.yMax);
    QPrinter printer(QPrinter::HighResolution);
    if (!services().choosePrinter(printer, pdfNameOfModel(windowTitle())))
        return true;
    // A printer grays the page itself when gray is chosen, but the PDF writer that a print to a
    // file goes through has no such setting: the plot is grayed before it is drawn, and the log
    // is black already.
    const scene::ShapePtr plot =
        printer.colorMode() == QPrinter::GrayScale ? scene::grayed(*GetMyPlot()) : GetMyPlot();
    const QString log = TextArea1()->logText();
    // A long log takes many pages: a window says how far printing has come, and Cancel stops it
    // (a printer's job is aborted, a file is not written). The window is gone before any message
    // of the print shows, so it never stands over one.
    enum class Outcome { NotStarted, Cancelled, Printed };
    const auto print = [&](QPagedPaintDevice& device) {
        QProgressDialog progress(QStringLiteral("Printing the Info log…"), QStringLiteral("Cancel"),
                                 0, static_cast<int>(log.size()), this);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(printProgressDelay);
        progress.setValue(0); // its clock starts here
        const auto goOn = [&](qsizetype printed) {
            progress.setValue(static_cast<int>(printed));
            if (progress.wasCanceled() && printer.printerState() == QPrinter::Active)
                printer.abort();
            return !progress.wasCanceled();
        };
        const bool ended = printPlotAndLog(device, *plot, extent, log, goOn);
        if (progress.wasCanceled())
            return Outcome::Cancelled;
        return ended ? Outcome::Printed : Outcome::NotStarted;
    };
    Outcome outcome = Outcome::NotStarted;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // Printing to a file is a save like any other: the document is made in memory and takes
        // the old file's place only once every byte of it is written.
        QBuffer document;
        document.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&document);
        pdf.setPageLayout(printer.pageLayout());
        pdf.setResolution(printer.resolution());
        pdf.setPdfVersion(printer.pdfVersion());
        pdf.setTitle(printer.docName());
        pdf.setCreator(printer.creator());
        outcome = print(pdf);
        if (outcome == Outcome::Printed)
            saveChosenFile(printer.outputFileName(), document.data());
    } else {
        outcome = print(printer);
    }
    if (outcome == Outcome::NotStarted)
        services().showMessage(QStringLiteral("The printer could not be started."));
    return true;
}

bool Window1::_SavePlotPICT_Action() {
    const QByteArray picture = writeEmf(*GetMyPlot(), Canvas1()->width(), Canvas1()->height());
    const QString path =
        services().chooseSaveFile(QString(), QStringLiteral("emf"), QStringLiteral("Untitled.emf"));
    if (path.isEmpty())
        return false;
    return saveChosenFile(path, picture);
}
