#include "app/FileTypes1.h"
#include "export/svg/SvgDocuments.h"
#include "export/svg/svg_Module.h"
#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"
#include "platform/CanvasWidget.h"
#include "platform/Services.h"

#include <QSaveFile>
#include <QTabWidget>
#include <QTextStream>

namespace svg_Module {

namespace {

// The same test the Mohr canvas makes before it draws a diagram.
bool anyObject() {
    using namespace Module_Globals;
    return circle || box || lines || triangle || FossilEntered;
}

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
    if (tab == Window1::kMohrsCircleTab && !anyObject()) {
        services().showMessage(QStringLiteral("You need to enter some objects first!"));
        return false;
    }

    const QString path = services().chooseSaveFile(FileTypes1::ImageSvg()->filter(), QString());
    if (path.isEmpty())
        return true;

    // Written aside and renamed over the old file only when complete, so a failure keeps it.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QTextStream stream(&file);
        {
            StreamInUse inUse(stream);
            if (tab == Window1::kPlotTab) {
                Array1<double> points(400);
                writePlotDocument(points, window->Canvas1()->width(), window->Canvas1()->height());
            } else {
                writeMohrDocument(window->MohrCanvas()->width(), window->MohrCanvas()->height());
            }
            stream << "</svg>" << '\n';
        }
        stream.flush();
        written = stream.status() == QTextStream::Ok && file.commit();
    }
    if (!written)
        services().showMessage(QStringLiteral(
            "The file is already in use or you do not have permission to write to that directory"));
    return written;
}

} // namespace svg_Module
