#include "model/outline/OutlineImport.h"

#include "model/Module_Globals.h"
#include "model/outline/FossilCapacity.h"
#include "model/outline/OutlineExtent.h"
#include "platform/core/NumberText.h"
#include "platform/core/RegularFile.h"
#include "platform/core/TextLines.h"

#include <QFileInfo>
#include <QVarLengthArray>
#include <algorithm>
#include <optional>

namespace outline_import {

namespace {

std::optional<char> delimiterOf(QByteArrayView firstLine) {
    for (char candidate : {'\t', ',', ' '})
        if (firstLine.contains(candidate))
            return candidate;
    return std::nullopt;
}

// An empty line that ends the file separates nothing; one before it still does.
QByteArrayView withoutEmptyLastLine(QByteArrayView text) {
    const auto endsLine = [](QByteArrayView t) { return t.endsWith('\n') || t.endsWith('\r'); };
    if (!endsLine(text))
        return text;
    const QByteArrayView rest = text.chopped(text.endsWith("\r\n") ? 2 : 1);
    return rest.isEmpty() || endsLine(rest) ? rest : text;
}

bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool mayBeInNumber(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

// The number a field of UTF-8 text starts with, as a command's field reads it, without making
// text of the whole field: a line may hold millions of blanks. A number beyond the range of a
// double reads as infinite, so the import refuses it rather than take it for 0. The blanks before
// the number are skipped in the bytes; a space beyond ASCII takes two or three of them. Any other
// character that is not ASCII starts no number.
double numberAtStart(QByteArrayView field) {
    qsizetype i = 0;
    while (i < field.size()) {
        const char c = field[i];
        if (isAsciiSpace(c)) {
            ++i;
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x80)
            break;
        const qsizetype length =
            std::min<qsizetype>(static_cast<unsigned char>(c) >= 0xE0 ? 3 : 2, field.size() - i);
        const QString character = QString::fromUtf8(field.sliced(i, length));
        if (character.size() != 1 || !character[0].isSpace())
            return 0;
        i += length;
    }
    // Numbers of a few dozen characters, all a file usually holds, take no allocation.
    QVarLengthArray<QChar, 64> number;
    for (; i < field.size() && mayBeInNumber(field[i]); ++i)
        number.append(QLatin1Char(field[i]));
    return fieldNumber(QString::fromRawData(number.data(), number.size()));
}

// Fields are cut at every delimiter, so two in a row enclose an empty field; a missing or
// non-numeric field reads as 0. Only the first two fields are looked at. Text made of a whole
// line would lose a byte-order mark at its start, and so does the line here.
Vertex vertexOf(QByteArrayView line, char delimiter) {
    line = withoutByteOrderMark(line);
    const qsizetype firstEnd = line.indexOf(delimiter);
    if (firstEnd < 0)
        return {numberAtStart(line), 0};
    const QByteArrayView rest = line.sliced(firstEnd + 1);
    const qsizetype secondEnd = rest.indexOf(delimiter);
    return {numberAtStart(line.first(firstEnd)),
            numberAtStart(secondEnd < 0 ? rest : rest.first(secondEnd))};
}

// Fewer than two distinct points have nothing to fit to the plot; points near the largest double
// overflow the measures that fit them, and points closer together than any factor can spread
// over the plot would stay a dot.
bool measurable(const OutlineExtent& extent) {
    return extent.finite() &&
           std::max(extent.width(), extent.height()) >= OutlineExtent::kSmallestSide;
}

} // namespace

std::variant<Outlines, QString> parse(const QByteArray& bytes) {
    const QByteArrayView text = withoutEmptyLastLine(withoutByteOrderMark(bytes));
    std::optional<char> delimiter;
    forEachLine(text, [&](QByteArrayView firstLine) {
        delimiter = delimiterOf(firstLine);
        return false;
    });
    if (!delimiter)
        return kRefusal;

    // The outlines are counted and measured first, so a file that asks for too much or holds
    // nothing to fit is refused before anything is made for it.
    std::int64_t count = 1, longest = 0, current = 0;
    OutlineExtent extent;
    bool fits = true;
    forEachLine(text, [&](QByteArrayView line) {
        if (line.isEmpty()) {
            ++count; // each further empty line adds an outline without vertices
            current = 0;
        } else {
            longest = std::max(longest, ++current);
            extent.add(vertexOf(line, *delimiter));
        }
        fits = Module_Globals::fossilArraysFit(count, longest);
        return fits;
    });
    if (!fits)
        return kTooManyPoints;
    if (!measurable(extent))
        return kRefusal;

    Outlines outlines{Array1<std::int64_t>(count), Array2<Vertex>(count, longest)};
    std::int64_t f = 1;
    forEachLine(text, [&](QByteArrayView line) {
        if (line.isEmpty())
            ++f;
        else
            outlines.vertices(f, ++outlines.lengths(f)) = vertexOf(line, *delimiter);
        return true;
    });
    return outlines;
}

std::variant<Outlines, QString> read(const QString& path) {
    const QFileInfo file(path);
    if (file.isFile() && file.size() > kLargestFile)
        return kTooManyPoints;
    const std::optional<QByteArray> bytes = readRegularFile(path, kLargestFile);
    return bytes ? parse(*bytes) : kRefusal;
}

void store(Outlines&& outlines) {
    using namespace Module_Globals;
    const std::int64_t count = outlines.lengths.ubound();
    for (std::int64_t f = 1; f <= count; ++f)
        if (outlines.lengths(f) >= 4)
            FossilEntered = true;
    // Elements of initfossil beyond the new counts keep what an earlier import left; nothing
    // reads them.
    initfossil.resize(count, outlines.vertices.ubound(2));
    nVertFossil = std::move(outlines.lengths);
    fossil = std::move(outlines.vertices);
    nFossil = count;
}

} // namespace outline_import
