// Any bytes imported as a text file of fossil outlines through File > Import Text File: refused
// with a message, or fitted to the plot, drawn and exported without a crash.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::freshModel();
    fuzz::writeInput(data, size);
    if (App::instance()._FileImportTextFile_Action())
        fuzz::useModel();
    return 0;
}
