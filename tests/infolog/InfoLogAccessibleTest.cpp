#include "support/InfoLogDifferential.h"
#include "support/LineOfWords.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

// What assistive technology meets in the Info log, through Qt's accessibility interfaces as a
// screen reader, a dictation tool or an on-screen keyboard reaches them, held against what it meets
// in a plain editor holding the same text: a short line and a line of words long enough to be
// held as pieces, whose breaks must never show.
namespace {

using log_differential::LogBesidePlainEditor;

const QString kText = QStringLiteral("A short line. It ends here\n") + lineOfWords(25'000) +
                      QStringLiteral("\nlast line");

class InfoLogAccessibleTest : public ::testing::Test {
protected:
    InfoLogAccessibleTest() { start(); }

    // Both editors hold the text anew, with no history.
    void start() {
        pair.log().clear();
        pair.log().appendReport(kText, {});
        pair.plain().setPlainText(kText);
    }

    static QAccessibleInterface* accessible(QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget);
    }
    QAccessibleInterface* log() { return accessible(&pair.logView()); }
    QAccessibleInterface* plain() { return accessible(&pair.plain()); }

    // Where the log's long line is broken into pieces, read from its document's blocks.
    std::vector<int> pieceBreaks() {
        std::vector<int> breaks;
        const QString text = pair.log().logText();
        int at = 0;
        for (QTextBlock block = pair.logView().document()->begin(); block.next().isValid();
             block = block.next()) {
            at += block.length() - 1;
            if (text[at] == u'\n')
                ++at;
            else
                breaks.push_back(at);
        }
        return breaks;
    }

    // Offsets about each piece break, and at the edges of the lines.
    std::vector<int> offsetsToRead() {
        std::vector<int> offsets{
            0, 3, 13, 14, 26, 27, 28, 11'000, int(kText.size()) - 1, int(kText.size())};
        for (const int at : pieceBreaks())
            for (const int near : {-2, -1, 0, 1, 2})
                offsets.push_back(at + near);
        return offsets;
    }

    // The row of the log's view that holds an offset, as its caret shows it: a row ends before
    // the line break that ends its line, or where the caret goes on to the next row, or, as Qt's
    // cursor ends a row wrapped at a blank, before that blank.
    std::pair<int, int> rowAt(int offset) {
        const auto top = [this](int at) { return pair.log().cursorRect(at).top(); };
        const int row = top(offset);
        int start = offset;
        while (start > 0 && kText[start - 1] != u'\n' && top(start - 1) == row)
            --start;
        int end = offset;
        while (end < kText.size() && kText[end] != u'\n' && top(end + 1) == row)
            ++end;
        const bool wrapped = end < kText.size() && kText[end] != u'\n';
        return {start, wrapped && !kText[end].isSpace() ? end + 1 : end};
    }

    LogBesidePlainEditor pair;
};

TEST_F(InfoLogAccessibleTest, TheLongLineIsHeldAsPieces) {
    ASSERT_TRUE(pair.ready());
    EXPECT_GE(pieceBreaks().size(), 2u);
}

// Reads by character, word, sentence, row, line and the whole text, at offsets about the breaks,
// give what the plain editor gives.
TEST_F(InfoLogAccessibleTest, ReadsAsAPlainEditorHoldingEachLineWhole) {
    ASSERT_TRUE(pair.ready());
    QAccessibleTextInterface* logText = log()->textInterface();
    QAccessibleTextInterface* plainText = plain()->textInterface();
    ASSERT_NE(logText, nullptr);
    EXPECT_EQ(logText->characterCount(), plainText->characterCount());
    EXPECT_TRUE(log()->text(QAccessible::Value) == plain()->text(QAccessible::Value));

    using Read =
        QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    const std::pair<const char*, Read> reads[] = {
        {"at", &QAccessibleTextInterface::textAtOffset},
        {"before", &QAccessibleTextInterface::textBeforeOffset},
        {"after", &QAccessibleTextInterface::textAfterOffset},
    };
    const QAccessible::TextBoundaryType kinds[] = {
        QAccessible::CharBoundary, QAccessible::WordBoundary,      QAccessible::SentenceBoundary,
        QAccessible::LineBoundary, QAccessible::ParagraphBoundary, QAccessible::NoBoundary};
    for (const int offset : offsetsToRead()) {
        for (const auto& [name, read] : reads) {
            for (const QAccessible::TextBoundaryType kind : kinds) {
                SCOPED_TRACE(testing::Message() << "text " << name << " offset " << offset
                                                << " by boundary " << int(kind));
                int logStart = -1, logEnd = -1, plainStart = -1, plainEnd = -1;
                const QString logRead = (logText->*read)(offset, kind, &logStart, &logEnd);
                QString plainRead = (plainText->*read)(offset, kind, &plainStart, &plainEnd);
                // A row before a piece break may end short, and the rows after it follow: the
                // log's rows are those its view shows.
                if (kind == QAccessible::LineBoundary) {
                    std::tie(plainStart, plainEnd) = rowAt(offset);
                    if (read == reads[1].second && plainStart > 0)
                        std::tie(plainStart, plainEnd) = rowAt(plainStart - 1);
                    else if (read == reads[2].second)
                        std::tie(plainStart, plainEnd) = rowAt(plainEnd);
                    plainRead = kText.sliced(plainStart, plainEnd - plainStart);
                    // Where no line is broken into pieces, those are the plain editor's rows.
                    int rowStart = -1, rowEnd = -1;
                    if (read == reads[0].second && (offset < 27 || offset > 25'027)) {
                        EXPECT_TRUE(plainText->textAtOffset(offset, kind, &rowStart, &rowEnd) ==
                                    plainRead);
                    }
                }
                EXPECT_EQ(logStart, plainStart);
                EXPECT_EQ(logEnd, plainEnd);
                EXPECT_TRUE(logRead == plainRead);
            }
        }
        const int end = std::min(offset + 20, logText->characterCount());
        EXPECT_TRUE(logText->text(offset - 10 < 0 ? 0 : offset - 10, end) ==
                    plainText->text(offset - 10 < 0 ? 0 : offset - 10, end))
            << offset;
    }
}

// The caret and the selection set through the interface are the log's, and read back as set.
TEST_F(InfoLogAccessibleTest, TheCaretAndTheSelectionGoWhereThePlainEditorsGo) {
    ASSERT_TRUE(pair.ready());
    QAccessibleTextInterface* logText = log()->textInterface();
    QAccessibleTextInterface* plainText = plain()->textInterface();
    const auto expectSame = [&] {
        EXPECT_EQ(logText->cursorPosition(), plainText->cursorPosition());
        EXPECT_EQ(logText->selectionCount(), plainText->selectionCount());
        int logStart = -1, logEnd = -1, plainStart = -1, plainEnd = -1;
        logText->selection(0, &logStart, &logEnd);
        plainText->selection(0, &plainStart, &plainEnd);
        EXPECT_EQ(logStart, plainStart);
        EXPECT_EQ(logEnd, plainEnd);
        EXPECT_EQ(pair.log().caret(), logText->cursorPosition());
    };
    const std::vector<int> offsets = offsetsToRead();
    for (const int offset : offsets) {
        SCOPED_TRACE(offset);
        logText->setCursorPosition(offset);
        plainText->setCursorPosition(offset);
        EXPECT_EQ(logText->cursorPosition(), offset);
        expectSame();
        // A selection made each way, one made on top of it, and its removal.
        for (const auto& [from, to] : {std::pair{offset, 5}, std::pair{5, offset}}) {
            logText->setSelection(0, from, to);
            plainText->setSelection(0, from, to);
            expectSame();
        }
        logText->addSelection(offset, 1);
        plainText->addSelection(offset, 1);
        expectSame();
        logText->removeSelection(0);
        plainText->removeSelection(0);
        expectSame();
    }
}

// Each character's place on the screen is where the log's caret before it stands, as wide as the
// character and as high as its row; a point in it reads back that character; scrolling to a
// stretch shows it and leaves the caret.
TEST_F(InfoLogAccessibleTest, ACharacterIsWhereTheCaretBeforeItStands) {
    ASSERT_TRUE(pair.ready());
    QAccessibleTextInterface* logText = log()->textInterface();
    QWidget* viewport = pair.logView().viewport();
    const QFontMetrics metrics(pair.logView().font());
    const QRect shown(viewport->mapToGlobal(QPoint()), viewport->size());
    for (const int offset : offsetsToRead()) {
        if (offset >= logText->characterCount() || kText[offset] == u'\n')
            continue;
        SCOPED_TRACE(offset);
        logText->scrollToSubstring(offset, offset + 1);
        const QRect place = logText->characterRect(offset);
        const QRect caret = pair.log().cursorRect(offset).translated(shown.topLeft());
        EXPECT_TRUE(shown.contains(place)) << "scrolled into view";
        EXPECT_EQ(place.width(), metrics.horizontalAdvance(kText[offset]));
        EXPECT_EQ(place.top(), caret.top());
        EXPECT_EQ(place.height(), caret.height());
        EXPECT_NEAR(place.left(), caret.center().x(), 1);
        EXPECT_EQ(logText->offsetAtPoint(place.center()), offset);
    }
    logText->setCursorPosition(3);
    logText->scrollToSubstring(20'000, 20'010);
    EXPECT_TRUE(shown.contains(logText->characterRect(20'000)));
    EXPECT_EQ(logText->cursorPosition(), 3);
}

// An edit through the interface: what it does to each editor.
struct AccessibleEdit {
    const char* name;
    std::function<void(QAccessibleInterface*)> make;
    // How many presses of Ctrl+Z take it back in the plain editor (none where it forgets its
    // history, two where it makes two steps of one edit); the log takes one.
    int plainUndos = 1;
    // Typed at the caret first: an insertion beside it joins it, as in the plain editor.
    QString typedFirst;
};

// Edits through the interface leave the text, the caret and the selection as in the plain editor,
// with no line break the user never gave; one Ctrl+Z takes each back exactly, with the caret where
// the plain editor's Undo leaves it.
TEST_F(InfoLogAccessibleTest, EditsAreTheUsersOwnStepsAsInAPlainEditor) {
    ASSERT_TRUE(pair.ready());
    const int firstBreak = pieceBreaks().front();
    const auto insert = [](int at, const QString& text) {
        return [at, text](QAccessibleInterface* a) {
            a->editableTextInterface()->insertText(at, text);
        };
    };
    const auto remove = [](int from, int to) {
        return [from, to](QAccessibleInterface* a) {
            a->editableTextInterface()->deleteText(from, to);
        };
    };
    const auto replace = [](int from, int to, const QString& text) {
        return [from, to, text](QAccessibleInterface* a) {
            a->editableTextInterface()->replaceText(from, to, text);
        };
    };
    const AccessibleEdit edits[] = {
        {"insert in the short line", insert(3, QStringLiteral("tiny ")), 1, {}},
        {"insert at a piece break", insert(firstBreak, QStringLiteral("new words ")), 1, {}},
        {"insert just after typing", insert(42, QStringLiteral("cd")), 1, QStringLiteral("ab")},
        {"insert lines", insert(firstBreak - 1, QStringLiteral("one\ntwo\r\nthree")), 1, {}},
        {"delete across a piece break", remove(firstBreak - 5, firstBreak + 5), 1, {}},
        {"delete backwards across lines", remove(30, 10), 1, {}},
        {"delete about the caret", remove(38, 45), 1, {}},
        {"replace across a piece break", replace(firstBreak - 3, firstBreak + 3, "R"), 2, {}},
        {"replace lines", replace(20, 33, "x\ny"), 2, {}},
        {"set the value",
         [](QAccessibleInterface* a) {
             a->setText(QAccessible::Value, QStringLiteral("new text"));
         },
         0,
         {}},
    };
    for (const AccessibleEdit& edit : edits) {
        SCOPED_TRACE(edit.name);
        start();
        // The caret inside the selection's stretch, which the edits meet in different ways.
        pair.log().setCaret(40);
        pair.plain().textCursor().setPosition(40);
        log()->textInterface()->setSelection(0, 35, 40);
        plain()->textInterface()->setSelection(0, 35, 40);
        if (!edit.typedFirst.isEmpty()) {
            log()->textInterface()->setCursorPosition(40);
            plain()->textInterface()->setCursorPosition(40);
            QTest::keyClicks(&pair.logView(), edit.typedFirst);
            QTest::keyClicks(&pair.plain(), edit.typedFirst);
        }
        edit.make(log());
        edit.make(plain());
        const QString text = pair.plain().toPlainText();
        EXPECT_TRUE(pair.log().logText() == text);
        EXPECT_EQ(pair.log().logLength(), text.size());
        EXPECT_EQ(pair.log().caret(), pair.plain().textCursor().position());
        EXPECT_EQ(pair.log().anchor(), pair.plain().textCursor().anchor());
        EXPECT_EQ(pair.log().refusedChanges(), 0);

        QTest::keyClick(&pair.logView(), Qt::Key_Z, Qt::ControlModifier);
        for (int undo = 0; undo < edit.plainUndos; ++undo)
            QTest::keyClick(&pair.plain(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(pair.log().logText() == kText);
        if (edit.plainUndos == 1) {
            EXPECT_TRUE(pair.plain().toPlainText() == kText);
            EXPECT_EQ(pair.log().caret(), pair.plain().textCursor().position());
        }
    }
}

} // namespace
