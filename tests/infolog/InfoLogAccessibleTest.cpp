#include "support/InfoLogDifferential.h"
#include "support/LineOfWords.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// What assistive technology meets in the Info log, through Qt's accessibility interfaces as a
// screen reader, a dictation tool or an on-screen keyboard reaches them, held against what it meets
// in a plain editor holding the same text: a short line and a line of words long enough to be
// held as pieces, whose breaks must never show.
namespace {

using log_differential::Hearing;
using log_differential::LogBesidePlainEditor;
using log_differential::Told;

const QString kText = QStringLiteral("A short line. It ends here\n") + lineOfWords(25'000) +
                      QStringLiteral("\nlast line");

// Changes of the text as assistive technology is told them, one by one. A failure shows each
// shortened: a re-cut told in full would run to some 20,000 characters.
struct ToldChanges {
    std::vector<std::string> all;
    bool operator==(const ToldChanges&) const = default;
    friend void PrintTo(const ToldChanges& told, std::ostream* out) {
        for (const std::string& one : told.all)
            *out << ' ' << (one.size() > 120 ? one.substr(0, 120) + "..." : one);
        if (told.all.empty())
            *out << " nothing";
    }
};

class InfoLogAccessibleTest : public ::testing::Test {
protected:
    InfoLogAccessibleTest() { start(); }

    // Both editors hold the text anew, with no history.
    void start(const QString& text = kText) {
        pair.log().clear();
        pair.log().appendReport(text, {});
        pair.plain().setPlainText(text);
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

    // Both carets at an offset, nothing selected.
    void placeCarets(int offset) {
        log()->textInterface()->setCursorPosition(offset);
        plain()->textInterface()->setCursorPosition(offset);
    }

    // What assistive technology is told while an action acts on the log's editor, and while the
    // same action acts on the plain editor; the action sees what is told so far.
    std::pair<Told, Told> heard(const std::function<void(QWidget&, const Told&)>& act) {
        const auto hear = [&act](QWidget& editor) {
            Told told;
            const Hearing hearing(&editor, told);
            act(editor, told);
            QApplication::processEvents();
            return told;
        };
        Told log = hear(pair.logView());
        return {std::move(log), hear(pair.plain())};
    }

    // The changes of the text told so. The actions given here touch no line break: a paragraph
    // separator told is a piece break told as one.
    std::pair<ToldChanges, ToldChanges> toldChanges(const std::function<void(QWidget&)>& act) {
        const auto described = [](const Told& told) {
            ToldChanges changes;
            for (const log_differential::ToldChange& change : told.changes) {
                EXPECT_FALSE(change.inserted.contains(QChar::ParagraphSeparator) ||
                             change.removed.contains(QChar::ParagraphSeparator))
                    << "a line break told in a line of the text";
                changes.all.push_back(log_differential::describe(change));
            }
            return changes;
        };
        const auto [log, plain] = heard([&act](QWidget& editor, const Told&) { act(editor); });
        return {described(log), described(plain)};
    }

    LogBesidePlainEditor pair;
};

ToldChanges inserted(int at, const QString& text) {
    return {{log_differential::describe({at, {}, text})}};
}

ToldChanges removed(int at, qsizetype count) {
    return {{log_differential::describe({at, QString(count, u' '), {}})}};
}

TEST_F(InfoLogAccessibleTest, TheLongLineIsHeldAsPieces) {
    ASSERT_TRUE(pair.ready());
    EXPECT_GE(pieceBreaks().size(), 2u);
}

// Assistive technology knows the log's editor by the title of the tab that shows it.
TEST_F(InfoLogAccessibleTest, TheEditorIsNamedAsItsTab) {
    EXPECT_EQ(log()->text(QAccessible::Name).toStdString(), "Info");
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

// Text typed at a break between pieces is told at its place in the log, which counts no break as
// a character: one higher for each break before it would send a screen reader to the wrong word.
TEST_F(InfoLogAccessibleTest, TypingAtAPieceBreakIsToldAtItsPlaceInTheLog) {
    ASSERT_TRUE(pair.ready());
    for (const int at : pieceBreaks()) {
        SCOPED_TRACE(at);
        start();
        placeCarets(at);
        const auto [log, plain] =
            toldChanges([](QWidget& editor) { QTest::keyClicks(&editor, QStringLiteral("X")); });
        EXPECT_EQ(log, inserted(at, QStringLiteral("X")));
        EXPECT_EQ(log, plain);
    }
}

// A keystroke after which the log cuts a long line into pieces anew is told as the one character
// it typed or removed: the re-cut changes only the document, never the log's text, and a screen
// reader told thousands of characters inserted would read nothing of them.
TEST_F(InfoLogAccessibleTest, AKeystrokeThatCutsPiecesAnewIsToldAsItsCharacter) {
    ASSERT_TRUE(pair.ready());
    // A run without blanks is cut into pieces as long as they may be: any letter typed into one
    // overfills it. A piece of words ends just after a blank: that blank removed, it is cut anew.
    const QString run = QString(25'000, u'x') + QStringLiteral("\nlast line");
    const int blankBeforeBreak = pieceBreaks().front() - 1;
    struct Keystroke {
        const char* name;
        QString text;
        int caret;
        Qt::Key key;
        ToldChanges told;
    };
    const Keystroke keystrokes[] = {
        {"a letter typed into a full piece", run, 500, Qt::Key_X,
         inserted(500, QStringLiteral("x"))},
        {"Delete of the blank that ends a piece", kText, blankBeforeBreak, Qt::Key_Delete,
         removed(blankBeforeBreak, 1)},
        {"Backspace of the blank that ends a piece", kText, blankBeforeBreak + 1, Qt::Key_Backspace,
         removed(blankBeforeBreak, 1)},
    };
    for (const Keystroke& keystroke : keystrokes) {
        SCOPED_TRACE(keystroke.name);
        start(keystroke.text);
        placeCarets(keystroke.caret);
        // How many characters of its document the log changed: more than the one of its text.
        qsizetype documentChanged = 0;
        const QMetaObject::Connection counting =
            QObject::connect(pair.logView().document(), &QTextDocument::contentsChange,
                             [&documentChanged](int, int removed, int added) {
                                 documentChanged += removed + added;
                             });
        const auto [log, plain] =
            toldChanges([&keystroke](QWidget& editor) { QTest::keyClick(&editor, keystroke.key); });
        QObject::disconnect(counting);
        EXPECT_GT(documentChanged, 1) << "the pieces were cut anew";
        EXPECT_EQ(log, keystroke.told);
        EXPECT_EQ(log, plain);
    }
}

// A paste and the removal of a selection across a piece break are told as the characters the log
// gained and lost, and Undo and Redo of them as the plain editor tells its own.
TEST_F(InfoLogAccessibleTest, EditsInALongLineAndTheirUndoAreToldAsInAPlainEditor) {
    ASSERT_TRUE(pair.ready());
    const QString pasted = QStringLiteral("twelve chars");
    const int pasteAt = 5'000;
    const int selectionEnd = pieceBreaks().front() + 20;
    const int selectionStart = selectionEnd - 54;
    QApplication::clipboard()->setText(pasted);
    const auto key = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        return [key, modifiers](QWidget& editor) { QTest::keyClick(&editor, key, modifiers); };
    };
    const auto ctrl = Qt::ControlModifier;
    placeCarets(pasteAt);
    const auto [paste, plainPaste] = toldChanges(key(Qt::Key_V, ctrl));
    EXPECT_EQ(paste, inserted(pasteAt, pasted));
    EXPECT_EQ(paste, plainPaste);

    log()->textInterface()->setSelection(0, selectionStart, selectionEnd);
    plain()->textInterface()->setSelection(0, selectionStart, selectionEnd);
    const auto [removal, plainRemoval] = toldChanges(key(Qt::Key_Delete, Qt::NoModifier));
    EXPECT_EQ(removal, removed(selectionStart, 54));
    EXPECT_EQ(removal, plainRemoval);

    const std::pair<const char*, std::function<void(QWidget&)>> steps[] = {
        {"Undo of the removal", key(Qt::Key_Z, ctrl)},
        {"Undo of the paste", key(Qt::Key_Z, ctrl)},
        {"Redo of the paste", key(Qt::Key_Z, ctrl | Qt::ShiftModifier)},
        {"Redo of the removal", key(Qt::Key_Z, ctrl | Qt::ShiftModifier)},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        const auto [log, plain] = toldChanges(step);
        EXPECT_FALSE(log.all.empty());
        EXPECT_EQ(log, plain);
    }
    EXPECT_TRUE(pair.log().logText() == pair.plain().toPlainText());
}

// The caret is told where the plain editor tells its own, once after each event, in the log's
// positions: the document's count every piece break before it as a character. Where only the
// document's positions moved, as a re-cut about a Delete moves them, or where a write of Qt's
// that the log takes back left it, nothing is told.
TEST_F(InfoLogAccessibleTest, TheCaretIsToldOnceWhereItStandsInTheLog) {
    ASSERT_TRUE(pair.ready());
    ASSERT_GE(pieceBreaks().size(), 2u);
    const int secondBreak = pieceBreaks()[1];
    const int afterBreaks = secondBreak + 6;
    const int blankBeforeBreak = pieceBreaks().front() - 1;
    const auto key = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        return [key, modifiers](QWidget& editor) { QTest::keyClick(&editor, key, modifiers); };
    };
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    struct CaretAction {
        const char* name;
        int caret;
        std::function<void(QWidget&)> act;
        QString typedFirst{};
    };
    const CaretAction actions[] = {
        {"Right onto a piece break", secondBreak - 1, key(Qt::Key_Right)},
        {"Ctrl+Right", afterBreaks, key(Qt::Key_Right, Qt::ControlModifier)},
        {"a letter typed", afterBreaks, key(Qt::Key_X)},
        {"Backspace", afterBreaks, key(Qt::Key_Backspace)},
        {"Delete", afterBreaks, key(Qt::Key_Delete)},
        {"Delete of the blank that ends a piece", blankBeforeBreak, key(Qt::Key_Delete)},
        {"Ctrl+V", afterBreaks, key(Qt::Key_V, Qt::ControlModifier)},
        {"Ctrl+Z of typing", afterBreaks, key(Qt::Key_Z, Qt::ControlModifier), "ab"},
        {"an assistive tool's caret", 0,
         [afterBreaks](QWidget& editor) {
             accessible(&editor)->textInterface()->setCursorPosition(afterBreaks);
         }},
        {"Qt's insertPlainText called on the log's editor, which the log takes back", afterBreaks,
         [this](QWidget& editor) {
             if (&editor == &pair.logView())
                 pair.logView().insertPlainText(QStringLiteral("x"));
         }},
    };
    for (const CaretAction& action : actions) {
        SCOPED_TRACE(action.name);
        start();
        placeCarets(action.caret);
        QTest::keyClicks(&pair.logView(), action.typedFirst);
        QTest::keyClicks(&pair.plain(), action.typedFirst);
        const auto [log, plain] = heard([&](QWidget& editor, const Told&) { action.act(editor); });
        const qsizetype caret = pair.log().caret();
        EXPECT_EQ(caret, pair.plain().textCursor().position());
        EXPECT_EQ(log.carets, plain.carets.empty() ? std::vector<std::string>{}
                                                   : std::vector{std::to_string(caret)});
    }
}

// Reports the program makes while an event of the user's is handled (a drag's loop lets timers
// run) are told at once, each as it was made, after what the user changed before them, as a
// plain editor tells them.
TEST_F(InfoLogAccessibleTest, ReportsMadeWhileAnEventIsHandledAreToldAtOnceEachOnItsOwn) {
    ASSERT_TRUE(pair.ready());
    start(QStringLiteral("short line\n"));
    placeCarets(0);
    const QString reports[] = {QStringLiteral("first report\n"), QStringLiteral("second\n")};
    std::vector<std::size_t> toldAtOnce;
    const auto [log, plain] = heard([&](QWidget& editor, const Told& told) {
        auto* text = static_cast<QPlainTextEdit*>(&editor);
        QObject::connect(
            text, &QPlainTextEdit::cursorPositionChanged, text,
            [&, text] {
                QTest::keyClick(text, Qt::Key_X);
                for (const QString& report : reports) {
                    if (text == &pair.logView()) {
                        pair.log().appendReport(report, {});
                        continue;
                    }
                    QTextCursor end(text->document());
                    end.movePosition(QTextCursor::End);
                    end.insertText(report);
                }
                toldAtOnce.push_back(told.changes.size());
            },
            Qt::SingleShotConnection);
        QTest::keyClick(&editor, Qt::Key_Right);
    });
    EXPECT_EQ(log.changes.size(), 3u);
    EXPECT_TRUE(log.changes == plain.changes);
    EXPECT_EQ(toldAtOnce, (std::vector<std::size_t>{3, 3}));
}

// Qt's editor would tell each change of its document itself, in the document's positions and
// reading the text of every re-cut: the log keeps its control from sending any of them, which a
// Qt that renamed the control's class would undo.
TEST_F(InfoLogAccessibleTest, AChangeOfTheLogsTextSendsNoneOfQtsOwnTextEvents) {
    ASSERT_TRUE(pair.ready());
    static QAccessible::UpdateHandler next = nullptr;
    static std::vector<QAccessible::Event> sent; // the log's editor's text events, as sent
    static const QObject* editor = nullptr;
    editor = &pair.logView();
    next = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
        const QAccessible::Event type = event->type();
        if (event->object() == editor &&
            (type == QAccessible::TextInserted || type == QAccessible::TextRemoved ||
             type == QAccessible::TextUpdated))
            sent.push_back(type);
        next(event);
    });
    placeCarets(pieceBreaks().front());
    QTest::keyClick(&pair.logView(), Qt::Key_X);
    QAccessible::installUpdateHandler(next);
    EXPECT_EQ(sent, std::vector{QAccessible::TextInserted}) << "the log's own alone";
}

// A report is told where the log ends, after a long line whose breaks are no characters of it.
TEST_F(InfoLogAccessibleTest, AReportIsToldAtTheLogsEnd) {
    ASSERT_TRUE(pair.ready());
    const QString report = lineOfWords(188);
    start(lineOfWords(30'000) + u'\n');
    ASSERT_FALSE(pieceBreaks().empty());
    const auto [log, plain] = toldChanges([&](QWidget& editor) {
        if (&editor == &pair.logView()) {
            pair.log().appendReport(report, {});
            return;
        }
        QTextCursor end(pair.plain().document());
        end.movePosition(QTextCursor::End);
        end.insertText(report);
    });
    EXPECT_EQ(pair.log().logLength(), 30'189);
    EXPECT_EQ(log, inserted(30'001, report));
    EXPECT_EQ(log, plain);
}

} // namespace
