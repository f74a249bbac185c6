// Any bytes read as a model file: the reader either refuses them and changes nothing, or the
// model it reads can be stepped, fitted, saved, opened again and reverted without a fault.
#include "ModelFuzzSupport.h"

#include "support/ModelSnapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::freshModel();
    static const QByteArray fresh = modelSnapshot();
    if (model_file::fromBytes(QByteArrayView(data, static_cast<qsizetype>(size))))
        fuzz::useModel();
    else if (modelSnapshot() != fresh)
        std::abort();
    return 0;
}
