#include "platform/text/LongLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr qsizetype N = kLongestPiece;

// Where lines are cut into pieces: only past the longest piece, counting what the line's piece
// already holds, just after the last blank that leaves a piece no shorter than the shortest, and
// else never between the two halves of a character; a line ends wherever a text document ends a
// block.
TEST(LongLines, CutsOnlyPastTheLongestPieceAfterABlankAndNeverThroughACharacter) {
    const QString clef = QStringLiteral("\U0001D11E");
    const QString a(N, u'a');
    const struct {
        const char* name;
        QString text;
        QString pieceSoFar;
        QList<qsizetype> cuts;
    } cases[] = {
        {"empty, on a long piece", QString(), QString(2 * N, u'a'), {}},
        {"exactly the longest", a, {}, {}},
        {"one more", QString(N + 1, u'a'), {}, {N}},
        {"continuing a piece", a, QString(5, u'a'), {N - 5}},
        {"continuing a piece longer than the longest",
         QString(10, u'a'),
         QString(N + 5, u'a'),
         {0}},
        {"a character across the cut", QString(N - 1, u'a') + clef + u'b', {}, {N - 1}},
        {"only long lines",
         a + u'\n' + QString(2 * N + 1, u'b') + u'\n',
         {},
         {2 * N + 1, 3 * N + 1}},
        {"after the last blank",
         QString(N / 2, u'a') + QStringLiteral("ab cd\t") + a,
         {},
         {N / 2 + 6}},
        {"a blank too early to leave the shortest piece", QStringLiteral("ab cd\t") + a, {}, {N}},
        {"a blank last in the longest", QString(N - 1, u'a') + u' ' + u'b', {}, {N}},
        {"a blank just past the longest", a + u' ' + u'b', {}, {N}},
        {"a blank first", u' ' + a, {}, {N}},
        {"after a blank the piece holds", a, QString(N / 2, u'x') + u' ', {0}},
        {"CR, CR LF and U+2029 end lines",
         (QString(N / 2, u'a') + u'\r' + QString(N / 2, u'b') + QStringLiteral("\r\n") +
          QString(N / 2, u'c') + QChar::ParagraphSeparator)
             .repeated(3),
         {},
         {}},
        {"a no-break space is no blank", QString(N / 2, u'a') + QChar::Nbsp + a, {}, {N}},
        {"words over three pieces",
         (QString(99, u'w') + u' ').repeated(N / 50 + 1),
         {},
         {N, 2 * N}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QChar last = c.pieceSoFar.isEmpty() ? QChar() : c.pieceSoFar.back();
        EXPECT_EQ(longLineCuts(c.text, c.pieceSoFar.size(), last), c.cuts);
    }
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Whether a piece of `line` from `start` may end at `end`, by the rules alone: no longer than the
// longest nor shorter than the shortest, and just after a blank where one in its reach leaves the
// shortest piece, else anywhere but between the halves of a character.
bool mayEnd(QStringView line, qsizetype start, qsizetype end) {
    if (end - start < kShortestPiece || end - start > N || end >= line.size())
        return false;
    const QStringView reach = line.sliced(start + kShortestPiece - 1)
                                  .first(std::min(N, line.size() - start) - kShortestPiece + 1);
    if (std::any_of(reach.begin(), reach.end(), isBlank))
        return isBlank(line[end - 1]);
    return !splitsCharacter(line, end);
}

// What is wrong with the pieces `cuts` make of one line that came in whole, or nothing: each piece
// is cut only where the rest of the line is longer than the longest, and ends where it may, at the
// latest end it may take.
std::string cutFault(QStringView line, const QList<qsizetype>& cuts) {
    qsizetype start = 0;
    for (const qsizetype cut : cuts) {
        const std::string which =
            "the piece at " + std::to_string(start) + " cut at " + std::to_string(cut);
        if (line.size() - start <= N)
            return which + ", where the rest of the line fits one piece";
        if (!mayEnd(line, start, cut))
            return which + ", where it may not end";
        for (qsizetype later = cut + 1; later <= start + N; ++later)
            if (mayEnd(line, start, later))
                return which + ", where it may go on to " + std::to_string(later);
        start = cut;
    }
    if (line.size() - start > N)
        return "the last piece, at " + std::to_string(start) + ", is longer than the longest";
    return {};
}

// A line that comes in whole is cut into pieces each as long as it may be: after the last blank
// in its reach, else at the longest a run without blanks allows, one short where that would split
// a character.
TEST(LongLines, EachPieceOfALineThatComesInWholeIsAsLongAsItMayBe) {
    const QString clef = QStringLiteral("\U0001D11E");
    // Words of every length from 1 to 150 letters, one after another, each after a blank or a tab.
    QString words;
    for (int i = 0; words.size() < 5 * N; ++i)
        words += QString((i * 37) % 150 + 1, QChar(u'a' + i % 26)) + (i % 3 ? u' ' : u'\t');
    // A blank every blankEvery characters, in a line that runs on for several pieces.
    const auto blanksEvery = [](qsizetype blankEvery) {
        return (QString(blankEvery - 1, u'x') + u' ').repeated(4 * N / blankEvery);
    };
    const struct {
        const char* name;
        QString line;
    } cases[] = {
        {"words of many lengths", words},
        {"words, then a run without blanks", words.left(3 * N / 2) + QString(3 * N, u'r')},
        {"a run without blanks, then words", QString(3 * N / 2, u'r') + words},
        {"a run without blanks", QString(3 * N + 7, u'r')},
        {"a run of characters of two halves, one before it", u'a' + clef.repeated(2 * N)},
        {"a blank just short of the shortest", blanksEvery(kShortestPiece - 1)},
        {"a blank at the shortest", blanksEvery(kShortestPiece)},
        {"a blank at three quarters", blanksEvery(3 * N / 4)},
        {"a blank at the longest", blanksEvery(N)},
        {"a blank just past the longest", blanksEvery(N + 1)},
        {"blanks in pairs", (QString(N / 3, u'p') + QStringLiteral("  ")).repeated(10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.line.size(), 2 * N);
        EXPECT_EQ(cutFault(c.line, longLineCuts(c.line)), "");
    }
    // Each line of a text, whichever of LF, CR, CR LF and U+2029 ends it, is cut so from its start,
    // also after many short lines and one of exactly the longest piece.
    const QString lines[] = {words.left(2 * N + 3), QString(2 * N + 5, u'r'),
                             (QString(99, u's') + u'\n').repeated(300) + QString(N, u's'),
                             words.mid(99, 3 * N)};
    const QString ends[] = {QStringLiteral("\n"), QStringLiteral("\r"), QStringLiteral("\r\n"),
                            QString(QChar::ParagraphSeparator)};
    QString text;
    QList<qsizetype> expected;
    for (const QString& end : ends)
        for (const QString& line : lines) {
            for (const qsizetype cut : longLineCuts(line))
                expected.append(text.size() + cut);
            text += line + end;
        }
    EXPECT_EQ(longLineCuts(text), expected);
}

} // namespace
