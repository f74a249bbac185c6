// Turns the manual's Markdown into the PDF that Help opens: make_manual manual.md manual.pdf
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char* argv[]) {
    // Laying out text needs fonts but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // QGuiApplication takes argc by reference and removes the options it recognises, so checking
    // the count afterwards ignores Qt options such as -platform.
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_manual manual.md manual.pdf\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_manual: cannot read %s\n", argv[1]);
        return 1;
    }

    QTextDocument document;
    // The default font must be set before the Markdown is parsed, so that headings and body text
    // take their sizes from it.
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    document.setMarkdown(QString::fromUtf8(source.readAll()));

    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setTitle(QStringLiteral("Quorvalin 3 Manual"));
    pdf.setCreator(QStringLiteral("Quorvalin make_manual"));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    // print lays the text out into pages of the writer's A4 layout; it reports no failure, so the
    // exit code is always 0 here.
    document.print(&pdf);
    return 0;
}
