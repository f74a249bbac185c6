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
// double reads as infinite, so the import refuses it rather than take it for 0; a number longer
// than kLongestNumber is not read at all (nullopt). The blanks before the number are skipped in
// the bytes; a space beyond ASCII takes two or three of them. Any other character that is not
// ASCII starts no number.
std::optional<double> numberAtStart(QByteArrayView field) {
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
    // Only as far as the limit is looked at, so a run of millions of digits is neither copied
    // nor read to its end.
    const QByteArrayView rest =
        field.sliced(i).first(std::min(field.size() - i, kLongestNumber + 1));
    const qsizetype length =
        std::find_if_not(rest.begin(), rest.end(), mayBeInNumber) - rest.begin();
    if (length > kLongestNumber)
        return std::nullopt;
    // Numbers of a few dozen characters, all a file usually holds, take no allocation.
    QVarLengthArray<QChar, 64> number;
    for (const char c : rest.first(length))
        number.append(QLatin1Char(c));
    return fieldNumber(QString::fromRawData(number.data(), number.size()));
}

// Fields are cut at every delimiter, so two in a row enclose an empty field; a missing or
// non-numeric field reads as 0. Only the first two fields are looked at. Text made of a whole
// line would lose a byte-order mark at its start, and so does the line here. A line with a number
// too long to read gives no vertex.
std::optional<Vertex> vertexOf(QByteArrayView line, char delimiter) {
    line = withoutByteOrderMark(line);
    const qsizetype firstEnd = line.indexOf(delimiter);
    const QByteArrayView rest = firstEnd < 0 ? QByteArrayView() : line.sliced(firstEnd + 1);
    const qsizetype secondEnd = rest.indexOf(delimiter);
    const std::optional<double> x = numberAtStart(firstEnd < 0 ? line : line.first(firstEnd));
    const std::optional<double> y = numberAtStart(secondEnd < 0 ? rest : rest.first(secondEnd));
    if (!x || !y)
        return std::nullopt;
    return Vertex{*x, *y};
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
    std::optional<QString> refusal;
    forEachLine(text, [&](QByteArrayView line) {
        if (line.isEmpty()) {
            ++count; // each further empty line adds an outline without vertices
            current = 0;
        } else if (const std::optional<Vertex> vertex = vertexOf(line, *delimiter)) {
            longest = std::max(longest, ++current);
            extent.add(*vertex);
        } else {
            refusal = kNumberTooLong;
        }
        if (!Module_Globals::fossilArraysFit(count, longest))
            refusal = kTooManyPoints;
        return !refusal;
    });
    if (refusal)
        return *refusal;
    // A number beyond a double reads as infinite, and points near the largest double overflow
    // the measures that fit them to the plot.
    if (!extent.finite())
        return kNumberTooLarge;
    // Fewer than two distinct points have nothing to fit to the plot, and points closer together
    // than any factor can spread over the plot would stay a dot.
    if (std::max(extent.width(), extent.height()) < OutlineExtent::kSmallestSide)
        return kRefusal;

    // Every line gave its vertex in the count above.
    Outlines outlines{Array1<std::int64_t>(count), Array2<Vertex>(count, longest)};
    std::int64_t f = 1;
    forEachLine(text, [&](QByteArrayView line) {
        if (line.isEmpty())
            ++f;
        else
            outlines.vertices(f, ++outlines.lengths(f)) = *vertexOf(line, *delimiter);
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
