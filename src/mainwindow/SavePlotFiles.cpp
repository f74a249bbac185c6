#include "app/FileTypes1.h"
#include "export/svg/svg_Module.h"
#include "mainwindow/Window1.h"
#include "pdf/pdfFile.h"
#include "platform/widgets/CanvasWidget.h"
#include "platform/widgets/SaveChosenFile.h"
#include "platform/widgets/Services.h"

#include <QTabWidget>

// Writes the plot as a one-page PDF document the size of the plot canvas.
void Window1::DoSavePlotAsPDF() {
    const float width = float(Canvas1()->width());
    const float height = float(Canvas1()->height());
    pdfFile pdf(width, height);
    pdf.textFont = QStringLiteral("Helvetica");
    pdf.textSize = 12;
    pdf.foreColor = 0xFFFFFF;
    pdf.fillRect(0, 0, width, height);
    pdf.foreColor = 0x000000;
    pdf.drawObject(*GetMyPlot(), 0, 0);

    const FileType& type = *FileTypes1::Pdf();
    const QString path = services().chooseSaveFile(type.filter(), type.saveExtension(),
                                                   QStringLiteral("Quorvalin Plot.pdf"));
    if (path.isEmpty())
        return;
    saveChosenFile(path, pdf.data());
}

// File > Save Plot > SVG. Handled also when the dialog was cancelled; false when the command was
// refused or the file could not be written.
bool Window1::_SavePlotSVG_Action() {
    using Kind = svg_Module::ShownPage::Kind;
    svg_Module::ShownPage page;
    page.marks = plotMarks();
    switch (TabPanel1()->currentIndex()) {
    case kPlotTab:
        page.kind = Kind::Plot;
        page.canvas = Canvas1()->size();
        break;
    case kMohrsCircleTab:
        page.kind = Kind::MohrsCircle;
        page.canvas = MohrCanvas()->size();
        break;
    default:
        break;
    }
    return svg_Module::SaveSVG(page, MohrCenter);
}
