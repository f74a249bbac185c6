#include "infolog/InfoLog.h"
#include "infolog/InfoLogCost.h"
#include "infolog/InfoLogMoves.h"
#include "platform/text/LongLines.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

// Word reads and word moves in a line of a million characters without a blank (a pasted blob, a
// long number): a screen reader's read of the word at an offset through the editor's accessible
// interface and Ctrl+Left and Ctrl+Right give what a plain editor holding the line whole gives, and
// each costs a few pieces' scratch however long the line and its word.
namespace {

constexpr qsizetype kLineLength = 1'000'000;
const QString kPair = QStringLiteral(u"\U0001F600");

// The line: a pattern repeated, with `inserts` written over it at their places.
struct Line {
    const char* name;
    QString pattern;
    std::vector<std::pair<qsizetype, QString>> inserts;
};

// A failure names the row, not its bytes.
void PrintTo(const Line& line, std::ostream* out) { *out << line.name; }

QString textOf(const Line& line) {
    QString text;
    text.reserve(kLineLength);
    while (text.size() < kLineLength)
        text += line.pattern;
    text.truncate(kLineLength);
    for (const auto& [at, insert] : line.inserts)
        text.replace(at, insert.size(), insert);
    return text;
}

// A run without a blank is cut into pieces at kLongestPiece, but never between the halves of a
// surrogate pair: the pairs at kLongestPiece - 1 and 5 × kLongestPiece move the cut. Two tables,
// each a test of its own, as a line of a million characters takes a while in a plain editor: a
// line that is one word, and one of many words or none.
const Line kOneWord[] = {
    {"ALongNumber", QStringLiteral("3141592653589793238462643383279"), {}},
    {"ALongRunOfLetters",
     QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"),
     {}},
    {"LettersAndANonAsciiLetter",
     QStringLiteral("qwertyuiop"),
     {{kLongestPiece - 1, QStringLiteral("é")}, {kLineLength / 2, QStringLiteral("ß")}}},
    {"LettersAndSurrogatePairs",
     QStringLiteral("asdfghjkl"),
     {{kLongestPiece - 1, kPair}, {5 * kLongestPiece, kPair}, {kLineLength / 2, kPair}}},
};
const Line kManyWords[] = {
    {"Base64Like",
     QStringLiteral("TWFueSBoYW5kcyBtYWtlIGxpZ2h0IHdvcmsu+aGVsbG8/d29ybGQ=QUJD"),
     {{kLineLength - 2, QStringLiteral("==")}}},
    {"SurrogatePairsAndLetters", kPair + QStringLiteral("z"), {}},
    {"ARunOfSeparators", QStringLiteral("-=+/"), {{kLineLength / 2, QStringLiteral("x")}}},
    {"BlanksBetweenTwoWords",
     QStringLiteral(" "),
     {{0, QStringLiteral("first")}, {kLineLength - 4, QStringLiteral("last")}}},
};

class InfoLogWordsTest : public ::testing::TestWithParam<Line> {
protected:
    InfoLogWordsTest() {
        log_ = new InfoLogArea(600, &window_);
        log_->setGeometry(0, 0, 600, 400);
        window_.resize(600, 400);
        window_.show();
        logView_ = log_->findChild<QPlainTextEdit*>();
        whole_.setLineWrapMode(QPlainTextEdit::NoWrap);
    }

    void hold(const QString& text) {
        log_->appendReport(text, {});
        whole_.setPlainText(text);
    }

    // Where the line is broken into pieces, read from the log's document's blocks.
    std::vector<qsizetype> pieceBreaks() const {
        std::vector<qsizetype> breaks;
        for (QTextBlock block = logView_->document()->begin(); block.next().isValid();
             block = block.next())
            breaks.push_back(block.next().position() - qsizetype(breaks.size()) - 1);
        return breaks;
    }

    // The places to read and move from: the line's edges and middle, about its first and last
    // piece breaks and about every character written over the pattern.
    std::vector<qsizetype> places() const {
        std::vector<qsizetype> places{0, 1, kLineLength / 2 + 3, kLineLength - 1, kLineLength};
        std::vector<qsizetype> marks = pieceBreaks();
        if (marks.size() > 2)
            marks.erase(marks.begin() + 1, marks.end() - 1);
        for (const auto& [at, insert] : GetParam().inserts)
            marks.push_back(at);
        for (const qsizetype mark : marks)
            for (const qsizetype near : {-1, 0, 1, 2})
                places.push_back(std::clamp(mark + near, qsizetype(0), kLineLength));
        return places;
    }

    // The characters a log action copied into scratch documents.
    template <typename Action> qsizetype scratchOf(Action action) {
        const qsizetype before = infolog_cost::counts.scratch;
        action();
        return infolog_cost::counts.scratch - before;
    }

    QWidget window_;
    InfoLogArea* log_;
    QPlainTextEdit* logView_;
    QPlainTextEdit whole_;
};

constexpr qsizetype kFewPieces = 4 * kLongestPiece;

TEST_P(InfoLogWordsTest, WordReadsAndMovesAreAPlainEditorsAtAFewPiecesCost) {
    hold(textOf(GetParam()));
    ASSERT_EQ(log_->logLength(), kLineLength);
    ASSERT_GT(pieceBreaks().size(), 50u) << "the line shows in one piece";
    QAccessibleTextInterface* logText =
        QAccessible::queryAccessibleInterface(logView_)->textInterface();
    QAccessibleTextInterface* wholeText =
        QAccessible::queryAccessibleInterface(&whole_)->textInterface();
    ASSERT_NE(logText, nullptr);
    ASSERT_NE(wholeText, nullptr);

    using Read =
        QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    const std::pair<const char*, Read> reads[] = {
        {"text at", &QAccessibleTextInterface::textAtOffset},
        {"text before", &QAccessibleTextInterface::textBeforeOffset},
        {"text after", &QAccessibleTextInterface::textAfterOffset},
    };
    const std::pair<const char*, Qt::Key> keys[] = {{"Ctrl+Right", Qt::Key_Right},
                                                    {"Ctrl+Left", Qt::Key_Left}};
    for (const qsizetype place : places()) {
        for (const auto& [name, read] : reads) {
            SCOPED_TRACE(testing::Message() << name << " offset " << place);
            int logStart = -1, logEnd = -1, wholeStart = -1, wholeEnd = -1;
            QString logRead;
            EXPECT_LE(scratchOf([&] {
                          logRead = (logText->*read)(int(place), QAccessible::WordBoundary,
                                                     &logStart, &logEnd);
                      }),
                      kFewPieces);
            const QString wholeRead =
                (wholeText->*read)(int(place), QAccessible::WordBoundary, &wholeStart, &wholeEnd);
            EXPECT_EQ(logStart, wholeStart);
            EXPECT_EQ(logEnd, wholeEnd);
            EXPECT_TRUE(logRead == wholeRead);
        }
        for (const auto& [name, key] : keys) {
            SCOPED_TRACE(testing::Message() << name << " from " << place);
            log_->setCaret(place);
            EXPECT_LE(scratchOf([&] { QTest::keyClick(logView_, key, Qt::ControlModifier); }),
                      kFewPieces);
            QTextCursor caret = whole_.textCursor();
            caret.setPosition(int(place));
            whole_.setTextCursor(caret);
            QTest::keyClick(&whole_, key, Qt::ControlModifier);
            EXPECT_EQ(log_->caret(), whole_.textCursor().position());
        }
    }
}

std::string lineName(const ::testing::TestParamInfo<Line>& row) { return row.param.name; }

INSTANTIATE_TEST_SUITE_P(RunsOfOneWord, InfoLogWordsTest, ::testing::ValuesIn(kOneWord), lineName);
INSTANTIATE_TEST_SUITE_P(RunsOfManyWords, InfoLogWordsTest, ::testing::ValuesIn(kManyWords),
                         lineName);

// The word class the log reads runs by is Qt's own for every UTF-16 unit a line can hold (not a
// line's end, nor the two a document takes as a frame's edges): in "a", the unit, "a." Qt's move
// to the next word goes over all three where the unit is a word's, over "a" and the unit where it
// is a blank, and stops at the unit where it is a separator, which then goes on with ".".
TEST(InfoLogWordClassTest, IsQtsForEveryUnit) {
    QString text;
    std::vector<std::pair<char16_t, int>> probes;
    for (char32_t u = 0; u <= 0xFFFF; ++u) {
        const auto unit = char16_t(u);
        if (unit == u'\n' || unit == u'\r' || unit == QChar::ParagraphSeparator || unit == 0xFDD0 ||
            unit == 0xFDD1)
            continue;
        probes.emplace_back(unit, int(text.size()));
        text += u'a';
        text += QChar(unit);
        text += u"a..";
        text += QChar(unit);
        text += u".a";
    }
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(text);
    ASSERT_EQ(document.blockCount(), 1);
    const auto nextWord = [&cursor](int from) {
        cursor.setPosition(from);
        cursor.movePosition(QTextCursor::NextWord);
        return cursor.position() - from;
    };
    for (const auto& [unit, at] : probes) {
        const int afterLetter = nextWord(at);
        const WordClass qts = afterLetter == 3        ? WordClass::Word
                              : afterLetter == 2      ? WordClass::Blank
                              : nextWord(at + 4) == 3 ? WordClass::Separator
                                                      : WordClass(-1);
        EXPECT_EQ(wordClass(QChar(unit)), qts) << "U+" << std::hex << int(unit);
    }
}

} // namespace
