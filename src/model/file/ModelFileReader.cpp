#include "model/ModelView.h"
#include "model/file/ModelFileLayout.h"
#include "platform/core/RegularFile.h"

#include <QFile>
#include <QStringDecoder>

namespace model_file {

namespace {

// The whole file, the log included, is checked before anything changes, so a damaged or foreign
// file leaves the model, the window, the log and the check marks as they were.
bool read(Reader& reader) {
    Image image = Image::fromModel();
    if (!modelFileLayout(reader, image))
        return false;
    // A byte-order mark that starts the log is a character the user put there, not a mark of the
    // file's encoding: it is kept, as the writer wrote it.
    const QString log =
        QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)(image.log);
    if (log.size() > kLogCapacity)
        return false;
    image.log = QByteArray(); // the text is all the window takes

    ModelView& view = modelView();
    view.modelReplacing();
    image.toModel();
    // The line selector, the step table and the plot follow the new model before anything else
    // the window takes, so they agree with it even when a later step fails.
    view.linesChanged();
    view.modelChanged();
    // The stored sizes are 32-bit numbers, so they fit an int.
    view.setCanvasSize(
        QSize(static_cast<int>(image.canvasWidth), static_cast<int>(image.canvasHeight)));
    for (std::size_t i = 0; i < image.marks.size(); ++i)
        view.setMark(QString::fromLatin1(kStoredMarks[i]), image.marks[i]);
    if (!log.isEmpty())
        view.appendLog(log); // the earlier log stays
    return true;
}

} // namespace

bool fromBytes(QByteArrayView bytes) {
    Reader reader(bytes);
    return read(reader);
}

bool fromFile(QIODevice& file) {
    Reader reader(file);
    return read(reader);
}

} // namespace model_file

namespace Module_Globals {

bool OpenBinaryStream(const QString& path) {
    QFile file(path);
    if (!openRegularFile(file) || !model_file::fromFile(file)) {
        modelView().showMessage(QStringLiteral("File is not a Quorvalin 3 binary file."));
        return false;
    }
    return true;
}

} // namespace Module_Globals
