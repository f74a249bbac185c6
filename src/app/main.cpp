#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Untitled"));
    window.resize(1290, 747);
    window.show();
    return app.exec();
}
