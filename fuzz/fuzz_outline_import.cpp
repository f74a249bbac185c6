// Any bytes read as a text file of fossil outlines: refused, or stored and fitted to the plot,
// then stepped, fitted, saved, opened again and reverted without a fault. The model the import
// makes saves to a file that opens again to the same bytes, so it holds only finite numbers:
// the reader refuses any other.
#include "ModelFuzzSupport.h"

#include "model/outline/OutlineImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::freshModel();
    auto read = outline_import::parse(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    auto* outlines = std::get_if<outline_import::Outlines>(&read);
    if (!outlines)
        return 0;
    outline_import::store(std::move(*outlines));
    Module_Globals::Rescalefossil();
    fuzz::useModel();
    return 0;
}
