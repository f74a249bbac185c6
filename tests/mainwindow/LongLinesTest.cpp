#include "mainwindow/LongLines.h"

#include <gtest/gtest.h>

namespace {

constexpr qsizetype N = kLongestPiece;

// Where lines are cut into pieces: only past the longest piece, counting what the line already
// holds, and never between the two halves of a character.
TEST(LongLines, CutsOnlyPastTheLongestPieceAndNeverThroughACharacter) {
    const QString clef = QStringLiteral("\U0001D11E");
    const struct {
        const char* name;
        QString text;
        qsizetype started;
        QList<qsizetype> cuts;
    } cases[] = {
        {"empty, on a long piece", QString(), 2 * N, {}},
        {"exactly the longest", QString(N, u'a'), 0, {}},
        {"one more", QString(N + 1, u'a'), 0, {N}},
        {"continuing a piece", QString(N, u'a'), 5, {N - 5}},
        {"continuing a piece longer than the longest", QString(10, u'a'), N + 5, {0}},
        {"a character across the cut", QString(N - 1, u'a') + clef + u'b', 0, {N - 1}},
        {"only long lines",
         QString(N, u'a') + u'\n' + QString(2 * N + 1, u'b') + u'\n',
         0,
         {2 * N + 1, 3 * N + 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(longLineCuts(c.text, c.started), c.cuts);
    }
}

} // namespace
