#include "app/App.h"

#include "app/MenuBar1.h"
#include "dialogs/objects/Window_WaitingForDrag.h"
#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"
#include "platform/widgets/CanvasWidget.h"

#include <QAction>
#include <QFile>

#ifdef Q_OS_LINUX
#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#endif

using namespace Module_Globals;

namespace {

void setStyle(Style& style, float weight, Color fill, double fillOpacity, Color line,
              double lineOpacity) {
    style.lineWeight = weight;
    style.fillColor = fill;
    style.fillOpacity = fillOpacity;
    style.lineColor = line;
    style.lineOpacity = lineOpacity;
}

void setLine(Style& style, float weight, Color line, double lineOpacity) {
    style.lineWeight = weight;
    style.lineColor = line;
    style.lineOpacity = lineOpacity;
}

void setStrainColor(Style& style, Color line) {
    style.lineColor = line;
    style.lineDash = 0;
}

#ifdef Q_OS_LINUX
// Whether Qt can name the file: it takes file names for UTF-8, and what it cannot decode it
// replaces, which encodes back as other bytes.
bool qtNames(const QByteArray& name) { return QFile::encodeName(QFile::decodeName(name)) == name; }

// A file name as the user reads it: in UTF-8 where it is that, else in Latin-1, in which such
// names were mostly written.
QString readableName(const QByteArray& name) {
    return qtNames(name) ? QFile::decodeName(name) : QString::fromLatin1(name);
}

// The name from the folder the program was started in, in the system's bytes: that folder's own
// name may be one Qt cannot decode.
QByteArray absoluteName(const QByteArray& name) {
    std::error_code failed;
    const std::filesystem::path path = std::filesystem::absolute(name.toStdString(), failed);
    return failed ? name : QByteArray::fromStdString(path.native());
}
#endif

} // namespace

// The model starts empty, with the default styles and options.
void App::Event_Open() {
    // Creating the prompt only to close it would flash it on screen; closing any open one is
    // the same end state.
    if (Window_WaitingForDrag* prompt = Window_WaitingForDrag::existing())
        prompt->close();

    nlines = 0;
    ex = 0.0;
    ey = 0.0;
    gam = 0.0;
    box = false;
    circle = false;
    lines = false;
    triangle = false;
    pureShear = false;
    TriBisectors = true;
    nFrames = 100;
    nstep = 0;
    ShowUndeformed = true;
    UnDeformedOpacity = 20.0;
    noColorByStrain = false;

    WindowsPlotTab()->setChecked(true);

    FossilEntered = false;
    undeformedGray = true;

    const CanvasWidget* canvas = Window1::instance()->Canvas1();
    BoxCoords(0).x = canvas->width() * 0.5;
    BoxCoords(0).y = canvas->height() * 0.5;

    setStyle(boxStyle, 1.0f, 0xB3B3B3, 50, 0x000000, 100);
    setStyle(fossilStyle, 1.0f, 0x800000, 50, 0x000000, 100);
    setStyle(circleStyle, 1.0f, 0xB3B3B3, 50, 0x000000, 100);
    setStyle(triStyle, 1.0f, 0xB3B3B3, 50, 0x000000, 100);
    for (int i = 0; i <= 4; ++i)
        setLine(lineStyle(i), 1.0f, 0x000000, 100);
    setLine(PaxesStyle, 3.0f, 0x8000FF, 30);
    setLine(LNFEstyle, 3.0f, 0x4C4C4C, 30);
    setStrainColor(shortStyle, 0x0000FF);
    setStrainColor(lengStyle, 0x00FF00);
    setStrainColor(longStyle, 0xFF0000);
}

void App::openStartingFile(const QByteArray& name) {
#ifdef Q_OS_LINUX
    // A name Qt cannot decode still reaches its file through a descriptor opened by the name's
    // own bytes, whose path under /proc Qt can read. The descriptor only points at the file
    // without opening it for reading, so a named pipe cannot hold up the start; the open road
    // then checks and reads the file as for any other name. The path under /proc is only read:
    // the window shows the file's name, and the dialogs start in its folder where Qt can name
    // that.
    const QByteArray path = absoluteName(name);
    if (!qtNames(path)) {
        const int file = ::open(path.constData(), O_PATH | O_CLOEXEC);
        if (file >= 0) {
            // A name left relative (the current folder is gone) has no folder to start in.
            const qsizetype slash = path.lastIndexOf('/');
            const QByteArray folder = slash == 0 ? "/" : path.first(std::max<qsizetype>(slash, 0));
            Event_OpenDocument(HandedFile(QStringLiteral("/proc/self/fd/%1").arg(file),
                                          readableName(path.sliced(slash + 1)),
                                          qtNames(folder) ? QFile::decodeName(folder) : QString()));
            ::close(file);
            return;
        }
    }
#endif
    Event_OpenDocument(HandedFile(QFile::decodeName(name)));
}
