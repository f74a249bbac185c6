#include "app/FileTypes1.h"
#include "export/svg/svg_Module.h"
#include "mainwindow/Window1.h"
#include "pdf/pdfFile.h"
#include "platform/core/SaveFile.h"
#include "platform/widgets/CanvasWidget.h"
#include "platform/widgets/Services.h"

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

    const QString path = services().chooseSaveFile(FileTypes1::Pdf()->filter(),
                                                   QStringLiteral("Quorvalin Plot.pdf"));
    if (path.isEmpty())
        return;
    saveReplacing(path, pdf.data(), [](const QString& text) { services().showMessage(text); });
}

// File > Save Plot > SVG. Handled also when the dialog was cancelled; false when the command was
// refused or the file could not be written.
bool Window1::_SavePlotSVG_Action() { return svg_Module::SaveSVG(); }
