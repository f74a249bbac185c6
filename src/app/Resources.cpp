#include "app/Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <array>
#include <cstdint>

namespace {

// The cursor as a classic 68-byte cursor record: 16 image rows, 16 mask rows (big-endian
// 16-bit words, most significant bit leftmost), then the hot spot's row and column.
constexpr std::array<std::uint8_t, 68> kTargetCursorRecord = {
    // image
    0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x03, 0x80, 0x04, 0x40, 0x08, 0x20, 0xF8, 0x3E,
    0x08, 0x20, 0x04, 0x40, 0x03, 0x80, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00,
    // mask
    0x03, 0x80, 0x03, 0x80, 0x03, 0x80, 0x03, 0x80, 0x07, 0xC0, 0x0C, 0x60, 0xF8, 0x3E, 0xF8, 0x3E,
    0xF8, 0x3E, 0x0C, 0x60, 0x07, 0xC0, 0x03, 0x80, 0x03, 0x80, 0x03, 0x80, 0x03, 0x80, 0x00, 0x00,
    // hot spot: row, column
    0x00, 0x07, 0x00, 0x07};

int word(int offset) { return kTargetCursorRecord[offset] << 8 | kTargetCursorRecord[offset + 1]; }

QPixmap& cachedLogo() {
    static QPixmap logo;
    return logo;
}

} // namespace

QImage targetCursorPicture() {
    QImage picture(16, 16, QImage::Format_ARGB32);
    for (int row = 0; row < 16; ++row) {
        const int image = word(2 * row);
        const int mask = word(32 + 2 * row);
        for (int column = 0; column < 16; ++column) {
            const int bit = 0x8000 >> column;
            QRgb pixel = qRgba(0, 0, 0, 0);
            if (mask & bit)
                pixel = (image & bit) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            picture.setPixel(column, row, pixel);
        }
    }
    return picture;
}

QCursor TargetCursor() {
    static const QCursor cursor(QPixmap::fromImage(targetCursorPicture()), word(66), word(64));
    return cursor;
}

QString programFilesFolder() {
    // The way from bin to the installed files is set by the install rules; being relative, it
    // holds for whichever prefix the program was installed to.
    const QDir program(QCoreApplication::applicationDirPath());
    const QString installed =
        QDir::cleanPath(program.filePath(QStringLiteral(QUORVALIN_FILES_FROM_BIN)));
    return QFileInfo(installed).isDir() ? installed : program.absolutePath();
}

QString resourceFolder() {
    return QDir(programFilesFolder()).filePath(QStringLiteral("resources"));
}

QPixmap QuorvalinLogo() {
    if (cachedLogo().isNull())
        cachedLogo().load(QDir(resourceFolder()).filePath(QStringLiteral("QuorvalinLogo.png")));
    return cachedLogo();
}
