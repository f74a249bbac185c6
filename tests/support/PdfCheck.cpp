/*
 * checkFrame follows a PDF from its startxref offset to the cross-reference table and checks every
 * in-use entry and stream length; checkPdf then writes the bytes to a temporary folder for the
 * external readers. An ASSERT in checkFrame returns only from checkFrame, so checkPdf still runs
 * the tools after a frame failure.
 */
#include "support/PdfCheck.h"

#include "support/ExternalTool.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void checkFrame(const QByteArray& pdf) {
    ASSERT_TRUE(pdf.startsWith("%PDF-1.3\n%\xE2\xE3\xCF\xD3\n"));
    ASSERT_TRUE(pdf.endsWith("%%EOF\n\n"));
    // The pattern is anchored at the end, so only the final startxref counts; Latin-1 gives every
    // byte one character, so binary stream data cannot spoil the match.
    const QRegularExpression tail("startxref\\n(\\d+)\\n%%EOF\\n\\n$");
    const auto tailMatch = tail.match(QString::fromLatin1(pdf));
    ASSERT_TRUE(tailMatch.hasMatch());
    const qsizetype xref = tailMatch.captured(1).toLongLong();
    ASSERT_EQ(pdf.mid(xref, 7), QByteArray("xref\n0 "));
    // The subsection line is "0 N \n": for xref at 1000, the count's digits start at 1007 and run
    // to the blank.
    const qsizetype countEnd = pdf.indexOf(" \n", xref + 7);
    const int count = pdf.mid(xref + 7, countEnd - xref - 7).toInt();
    ASSERT_GT(count, 1);
    const qsizetype entries = countEnd + 2;
    ASSERT_EQ(pdf.mid(entries, 20), QByteArray("0000000000 65535 f \n"));
    for (int i = 1; i < count; ++i) {
        // Entries are 20 bytes each, so entry i starts at entries + 20 * i.
        const QByteArray entry = pdf.mid(entries + 20 * i, 20);
        ASSERT_TRUE(entry.endsWith(" 00000 n \n")) << entry.constData();
        const qsizetype offset = entry.left(10).toLongLong();
        const QByteArray head = QByteArray::number(i) + " 0 obj ";
        ASSERT_EQ(pdf.mid(offset, head.size()), head) << "object " << i;
        // A stream's /Length counts exactly the bytes up to the line end before "endstream".
        const qsizetype objectEnd = pdf.indexOf(" endobj\n", offset);
        const qsizetype streamKey = pdf.indexOf(" >> stream\n", offset);
        // Objects without a stream before their endobj have no length to check.
        if (streamKey < 0 || streamKey > objectEnd)
            continue;
        // The length is read from "/Length " up to " >> stream", so it must be the dictionary's
        // last key.
        const qsizetype lengthKey = pdf.lastIndexOf("/Length ", streamKey);
        const qsizetype length = pdf.mid(lengthKey + 8, streamKey - lengthKey - 8).toLongLong();
        // 11 is the size of " >> stream\n".
        const qsizetype data = streamKey + 11;
        EXPECT_EQ(pdf.mid(data + length, 11), QByteArray("\nendstream\n")) << "object " << i;
    }
    EXPECT_TRUE(pdf.contains("trailer\n<<\n/Size " + QByteArray::number(count) + "\n"));
    EXPECT_TRUE(pdf.contains("/Root 1 0 R\n"));
}

QByteArray run(const QString& program, const QStringList& arguments) {
    const ToolRun reader = runTool(program, arguments);
    // A complaint fails the test, but the output is still returned.
    EXPECT_EQ(reader.problem, "");
    return reader.out;
}

} // namespace

PdfReading checkPdf(const QByteArray& pdf) {
    checkFrame(pdf);
    PdfReading reading;
    QTemporaryDir dir;
    const QString path = dir.filePath("check.pdf");
    QFile file(path);
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return reading;
    }
    file.close();
    run("qpdf", {"--check", path});
    reading.text = QString::fromUtf8(run("pdftotext", {"-layout", path, "-"}));
    run("pdftoppm", {"-r", "72", "-png", "-singlefile", "-f", "1", path, dir.filePath("page")});
    reading.page1 = QImage(dir.filePath("page.png"));
    EXPECT_FALSE(reading.page1.isNull()) << "pdftoppm made no page";
    return reading;
}
