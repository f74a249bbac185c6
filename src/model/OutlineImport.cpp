#include "model/OutlineImport.h"

#include "model/FossilCapacity.h"
#include "model/Module_Globals.h"
#include "model/OutlineExtent.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextLines.h"

#include <QStringList>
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

// Fields are cut at every delimiter, so two in a row enclose an empty field; a missing or
// non-numeric field reads as 0.
Vertex vertexOf(QByteArrayView line, char delimiter) {
    const QStringList fields = QString::fromUtf8(line).split(QLatin1Char(delimiter));
    return {leadingNumber(fields.value(0)), leadingNumber(fields.value(1))};
}

// Fewer than two distinct points have nothing to fit to the plot; points near the largest double
// overflow the measures that fit them, and points closer together than any factor can spread
// over the plot would stay a dot.
bool hasExtent(const Outlines& outlines) {
    OutlineExtent extent;
    for (const auto& outline : outlines)
        for (const Vertex& v : outline)
            extent.add(v);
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

    // The outlines are counted first, so a file that asks for too much is refused before
    // anything is made for it.
    std::int64_t count = 1, longest = 0, current = 0;
    bool fits = true;
    forEachLine(text, [&](QByteArrayView line) {
        if (line.isEmpty()) {
            ++count; // each further empty line adds an outline without vertices
            current = 0;
        } else {
            longest = std::max(longest, ++current);
        }
        fits = Module_Globals::fossilArraysFit(count, longest);
        return fits;
    });
    if (!fits)
        return kTooManyPoints;

    Outlines outlines(static_cast<std::size_t>(count));
    auto outline = outlines.begin();
    forEachLine(text, [&](QByteArrayView line) {
        if (line.isEmpty())
            ++outline;
        else
            outline->push_back(vertexOf(line, *delimiter));
        return true;
    });
    if (!hasExtent(outlines))
        return kRefusal;
    return outlines;
}

void store(const Outlines& outlines) {
    using namespace Module_Globals;
    const auto count = static_cast<std::int64_t>(outlines.size());
    std::int64_t longest = 0;
    for (const auto& outline : outlines)
        longest = std::max(longest, static_cast<std::int64_t>(outline.size()));

    // Elements beyond the new counts keep what an earlier import left; nothing reads them.
    nVertFossil.resize(count);
    fossil.resize(count, longest);
    initfossil.resize(count, longest);
    for (std::int64_t f = 1; f <= count; ++f) {
        const auto& outline = outlines[static_cast<std::size_t>(f - 1)];
        nVertFossil(f) = static_cast<std::int64_t>(outline.size());
        for (std::int64_t v = 1; v <= nVertFossil(f); ++v)
            fossil(f, v) = outline[static_cast<std::size_t>(v - 1)];
        if (nVertFossil(f) >= 4)
            FossilEntered = true;
    }
    nFossil = count;
}

} // namespace outline_import
