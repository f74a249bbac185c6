#include "infolog/InfoLog.h"
#include "platform/text/LongLines.h"
#include "support/InfoLogDifferential.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Where an editor's view stands, as the user sees it: the text's position at the start of the
// top row, the rows shown from there down to the caret's, and where the caret's row is drawn.
struct View {
    qsizetype top = 0;
    QStringList rowsAboveCaret;
    int caretY = 0;
};

// The first edits of a long line's full piece, against a plain editor holding the line whole: the
// log cuts the piece anew, and its view must hold still as the plain editor's does.
class InfoLogEditViewTest : public testing::Test {
protected:
    // 3,000 words of nine letters, each with a blank after it: every piece of the log is as long
    // as a piece may be, so the first character into one makes it too long.
    static QString wordsLine() {
        QString line;
        for (int i = 0; i < 3'000; ++i)
            line += QStringLiteral("w%1abcd ").arg(i, 4, 10, QChar(u'0'));
        return line;
    }

    // The two editors afresh, side by side, holding the line.
    void makeEditors() {
        side_.reset();
        side_.emplace();
        ASSERT_TRUE(side_->ready());
        log_ = &side_->log();
        logView_ = &side_->logView();
        plain_ = &side_->plain();
        log_->appendReport(wordsLine(), {});
        plain_->setPlainText(wordsLine());
        ASSERT_EQ(longLineCuts(wordsLine()).constFirst(), kLongestPiece) << "the piece is not full";
    }

    static void settle(QPlainTextEdit* view) {
        view->viewport()->repaint();
        QApplication::processEvents();
    }

    // The log's line is its only one, so a document position counts a block break for each piece
    // before it.
    qsizetype inText(QPlainTextEdit* view, const QTextCursor& at) const {
        return view == plain_ ? at.position() : at.position() - at.blockNumber();
    }

    // Shows the row that holds `top` at the view's top, then puts the caret at `caret`.
    void showAt(QPlainTextEdit* view, qsizetype top, qsizetype caret) {
        if (view == plain_) {
            QTextCursor at = plain_->textCursor();
            at.setPosition(int(caret));
            plain_->setTextCursor(at);
        } else {
            log_->setCaret(caret);
        }
        settle(view);
        QTextDocument* document = view->document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            document->documentLayout()->blockBoundingRect(block);
        QTextBlock block = document->begin();
        while (block.next().isValid() && inText(view, QTextCursor(block.next())) <= top)
            block = block.next();
        const qsizetype inBlock = top - inText(view, QTextCursor(block));
        view->verticalScrollBar()->setValue(
            block.firstLineNumber() +
            block.layout()->lineForTextPosition(int(inBlock)).lineNumber());
        settle(view);
    }

    View seen(QPlainTextEdit* view) const {
        View seen;
        const QTextCursor top = view->cursorForPosition(QPoint(1, 1));
        const QTextLine topRow = top.block().layout()->lineForTextPosition(top.positionInBlock());
        QTextCursor rowStart = top;
        rowStart.setPosition(top.block().position() + topRow.textStart());
        seen.top = inText(view, rowStart);
        seen.caretY = view->cursorRect().top();
        const int rowHeight = view->fontMetrics().lineSpacing();
        for (int y = 1; y < seen.caretY; y += rowHeight) {
            const QTextCursor at = view->cursorForPosition(QPoint(1, y));
            const QTextLine row = at.block().layout()->lineForTextPosition(at.positionInBlock());
            seen.rowsAboveCaret.append(at.block().text().mid(row.textStart(), row.textLength()));
        }
        return seen;
    }

    std::optional<log_differential::LogBesidePlainEditor> side_;
    InfoLogArea* log_ = nullptr;
    QPlainTextEdit* logView_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
};

std::string describe(const View& view) {
    return "top row at " + std::to_string(view.top) + ", caret's row at y " +
           std::to_string(view.caretY) + ", " + std::to_string(view.rowsAboveCaret.size()) +
           " rows above it";
}

// A key, a paste and a dead key's letter into the line's first piece, which each makes too long,
// with the view's top row in either half of the piece and the caret near the view's top, in its
// middle, at its bottom and at the end of the piece's last row; then Undo and Redo. The text on
// the view's top row stays there, the rows above the caret keep their text, and the caret's row
// moves on the screen no more than the plain editor's does, within a row; Undo and Redo give back
// the view before and after the edit.
TEST_F(InfoLogEditViewTest, AnEditThatCutsAPieceAnewLeavesTheViewWhereAPlainEditorLeavesIt) {
    const struct {
        const char* name;
        std::function<void(QPlainTextEdit*)> edit;
    } edits[] = {
        {"a key", [](QPlainTextEdit* view) { QTest::keyClick(view, Qt::Key_Q); }},
        {"a paste",
         [](QPlainTextEdit* view) {
             QApplication::clipboard()->setText(QStringLiteral("hello world "));
             QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
         }},
        {"a dead key's letter",
         [](QPlainTextEdit* view) {
             QInputMethodEvent composed;
             composed.setCommitString(QStringLiteral("é"));
             QApplication::sendEvent(view, &composed);
         }},
    };
    const struct {
        const char* name;
        qsizetype top, caret;
    } places[] = {
        {"top row in the first half, caret near the top", 2'000, 2'125},
        {"top row in the first half, caret in the middle", 2'000, 3'005},
        {"top row in the first half, caret at the bottom", 2'000, 3'805},
        {"top row in the second half, caret near the top", 7'000, 7'125},
        {"top row in the second half, caret in the middle", 7'000, 8'005},
        {"top row in the second half, caret at the bottom", 7'000, 8'805},
        {"caret at the end of the piece's last row", 9'300, kLongestPiece - 1},
    };
    for (const auto& edit : edits) {
        for (const auto& place : places) {
            SCOPED_TRACE(std::string(edit.name) + ", " + place.name);
            makeEditors();
            if (HasFatalFailure())
                return;
            View before[2], after[2], undone[2], redone[2];
            QPlainTextEdit* views[] = {plain_, logView_};
            for (int i = 0; i < 2; ++i) {
                QPlainTextEdit* view = views[i];
                showAt(view, place.top, place.caret);
                view->setFocus();
                before[i] = seen(view);
                edit.edit(view);
                settle(view);
                after[i] = seen(view);
                QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
                settle(view);
                undone[i] = seen(view);
                QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                settle(view);
                redone[i] = seen(view);
            }
            ASSERT_TRUE(log_->logText() == plain_->toPlainText());
            ASSERT_TRUE(before[1].caretY >= 0 && before[1].caretY < logView_->viewport()->height())
                << "the caret is not in view: " << describe(before[1]);
            // The plain editor's view holds still in every case here.
            ASSERT_EQ(after[0].top, before[0].top);
            const int row = logView_->fontMetrics().lineSpacing();
            EXPECT_EQ(after[1].top, before[1].top)
                << describe(before[1]) << ", then " << describe(after[1]);
            EXPECT_LE(std::abs((after[1].caretY - before[1].caretY) -
                               (after[0].caretY - before[0].caretY)),
                      row)
                << "log " << describe(before[1]) << ", then " << describe(after[1])
                << "; plain editor " << describe(before[0]) << ", then " << describe(after[0]);
            // Rows above the caret's row keep their text; the one just above may take the start
            // of a word the edit lengthened, as in a plain editor.
            const qsizetype above = before[1].rowsAboveCaret.size() - 1;
            EXPECT_EQ(after[1].rowsAboveCaret.mid(0, above).join(u'|').toStdString(),
                      before[1].rowsAboveCaret.mid(0, above).join(u'|').toStdString());
            EXPECT_EQ(undone[1].top, before[1].top);
            EXPECT_EQ(undone[1].caretY, before[1].caretY);
            EXPECT_EQ(undone[1].rowsAboveCaret.join(u'|').toStdString(),
                      before[1].rowsAboveCaret.join(u'|').toStdString());
            EXPECT_EQ(redone[1].top, after[1].top);
            EXPECT_EQ(redone[1].caretY, after[1].caretY);
        }
    }
}

} // namespace
