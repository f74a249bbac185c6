// Any bytes read as a model file, both whole from memory and from a file a piece at a time, as
// File > Open reads it: the two roads accept or refuse alike and read the same model; the reader
// either refuses the bytes and changes nothing, or the model it reads can be stepped, fitted,
// saved, opened again and reverted without a fault.
#include "ModelFuzzSupport.h"

#include "support/ModelSnapshot.h"

#include <QBuffer>

namespace {

// The model with what the file gives the window: plot size, check marks and log.
QByteArray modelAndView() { return modelSnapshot() + model_file::toBytes(); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    fuzz::freshModel();
    static const QByteArray fresh = modelAndView();

    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    const bool readFromFile = model_file::fromFile(file);
    const QByteArray fromFile = modelAndView();

    fuzz::freshModel();
    const bool read = model_file::fromBytes(bytes);
    if (read != readFromFile || modelAndView() != fromFile)
        std::abort();
    if (read)
        fuzz::useModel();
    else if (fromFile != fresh)
        std::abort();
    return 0;
}
