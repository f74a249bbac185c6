#include "platform/text/LongLines.h"

#include <gtest/gtest.h>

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

} // namespace
