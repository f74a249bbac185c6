#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

// Independent readings of an SVG file we wrote: xmllint for well-formedness, rsvg-convert for
// how it renders, and Qt's XML reader for the elements in paint order.

// Empty when xmllint accepts the file and no number in it is "nan" or "inf" (in any case).
QString svgProblems(const QString& path);

// The file rendered by rsvg-convert on white; a null image when it failed (see the error).
QImage renderSvg(const QString& path, QString* error);

struct SvgElement {
    QString name;
    QHash<QString, QString> attributes; // the style attribute split into its properties too
    QString text;                       // a text element's content
};

// The drawn elements (everything inside <svg>) in document order.
std::vector<SvgElement> svgElements(const QByteArray& document);
