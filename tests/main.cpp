#include <QApplication>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

// The offscreen platform's screen is 800 × 600 unless told otherwise, smaller than the main
// window's layout; tests run on a desktop-sized screen, or on the one QUORVALIN_TEST_SCREEN
// gives as WIDTHxHEIGHT (with QT_SCALE_FACTOR for a scaled desktop). Windows get frames.
void describeScreen(QTemporaryFile& config) {
    QByteArray size = qgetenv("QUORVALIN_TEST_SCREEN");
    if (size.isEmpty())
        size = "1920x1200";
    const QList<QByteArray> wh = size.split('x');
    config.open();
    config.write(R"({"windowFrameMargins": true, "screens": [{"name": "test", "x": 0, "y": 0, )"
                 R"("width": )" +
                 wh.value(0) + R"(, "height": )" + wh.value(1) + R"(, "logicalDpi": 96}]})");
    config.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
}

} // namespace

int main(int argc, char** argv) {
    // Tests never need a display, also when ctest lists them just before it runs them.
    QTemporaryFile config;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        describeScreen(config);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
