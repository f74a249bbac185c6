#include "model/OutlineImport.h"

#include "model/FossilCapacity.h"
#include "model/Module_Globals.h"
#include "model/OutlineExtent.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextLines.h"

#include <algorithm>
#include <optional>

namespace OutlineImport {

namespace {

std::optional<QChar> delimiterOf(const QString& firstLine) {
    for (QChar candidate : {QChar(u'\t'), QChar(u','), QChar(u' ')})
        if (firstLine.contains(candidate))
            return candidate;
    return std::nullopt;
}

// Fields are cut at every delimiter, so two in a row enclose an empty field; a missing or
// non-numeric field reads as 0.
Vertex vertexOf(const QString& line, QChar delimiter) {
    const QStringList fields = line.split(delimiter);
    return {leadingNumber(fields.value(0)), leadingNumber(fields.value(1))};
}

// Fewer than two distinct points have nothing to fit to the plot, and points near the largest
// double overflow the measures that fit them.
bool hasExtent(const Outlines& outlines) {
    OutlineExtent extent;
    for (const auto& outline : outlines)
        for (const Vertex& v : outline)
            extent.add(v);
    return extent.finite() && (extent.width() > 0 || extent.height() > 0);
}

} // namespace

std::variant<Outlines, QString> parse(const QByteArray& bytes) {
    QStringList lines = textLines(bytes);
    // An empty line that ends the file separates nothing; one before it still does.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return kRefusal;
    const std::optional<QChar> delimiter = delimiterOf(lines.front());
    if (!delimiter)
        return kRefusal;

    // The arrays' size is checked line by line, so a file that asks for too much is refused
    // before it takes more memory than its own text.
    Outlines outlines(1);
    std::int64_t longest = 0;
    for (const QString& line : lines) {
        if (line.isEmpty()) {
            outlines.emplace_back(); // each further empty line adds an outline without vertices
        } else {
            outlines.back().push_back(vertexOf(line, *delimiter));
            longest = std::max(longest, static_cast<std::int64_t>(outlines.back().size()));
        }
        if (!Module_Globals::FossilArraysFit(static_cast<std::int64_t>(outlines.size()), longest))
            return kTooManyPoints;
    }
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

} // namespace OutlineImport
