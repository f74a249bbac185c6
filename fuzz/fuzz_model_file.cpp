// Any bytes read as a model file, whole from memory and from a file a piece at a time, as
// File > Open reads it: both roads accept or refuse alike and read the same model; a refused
// input changes nothing, and the model read can be stepped, fitted, saved, opened again and
// reverted without a fault.
#include "ModelFuzzSupport.h"

#include "support/ModelSnapshot.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    fuzz::freshModel();
    static const QByteArray fresh = modelSnapshot();

    const bool read = model_file::fromBytes(bytes);
    // The model with what the file gives the window: plot size, check marks and log.
    const QByteArray model = model_file::toBytes();

    fuzz::freshModel();
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    if (model_file::fromFile(file) != read || model_file::toBytes() != model)
        std::abort();
    if (read)
        fuzz::useModel();
    else if (modelSnapshot() != fresh)
        std::abort();
    return 0;
}
