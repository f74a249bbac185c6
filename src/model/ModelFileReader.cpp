#include "model/ModelFileLayout.h"
#include "model/ModelView.h"

#include <QFile>

namespace model_file {

// The whole file is checked before anything changes, so a damaged or foreign file leaves the
// model, the window, the log and the check marks as they were.
bool fromBytes(QByteArrayView bytes) {
    Image image = Image::fromModel();
    Reader reader(bytes);
    if (!modelFileLayout(reader, image))
        return false;

    modelView().modelReplacing();
    image.toModel();
    ModelView& view = modelView();
    // The stored sizes are 32-bit numbers, so they fit an int.
    view.setCanvasSize(
        QSize(static_cast<int>(image.canvasWidth), static_cast<int>(image.canvasHeight)));
    for (std::size_t i = 0; i < image.marks.size(); ++i)
        view.setMark(QString::fromLatin1(kStoredMarks[i]), image.marks[i]);
    if (!image.log.isEmpty())
        view.appendLog(QString::fromUtf8(image.log)); // the earlier log stays
    view.linesChanged();
    view.modelChanged();
    return true;
}

} // namespace model_file

namespace Module_Globals {

bool OpenBinaryStream(const QString& path) {
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || !model_file::fromBytes(bytes)) {
        modelView().showMessage(QStringLiteral("File is not a Quorvalin 3 binary file."));
        return false;
    }
    return true;
}

} // namespace Module_Globals
