// Any bytes imported as a text file of fossil outlines, saved through File > Save Model and opened
// again through File > Open. A refused import leaves the model as it was; a model the import
// makes holds only finite numbers, and the file it is saved to opens again to the same model.
#include "FuzzSupport.h"
#include "model/ModelFileLayout.h"

#include <cmath>

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

// The writer's walk over every field a model file holds, stopping the run at the first number
// that is not finite.
struct FiniteWriter : ModelFile::Writer {
    void number(double& d) {
        require(std::isfinite(d));
        Writer::number(d);
    }
    void point(Vertex& v) {
        number(v.x);
        number(v.y);
    }
    void weight(float& w) {
        require(std::isfinite(w));
        Writer::weight(w);
    }
};

// The model's stored fields as the writer lays them out, kept in memory; every number finite.
QByteArray finiteModelBytes() {
    ModelFile::Image image = ModelFile::Image::fromModel();
    FiniteWriter writer;
    ModelFile::modelFileLayout(writer, image);
    return writer.out.bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::freshModel();
    fuzz::writeInput(data, size);
    fuzz::FileServices& files = *fuzz::files;
    const QString input = files.openPath;
    const QByteArray fresh = finiteModelBytes();
    if (!App::instance()._FileImportTextFile_Action()) {
        require(finiteModelBytes() == fresh);
        return 0;
    }
    const QByteArray imported = finiteModelBytes();
    require(App::instance()._FileSaveModel_Action());

    fuzz::freshModel();
    files.openPath = files.savePath;
    const bool opened = App::instance()._FileOpen_Action();
    files.openPath = input;
    require(opened);
    require(finiteModelBytes() == imported);
    return 0;
}
