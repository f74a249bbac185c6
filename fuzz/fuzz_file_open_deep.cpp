// Any bytes opened as a model file through File > Open: the reader either refuses them and leaves
// everything as it was, or the model it reads can be drawn, stepped and exported in the main
// window without a crash. Slower than fuzz_model_file, which runs the model alone, but it reaches
// the painting and the exports.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::freshModel();
    fuzz::writeInput(data, size);
    if (App::instance()._FileOpen_Action())
        fuzz::useModel();
    return 0;
}
