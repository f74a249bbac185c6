// The Info log beside a plain editor on a real X server, given real pointer and key events through
// the server's test extension (xdotool): the drags and the dead keys that Qt's own editor handles
// itself. After the same events the log must hold what the plain editor holds, and Undo must take
// back what the plain editor's Undo takes back.
#include "support/ActivateWindow.h"
#include "support/ExternalTool.h"
#include "support/InfoLogDifferential.h"
#include "support/LineOfWords.h"

#include <QCursor>
#include <QDropEvent>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace {

using log_differential::Editor;
using log_differential::firstDifference;
using log_differential::LogBesidePlainEditor;

// The events the server made so far, taken in. The program asks where the pointer is, a round trip
// whose answer comes after every event made before it; its reader thread then hands them on.
void takeInTheEvents() {
    for (int i = 0; i < 3; ++i) {
        (void)QCursor::pos();
        QTest::qWait(20);
    }
}

// Runs xdotool, the program taking in its events meanwhile: a drag runs an event loop of its own
// until the button goes up, and the drop lands while xdotool still moves the pointer.
void xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    ASSERT_TRUE(QTest::qWaitFor([&tool] { return tool.state() == QProcess::NotRunning; }, 60'000))
        << "xdotool " << arguments.join(u' ').toStdString() << " did not finish";
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    takeInTheEvents();
}

// The text an editor holds: the log's as a saved model stores it.
QString textOf(LogBesidePlainEditor& editors, bool log) {
    return log ? editors.log().logText() : editors.plain().toPlainText();
}

// Gives the keys to one of the two editors, its window active.
void keysTo(LogBesidePlainEditor& editors, bool log, const QStringList& keys) {
    ASSERT_NO_FATAL_FAILURE(activateWindow(&editors.window()));
    (log ? static_cast<QWidget*>(&editors.log()) : &editors.plain())->setFocus();
    ASSERT_NO_FATAL_FAILURE(xdotool(keys));
}

// The point on the screen where a click puts the caret before the character at `at`, the view
// scrolled to show it; none where the view cannot, or the click would land elsewhere.
std::optional<QPoint> pointBefore(const Editor& editor, const QString& text, qsizetype at) {
    const std::optional<log_differential::Aim> aim =
        log_differential::aimAt(editor, text, log_differential::Place{.at = at});
    if (!aim || !aim->landsThere)
        return std::nullopt;
    return editor.view->viewport()->mapToGlobal(aim->point);
}

QStringList at(QPoint point) {
    return {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())};
}

// Another window of the program, taking what is dropped on it as a move or as a copy.
class DropWindow final : public QWidget {
public:
    explicit DropWindow(Qt::DropAction action) : action_(action) { setAcceptDrops(true); }
    QString received;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { take(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { take(event); }
    void dropEvent(QDropEvent* event) override {
        received = event->mimeData()->text();
        take(event);
    }

private:
    void take(QDropEvent* event) {
        event->setDropAction(action_);
        event->accept();
    }
    const Qt::DropAction action_;
};

class InfoLogOnXTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs real pointer and key events, from an X server";
    }
};

// What an editor held after a drag and after one Ctrl+Z, where its caret then stood, and what
// the other window received.
struct AfterTheDrag {
    QString dropped, undone, received;
    qsizetype undoneCaret = -1;
};

// A selection across the first break of a long line, made with a click and a Shift+click, dragged
// with the button held by a real pointer to a few rows above it, and to another window that takes
// it as a move or as a copy. The log then holds what a plain editor holds after the same drag, and
// one Ctrl+Z takes back what the plain editor's takes back, the caret left where the plain
// editor's is.
TEST_F(InfoLogOnXTest, ADragAcrossABreakActsAsInAPlainEditor) {
    const QString line = lineOfWords(30'000);
    const qsizetype cut = longLineCuts(line).constFirst();
    const qsizetype start = cut - 25, end = cut + 25, target = start - 400;
    const struct {
        const char* name;
        std::optional<Qt::DropAction> out; // dropped on another window, taken as this
    } drags[] = {
        {"a few rows up", std::nullopt},
        {"out, taken as a move", Qt::MoveAction},
        {"out, taken as a copy", Qt::CopyAction},
    };
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.name);
        LogBesidePlainEditor editors;
        ASSERT_TRUE(editors.ready());
        DropWindow other(drag.out.value_or(Qt::CopyAction));
        if (drag.out) {
            const QRect editorsFrame = editors.window().frameGeometry();
            other.setGeometry(QRect(editorsFrame.bottomLeft() + QPoint(40, 60), QSize(300, 200)));
            other.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
            ASSERT_FALSE(other.frameGeometry().intersects(editors.window().frameGeometry()));
        }
        AfterTheDrag after[2];
        for (const bool log : {false, true}) {
            SCOPED_TRACE(log ? "the log" : "the plain editor");
            const Editor editor = log ? editors.logEditor() : editors.plainEditor();
            QApplication::clipboard()->setText(line);
            ASSERT_NO_FATAL_FAILURE(keysTo(editors, log, {"key", "ctrl+v", "Return"}));
            ASSERT_NO_FATAL_FAILURE(keysTo(editors, log, {"type", "tail line"}));
            ASSERT_NO_FATAL_FAILURE(keysTo(editors, log, {"key", "ctrl+Home"}));
            const QString before = textOf(editors, log);
            ASSERT_EQ(before, line + "\ntail line");

            const std::optional<QPoint> from = pointBefore(editor, before, start);
            const std::optional<QPoint> to = pointBefore(editor, before, end);
            const std::optional<QPoint> press = pointBefore(editor, before, start + 3);
            const std::optional<QPoint> drop = drag.out ? other.mapToGlobal(other.rect().center())
                                                        : pointBefore(editor, before, target);
            ASSERT_TRUE(from && to && press && drop) << "a point of the drag is out of view";
            ASSERT_NO_FATAL_FAILURE(xdotool(at(*from) + QStringList{"click", "1"}));
            ASSERT_NO_FATAL_FAILURE(
                xdotool(at(*to) + QStringList{"keydown", "shift", "click", "1", "keyup", "shift"}));
            const QTextCursor selected = editor.view->textCursor();
            ASSERT_EQ(log ? editors.log().anchor() : selected.anchor(), start);
            ASSERT_EQ(log ? editors.log().caret() : selected.position(), end);

            // The button held, the pointer goes past the distance that starts a drag, then on in
            // steps to where it lets go.
            const QPoint started = *press + QPoint(0, -2 * QApplication::startDragDistance());
            ASSERT_NO_FATAL_FAILURE(
                xdotool(at(*press) + QStringList{"mousedown", "1", "sleep", "0.2"} + at(started) +
                        QStringList{"sleep", "0.2"} + at((started + *drop) / 2) +
                        QStringList{"sleep", "0.2"} + at(*drop) + QStringList{"sleep", "0.2"} +
                        at(*drop + QPoint(1, 0)) + QStringList{"sleep", "0.2", "mouseup", "1"}));
            after[log].dropped = textOf(editors, log);
            after[log].received = std::exchange(other.received, {});
            ASSERT_NO_FATAL_FAILURE(keysTo(editors, log, {"key", "ctrl+z"}));
            after[log].undone = textOf(editors, log);
            after[log].undoneCaret =
                log ? editors.log().caret() : editors.plain().textCursor().position();
        }
        const AfterTheDrag& plain = after[false];
        const AfterTheDrag& log = after[true];
        ASSERT_TRUE(drag.out ? plain.received == line.mid(start, end - start)
                             : plain.dropped != plain.undone)
            << "the drag never reached its place in the plain editor";
        EXPECT_TRUE(log.received == plain.received);
        EXPECT_TRUE(log.dropped == plain.dropped)
            << "after the drop: " << firstDifference(log.dropped, plain.dropped);
        EXPECT_TRUE(log.undone == plain.undone)
            << "after Ctrl+Z: " << firstDifference(log.undone, plain.undone);
        EXPECT_EQ(log.undoneCaret, plain.undoneCaret);
    }
}

// Dead keys need a keymap that holds them: for a key the keymap lacks, xdotool binds a spare one
// and unbinds it straight away, maybe before the program has read the keymap. The international
// US layout holds the dead acute on the apostrophe's key. The keymap the server had comes back
// afterwards.
class KeymapWithDeadKeys {
public:
    KeymapWithDeadKeys() {
        problem_ = runTool(QStringLiteral("xkbcomp"), {"-w", "0", display(), keymap()}).problem;
        saved_ = problem_.isEmpty();
        if (saved_)
            problem_ =
                runTool(QStringLiteral("setxkbmap"), {"-layout", "us", "-variant", "intl"}).problem;
        takeInTheEvents();
    }
    ~KeymapWithDeadKeys() {
        if (saved_) {
            EXPECT_EQ(runTool(QStringLiteral("xkbcomp"), {"-w", "0", keymap(), display()})
                          .problem.toStdString(),
                      "");
        }
        takeInTheEvents();
    }
    const QString& problem() const { return problem_; }

private:
    static QString display() { return qEnvironmentVariable("DISPLAY"); }
    QString keymap() const { return dir_.filePath(QStringLiteral("keymap.xkb")); }
    QTemporaryDir dir_;
    QString problem_;
    bool saved_ = false;
};

// The acute dead key and "e" compose "é" through Qt's compose input context: in a long line held
// in pieces, where the log must gain that one character and no line break, and at the end of a
// short typed line, where Ctrl+Z takes back what was composed with the typing after it, and a
// second Ctrl+Z the typing before it, as in a plain editor.
TEST_F(InfoLogOnXTest, ADeadKeyComposesAsInAPlainEditor) {
    const KeymapWithDeadKeys keymap;
    ASSERT_EQ(keymap.problem().toStdString(), "");
    const QString line = lineOfWords(25'000);
    const struct {
        const char* name;
        // xdotool's arguments; after each the texts are compared. The dead key comes on its own:
        // the compose input context sends what it composed at once, ahead of keys still queued.
        QList<QStringList> keys;
    } cases[] = {
        {"in a long line",
         {{"key", "ctrl+v", "ctrl+Home", "Right", "Right", "Right"}, {"key", "dead_acute", "e"}}},
        {"in a short line, then Undo",
         {{"type", "second line typed"},
          {"key", "dead_acute", "e"},
          {"type", "x"},
          {"key", "ctrl+z"},
          {"key", "ctrl+z"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogBesidePlainEditor editors;
        ASSERT_TRUE(editors.ready());
        QList<QString> texts[2];
        for (const bool log : {false, true}) {
            SCOPED_TRACE(log ? "the log" : "the plain editor");
            QApplication::clipboard()->setText(line);
            for (const QStringList& keys : c.keys) {
                ASSERT_NO_FATAL_FAILURE(keysTo(editors, log, keys));
                texts[log] += textOf(editors, log);
            }
        }
        ASSERT_TRUE(std::ranges::any_of(texts[false],
                                        [](const QString& text) { return text.contains(u'é'); }))
            << "the plain editor composed no é: dead keys need the compose input context "
               "(QT_IM_MODULE=compose) and a UTF-8 locale";
        for (qsizetype i = 0; i < c.keys.size(); ++i)
            EXPECT_TRUE(texts[true][i] == texts[false][i])
                << "after xdotool " << c.keys[i].join(u' ').toStdString() << ": "
                << firstDifference(texts[true][i], texts[false][i]);
    }
}

// End pressed on the last row of a long line's first piece, then "Z" typed, by the server's
// keys: the caret goes before the blank the row ends in, as a plain editor's End on a row wrapped
// there, and "Z" shows where the caret was drawn.
TEST_F(InfoLogOnXTest, TypingAfterEndOnAPiecesLastRowShowsWhereTheCaretWasDrawn) {
    LogBesidePlainEditor editors;
    ASSERT_TRUE(editors.ready());
    const QString line = lineOfWords(30'000);
    const qsizetype cut = longLineCuts(line).constFirst();
    editors.log().appendReport(line, QTextCharFormat());
    editors.log().setCaret(cut - 3);
    ASSERT_NO_FATAL_FAILURE(keysTo(editors, true, {"key", "End"}));
    ASSERT_EQ(editors.log().caret(), cut - 1);
    const QRect drawn = editors.logView().cursorRect();
    ASSERT_NO_FATAL_FAILURE(keysTo(editors, true, {"type", "Z"}));
    ASSERT_TRUE(editors.log().logText() == line.left(cut - 1) + u'Z' + line.mid(cut - 1));
    EXPECT_EQ(editors.log().cursorRect(cut - 1).topLeft(), drawn.topLeft());
}

} // namespace
