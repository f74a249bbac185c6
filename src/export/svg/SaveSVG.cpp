#include "app/FileTypes1.h"
#include "export/svg/SvgDocuments.h"
#include "export/svg/svg_Module.h"
#include "model/Module_Globals.h"
#include "platform/widgets/SaveChosenFile.h"
#include "platform/widgets/Services.h"

#include <QIODevice>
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

bool SaveSVG(const ShownPage& page, Array1<double>& mohrCenter) {
    using Kind = ShownPage::Kind;
    // A file holding nothing but a closing tag would be no readable document.
    if (page.kind == Kind::Other) {
        services().showMessage(
            QStringLiteral("Show the Plot or Mohrs Circle tab to save it as SVG."));
        return false;
    }
    // Without an object there is no strain to draw a diagram of.
    if (page.kind == Kind::MohrsCircle && !Module_Globals::anyObject()) {
        services().showMessage(QStringLiteral("You need to enter some objects first!"));
        return false;
    }

    const FileType& type = *FileTypes1::ImageSvg();
    const QString path = services().chooseSaveFile(type.filter(), type.saveExtension(), QString());
    if (path.isEmpty())
        return true;

    QByteArray document;
    {
        QTextStream stream(&document, QIODevice::WriteOnly);
        StreamInUse inUse(stream);
        if (page.kind == Kind::Plot) {
            Array1<double> points(400);
            writePlotDocument(points, page.marks, page.canvas.width(), page.canvas.height());
        } else {
            const MohrGeometry g =
                writeMohrDocument(page.marks, page.canvas.width(), page.canvas.height());
            mohrCenter(1) = g.centerX;
            mohrCenter(2) = g.centerY;
        }
        stream << "</svg>" << '\n';
    }
    return saveChosenFile(path, document);
}

} // namespace svg_Module
