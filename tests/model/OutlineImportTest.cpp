/*
 * Checks both halves of the outline import: `parse` turns a file's bytes into either outlines or a
 * refusal message, and `store` copies accepted outlines into the model's global fossil arrays. The
 * parse tests compare results through plain nested vectors: `listed` flattens an `Outlines` value,
 * `same` compares two such lists exactly, and `show` prints either a refusal or the vertices so a
 * failure shows what was read. Accepted inputs check delimiter choice, line endings, empty-line
 * separators and non-ASCII bytes. Refused inputs check the message chosen. The store tests build
 * `Outlines` with `outlinesOf` and check the bounds, counts and flag that `store` leaves behind.
 */
#include "model/outline/OutlineImport.h"
#include "support/ModelFixture.h"

using namespace Module_Globals;
using outline_import::Outlines;

namespace {

// Outlines one by one, each its vertices in order.
using Listed = std::vector<std::vector<Vertex>>;

// Reads outline f's first lengths(f) columns and ignores any columns beyond them, so for lengths
// {2, 0} it gives one list of two vertices and then an empty list.
Listed listed(const Outlines& outlines) {
    Listed list;
    for (std::int64_t f = 1; f <= outlines.lengths.ubound(); ++f) {
        list.emplace_back();
        for (std::int64_t v = 1; v <= outlines.lengths(f); ++v)
            list.back().push_back(outlines.vertices(f, v));
    }
    return list;
}

// Sizes both arrays to the outline count and to the longest outline, so shorter rows keep unused
// columns that `listed` never reads.
Outlines outlinesOf(const Listed& list) {
    std::size_t longest = 0;
    for (const auto& outline : list)
        longest = std::max(longest, outline.size());
    Outlines outlines{Array1<std::int64_t>(std::int64_t(list.size())),
                      Array2<Vertex>(std::int64_t(list.size()), std::int64_t(longest))};
    // Each vertex goes into the column that equals the outline's length after counting it; given
    // lengths that start at zero, {a, b} puts a in column 1 and b in column 2.
    for (std::size_t f = 0; f < list.size(); ++f)
        for (const Vertex& v : list[f])
            outlines.vertices(std::int64_t(f + 1), ++outlines.lengths(std::int64_t(f + 1))) = v;
    return outlines;
}

// Coordinates are compared with exact equality and no tolerance, so a case such as 4.5 passes only
// if it is read exactly.
bool same(const Listed& a, const Listed& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t f = 0; f < a.size(); ++f) {
        if (a[f].size() != b[f].size())
            return false;
        for (std::size_t v = 0; v < a[f].size(); ++v)
            if (a[f][v].x != b[f][v].x || a[f][v].y != b[f][v].y)
                return false;
    }
    return true;
}

// The refusal test compares this whole string, so an input that is accepted by mistake prints as
// bracketed vertices and fails the equality.
std::string show(const std::variant<Outlines, QString>& read) {
    if (const QString* refusal = std::get_if<QString>(&read))
        return std::string("refused: ").append(refusal->toStdString());
    std::string s;
    for (const auto& outline : listed(std::get<Outlines>(read))) {
        s += "[";
        for (const Vertex& v : outline)
            s.append("(")
                .append(std::to_string(v.x))
                .append(",")
                .append(std::to_string(v.y))
                .append(")");
        s += "]";
    }
    return s;
}

// Every case must be accepted and match exactly. The case names record the rules: a tab delimiter
// is preferred over a comma, and a comma over a blank. A line missing its second field gives y =
// 0. A single empty line ends an outline, and each further empty line adds an empty one.
TEST(OutlineImportParse, ReadsDelimitersLineEndsAndSeparators) {
    struct Case {
        const char* name;
        QByteArray text;
        Listed expected;
    };
    const Case cases[] = {
        {"tab", "1\t2\n3\t4\n", {{{1, 2}, {3, 4}}}},
        {"comma, blanks after it skipped", "1, 2\n3,4.5\n", {{{1, 2}, {3, 4.5}}}},
        {"blank", "1 2\n3 4", {{{1, 2}, {3, 4}}}},
        {"comma wins over blank, so later blank lines give y = 0",
         "3,4\n5 6\n",
         {{{3, 4}, {5, 0}}}},
        {"tab wins over comma; a decimal comma ends the number",
         "1,5\t2,5\n3\t4\n",
         {{{1, 2}, {3, 4}}}},
        {"two blanks enclose an empty field", "1 2\n5  6\n", {{{1, 2}, {5, 0}}}},
        {"a leading delimiter empties the first field", "1,2\n,7\n", {{{1, 2}, {0, 7}}}},
        {"fields after the second are ignored", "1,2,9\n3,4,9,9\n", {{{1, 2}, {3, 4}}}},
        {"non-numbers read as 0", "1,2\nx,y\n", {{{1, 2}, {0, 0}}}},
        {"a line of blanks is a vertex", "1 2\n   \n", {{{1, 2}, {0, 0}}}},
        {"empty line separates outlines",
         "1,1\n2,1\n2,2\n1,2\n\n5,5\n6,5\n7,7\n",
         {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}, {{5, 5}, {6, 5}, {7, 7}}}},
        {"two empty lines make an empty outline",
         "1,1\n2,2\n\n\n3,3\n",
         {{{1, 1}, {2, 2}}, {}, {{3, 3}}}},
        {"an empty line at the end adds nothing", "1,1\n2,2\n\n", {{{1, 1}, {2, 2}}}},
        {"one before it still separates an empty outline",
         "1,1\n2,2\n\n\n\n",
         {{{1, 1}, {2, 2}}, {}, {}}},
        {"CRLF", "1,1\r\n2,2\r\n\r\n3,3\r\n", {{{1, 1}, {2, 2}}, {{3, 3}}}},
        {"CR", "1,1\r2,2\r\r3,3\r", {{{1, 1}, {2, 2}}, {{3, 3}}}},
        {"a number as long as can be read, blanks before it not counted",
         QByteArray(outline_import::kLongestNumber - 1, '0') + "5,\t" +
             QByteArray(outline_import::kLongestNumber, ' ') + "1\n0,0\n",
         {{{5, 1}, {0, 0}}}},
        {"points close together are fitted to the plot",
         "0,0\n1e-299,0\n",
         {{{0, 0}, {1e-299, 0}}}},
        // Numbers are read as from the line's text: blanks beyond ASCII are skipped, any other
        // character that is not ASCII starts no number, and a line's text loses a byte-order
        // mark at its start.
        {"blanks beyond ASCII",
         "1,2\n\xC2\xA0\xC2\x85"
         "5,\xE3\x80\x80\t6\n",
         {{{1, 2}, {5, 6}}}},
        {"other characters beyond ASCII",
         "1,2\n\xC3\xA9"
         "5,\xC2"
         "6\n\xE3\x80"
         "7,\xF0\x9F\x98\x80"
         "8\n",
         {{{1, 2}, {0, 0}, {0, 0}}}},
        {"a byte-order mark at a line's start, not before its second field",
         "1,2\n\xEF\xBB\xBF"
         "5,\xEF\xBB\xBF"
         "6\n",
         {{{1, 2}, {5, 0}}}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "10\t20\n30\t40\n",
         {{{10, 20}, {30, 40}}}},
    };
    // A refused case fails here too, and `show` prints its message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = outline_import::parse(c.text);
        const Outlines* outlines = std::get_if<Outlines>(&got);
        EXPECT_TRUE(outlines && same(listed(*outlines), c.expected)) << show(got);
    }
}

// Refused: no delimiter on the first line, fewer than two distinct points and points so close
// together that no factor could fit them to the plot, with the delimiter message; numbers beyond
// a double's range and points whose extent or centre overflows one, as too large; numbers longer
// than any written double, as too long, whatever their size.
TEST(OutlineImportParse, RefusesFilesWithoutDelimiterOrMeasurableExtentOrWithTooLargeNumbers) {
    using outline_import::kLongestNumber;
    using outline_import::kNumberTooLarge;
    using outline_import::kNumberTooLong;
    using outline_import::kRefusal;
    // A file made only of repeated points is refused like a file with a single point; 20 and 20.0
    // count as the same point. Overflow cases: the extent from -1e308 to 1e308 is 2e308, which is
    // above a double's largest value of about 1.8e308. With 1e308 and 1.7e308 the extent of
    // 0.7e308 fits, but their sum overflows.
    const struct {
        QByteArray text;
        QString refusal;
    } cases[] = {
        {"", kRefusal},
        {"\n1,2\n3,4\n", kRefusal},
        {"12\n3,4\n", kRefusal},
        {"10\t20\n", kRefusal},
        {"10\t20\n10\t20\n\n10\t20.0\n", kRefusal},
        {"\xEF\xBB\xBF", kRefusal},
        {"0 0\n1e-307 1e-307\n", kRefusal},
        {"0,0\n0,1e-301\n", kRefusal},
        {"-1e308,0\n1e308,1\n", kNumberTooLarge},
        {"0,1e308\n1,-1e308\n", kNumberTooLarge},
        {"1e308,0\n1.7e308,1\n", kNumberTooLarge},
        {"0,-1e308\n1,-1.7e308\n", kNumberTooLarge},
        {"1e400,0\n1,1\n", kNumberTooLarge},
        {"0,0\n1,-1e400\n", kNumberTooLarge},
        // Leading zeros make a number no larger, only too long to read.
        {QByteArray(kLongestNumber, '0') + "5,1\n0,0\n", kNumberTooLong},
        {"1,2\n3, " + QByteArray(kLongestNumber + 1, '9') + "\n5,6\n", kNumberTooLong},
    };
    // Only the first 40 bytes name the case, so the very long inputs stay readable in the trace.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(40).toStdString());
        const auto got = outline_import::parse(c.text);
        EXPECT_EQ(show(got), "refused: " + c.refusal.toStdString());
    }
}

class OutlineImportStore : public ModelTest {};

// The flag is cleared first so the check at the end shows that `store` is what set it.
TEST_F(OutlineImportStore, SizesTheArraysToTheOutlines) {
    FossilEntered = false;
    // Column 7 lies beyond the five vertices of the longest outline stored next, so the bound of 5
    // checked below shows this leftover width is not kept.
    fossil(1, 7) = {99, 99}; // left over from an earlier import
    outline_import::store(
        outlinesOf({{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, {{6, 6}, {7, 7}, {8, 8}}}));
    EXPECT_EQ(nFossil, 2);
    EXPECT_EQ(nVertFossil.ubound(), 2);
    EXPECT_EQ(nVertFossil(1), 5);
    EXPECT_EQ(nVertFossil(2), 3);
    EXPECT_EQ(fossil.ubound(1), 2);
    EXPECT_EQ(fossil.ubound(2), 5);
    EXPECT_EQ(initfossil.ubound(1), 2);
    EXPECT_EQ(initfossil.ubound(2), 5);
    // This is the second outline's third vertex, {8, 8}.
    EXPECT_EQ(fossil(2, 3).x, 8);
    // Some outline has four vertices or more, though not the last one.
    EXPECT_TRUE(FossilEntered);
}

// Three vertices do not set the flag. After the flag is set by hand, storing a two-vertex outline
// leaves it set.
TEST_F(OutlineImportStore, FossilFlagIsSetButNeverCleared) {
    outline_import::store(outlinesOf({{{1, 1}, {2, 2}, {3, 3}}}));
    EXPECT_FALSE(FossilEntered);
    FossilEntered = true;
    outline_import::store(outlinesOf({{{1, 1}, {2, 2}}}));
    EXPECT_TRUE(FossilEntered);
    EXPECT_EQ(nFossil, 1);
}

} // namespace
