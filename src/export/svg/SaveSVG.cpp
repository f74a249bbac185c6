#include "app/FileTypes1.h"
#include "export/svg/SvgDocuments.h"
#include "export/svg/svg_Module.h"
#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"
#include "platform/core/SaveFile.h"
#include "platform/widgets/CanvasWidget.h"
#include "platform/widgets/Services.h"

#include <QIODevice>
#include <QTabWidget>
#include <QTextStream>

namespace svg_Module {

namespace {

// Points the writers at one export's stream, and away from it however the export ends.
class StreamInUse {
public:
    explicit StreamInUse(QTextStream& stream) { t = &stream; }
    ~StreamInUse() { t = nullptr; }
    StreamInUse(const StreamInUse&) = delete;
    StreamInUse& operator=(const StreamInUse&) = delete;
};

} // namespace

bool SaveSVG() {
    Window1* window = Window1::instance();
    const int tab = window->TabPanel1()->currentIndex();
    // A file holding nothing but a closing tag would be no readable document.
    if (tab != Window1::kPlotTab && tab != Window1::kMohrsCircleTab) {
        services().showMessage(
            QStringLiteral("Show the Plot or Mohrs Circle tab to save it as SVG."));
        return false;
    }
    // Without an object there is no strain to draw a diagram of.
    if (tab == Window1::kMohrsCircleTab && !Module_Globals::anyObject()) {
        services().showMessage(QStringLiteral("You need to enter some objects first!"));
        return false;
    }

    const QString path = services().chooseSaveFile(FileTypes1::ImageSvg()->filter(), QString());
    if (path.isEmpty())
        return true;

    QByteArray document;
    {
        QTextStream stream(&document, QIODevice::WriteOnly);
        StreamInUse inUse(stream);
        if (tab == Window1::kPlotTab) {
            Array1<double> points(400);
            writePlotDocument(points, window->Canvas1()->width(), window->Canvas1()->height());
        } else {
            writeMohrDocument(window->MohrCanvas()->width(), window->MohrCanvas()->height());
        }
        stream << "</svg>" << '\n';
    }
    return saveReplacing(path, document, [](const QString& text) { services().showMessage(text); });
}

} // namespace svg_Module
