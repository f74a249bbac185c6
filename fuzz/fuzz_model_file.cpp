// Any bytes opened as a model file through File > Open: the reader either refuses them and leaves
// everything as it was, or the model it reads can be drawn and exported without a crash.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::freshModel();
    fuzz::writeInput(data, size);
    if (App::instance()._FileOpen_Action())
        fuzz::useModel();
    return 0;
}
