/*
 * Gives three independent readings of an exported SVG file. svgProblems runs xmllint and then
 * scans the file's text for nan or inf. renderSvg has rsvg-convert draw the file to a PNG in a
 * temporary directory and loads that PNG. svgElements walks the document's bytes with Qt's stream
 * reader into a flat list. The functions share no state and can be called in any order; the first
 * two read a file on disk, while the third takes bytes already in memory.
 */
#include "export/svg/SvgCheck.h"

#include "support/ExternalTool.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

QString svgProblems(const QString& path) {
    const QString lint =
        runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}).problem;
    // xmllint's complaint is returned first, so the non-finite scan only ever runs on a file that
    // parsed.
    if (!lint.isEmpty())
        return lint;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "cannot read " + path;
    const QString text = QString::fromUtf8(file.readAll());
    // The pattern matches the letters anywhere in the text, in names and text content as well as
    // numbers. It is static, so it is compiled once for all calls.
    static const QRegularExpression nonFinite(QStringLiteral("nan|inf"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = nonFinite.match(text);
    if (m.hasMatch())
        return "non-finite number near: " +
               text.mid(std::max<qsizetype>(0, m.capturedStart() - 40), 80);
    return {};
}

QImage renderSvg(const QString& path, QString* error) {
    // The directory and the PNG inside it are deleted when dir leaves scope, so the image has to
    // be loaded into memory before the function returns.
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("render.png"));
    *error = runTool(QStringLiteral("rsvg-convert"), {QStringLiteral("-b"), QStringLiteral("white"),
                                                      QStringLiteral("-o"), png, path})
                 .problem;
    // On a tool failure the image is never loaded and the error text is the tool's.
    if (!error->isEmpty())
        return {};
    QImage image(png);
    // When the PNG cannot be read, the error is set and the null image still goes through the
    // conversion below, which returns a null image.
    if (image.isNull())
        *error = QStringLiteral("rsvg-convert wrote no readable PNG");
    // rsvg-convert was given a white background, and RGB32 makes every pixel opaque, so pixelColor
    // compares against plain colours.
    return image.convertToFormat(QImage::Format_RGB32);
}

std::vector<SvgElement> svgElements(const QByteArray& document) {
    std::vector<SvgElement> elements;
    QXmlStreamReader xml(document);
    while (!xml.atEnd()) {
        xml.readNext();
        // Only the root svg element is skipped; start elements at any depth are appended in
        // document order.
        if (xml.isStartElement() && xml.name() != QLatin1String("svg")) {
            SvgElement e;
            e.name = xml.name().toString();
            for (const QXmlStreamAttribute& a : xml.attributes())
                e.attributes.insert(a.name().toString(), a.value().toString());
            // Each style property is stored as an attribute of its own and overwrites a same-named
            // one. For example, "fill:none;stroke:#000000" gives fill = none and stroke = #000000.
            // A property with no colon becomes both key and value, because left(-1) and mid(0)
            // each return the whole string.
            for (const QString& property :
                 e.attributes.value(QStringLiteral("style")).split(u';', Qt::SkipEmptyParts)) {
                const qsizetype colon = property.indexOf(u':');
                e.attributes.insert(property.left(colon), property.mid(colon + 1));
            }
            if (e.name == QLatin1String("text"))
                e.text = xml.readElementText().trimmed();
            elements.push_back(std::move(e));
        }
    }
    return elements;
}
