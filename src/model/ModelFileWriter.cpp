/*
 * Turns the model into model-file bytes. toBytes starts from the model's Image and adds what only
 * the window holds: the canvas size, the stored check marks and the log. WriteBinaryStream hands
 * those bytes to saveReplacing, which reports any problem through the view's message box.
 */
#include "model/ModelFileLayout.h"
#include "model/ModelView.h"
#include "platform/SaveFile.h"

namespace ModelFile {

QByteArray toBytes() {
    Image image = Image::fromModel();
    const ModelView& view = modelView();
    image.canvasWidth = view.canvasSize().width();
    image.canvasHeight = view.canvasSize().height();
    for (std::size_t i = 0; i < image.marks.size(); ++i)
        image.marks[i] = view.mark(QString::fromLatin1(kStoredMarks[i]));
    image.log = view.log().toUtf8();

    // The reader runs this same modelFileLayout with a Reader, so reading and writing go through
    // one layout.
    Writer writer;
    modelFileLayout(writer, image);
    return writer.out.bytes();
}

} // namespace ModelFile

namespace Module_Globals {

bool WriteBinaryStream(const QString& path) {
    return saveReplacing(path, ModelFile::toBytes(),
                         [](const QString& text) { modelView().showMessage(text); });
}

} // namespace Module_Globals
