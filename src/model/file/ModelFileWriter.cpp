#include "model/ModelView.h"
#include "model/file/ModelFileLayout.h"
#include "platform/core/SaveFile.h"

#include <QScopeGuard>

namespace model_file {

QByteArray toBytes() {
    // The model lends its properties to the image while they are written, so a large model is
    // never held twice; it gets them back however the writing ends.
    Image image;
    image.tradeWithModel();
    const auto giveBack = qScopeGuard([&] { image.tradeWithModel(); });
    const ModelView& view = modelView();
    image.canvasWidth = view.canvasSize().width();
    image.canvasHeight = view.canvasSize().height();
    for (std::size_t i = 0; i < image.marks.size(); ++i)
        image.marks[i] = view.mark(QString::fromLatin1(kStoredMarks[i]));
    image.log = view.log().toUtf8();

    Writer writer;
    modelFileLayout(writer, image);
    return writer.out.bytes();
}

} // namespace model_file

namespace Module_Globals {

bool WriteBinaryStream(const QString& path) {
    return saveReplacing(path, model_file::toBytes(),
                         [](const QString& text) { modelView().showMessage(text); });
}

} // namespace Module_Globals
