#pragma once

// The input method as the Info log's judge (InfoLogDifferential.h) plays it to both editors: what
// it composes, shown and committed as the common input methods do, kept in view through the
// program's changes of the plain editor, and committed before a press of the left button.

#include "infolog/InfoLog.h"
#include "support/InfoLogActions.h"
#include "support/InfoLogAim.h"
#include "support/InfoLogEvents.h"
#include "support/InfoLogExceptions.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>
#include <optional>

namespace log_differential {

// What the input method composes, and how it reaches the two editors.
class InputMethod {
public:
    InputMethod(InfoLogArea& log, QPlainTextEdit& plain, Tally& tally)
        : log_(log), plain_(plain), tally_(tally) {}

    // Lets go of what it composes, as at the start of a sequence.
    void clear() { composition_.clear(); }

    // The input method composes what the last preedit showed, whatever the editor did with it
    // since, until it commits it or is told to let it go.
    void followComposition(const Action& action) {
        if (action.kind == Action::Preedit)
            composition_ = action.text;
        else if (action.kind == Action::Commit || action.reachesInputMethod())
            composition_.clear();
    }

    void commitComposition(QWidget* to) {
        if (composition_.isEmpty())
            return;
        QInputMethodEvent commit;
        commit.setCommitString(composition_);
        QApplication::sendEvent(to, &commit);
    }

    // Shows text as what an input method composes, underlined, the cursor after it.
    static void compose(QWidget* to, const QString& text) {
        QTextCharFormat underlined;
        underlined.setFontUnderline(true);
        QInputMethodEvent event(text,
                                {{QInputMethodEvent::TextFormat, 0, int(text.size()), underlined},
                                 {QInputMethodEvent::Cursor, int(text.size()), 1, {}}});
        QApplication::sendEvent(to, &event);
    }

    // A change of the program's in the plain editor while an input method composes: the input
    // method takes its composition out of view before it and shows it again after it, at the
    // caret (kExceptions: Qt's editor would leave it in the block it was composed in).
    void composeThroughProgram(const std::function<void()>& change) {
        const QString composed = plain_.textCursor().block().layout()->preeditAreaText();
        if (composed.isEmpty()) {
            change();
            return;
        }
        const int revision = plain_.document()->revision();
        {
            const Hearing::Deaf deaf;
            compose(&plain_, QString());
        }
        change();
        const Hearing::Deaf deaf;
        compose(&plain_, composed);
        if (plain_.document()->revision() != revision)
            tally_.meet(Exception::CompositionThroughProgram);
    }

    // Whether Qt's plain editor gives a press at a point to the input method: a press of any
    // button there is taken, and nothing else done with it, while one of a button other than
    // the left elsewhere is refused and changes nothing. Asked with the right button, which
    // goes to the viewport alone.
    bool pressGoesToInputMethod(QPoint point) {
        QWidget* viewport = plain_.viewport();
        QMouseEvent press(QEvent::MouseButtonPress, point, viewport->mapToGlobal(point),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        viewport->setAttribute(Qt::WA_NoMousePropagation);
        QApplication::sendEvent(viewport, &press);
        viewport->setAttribute(Qt::WA_NoMousePropagation, false);
        return press.isAccepted();
    }

    // Qt's editor asks the input method to commit what it composes before it takes a press of
    // the left button that is not the input method's, and before the second press of a double
    // click wherever it is; the log asks as well before it takes a drop. The common input methods
    // then commit it: the action meets the text committed, which stands where the composition
    // stood, and so in the rows the user aimed at. Whether a press is the input method's the
    // plain editor tells, at the spot where the press stands from the caret in each editor:
    // where the log's rows differ from the plain editor's (beside a piece break), the two spots
    // may differ, and the press is left out when the plain editor answers them otherwise. The two
    // editors' aims at the press are taken only where it may commit; the caller holds the plain
    // editor to the log's capacity once it has committed.
    enum class BeforePress { Nothing, Committed, LeftOut };
    BeforePress commitBeforePress(const Action& action, const Editor& plain, const Editor& log,
                                  const std::function<std::optional<Aim>(const Editor&)>& aim) {
        const bool drop = action.kind == Action::Drop || action.kind == Action::MoveDrop ||
                          action.kind == Action::SelectionDrop;
        const bool anywhere =
            drop || action.kind == Action::DoubleClick || action.kind == Action::TripleClick;
        const bool leftPress = anywhere || action.kind == Action::Click ||
                               action.kind == Action::ShiftClick || action.kind == Action::Drag;
        if (composition_.isEmpty() || !leftPress)
            return BeforePress::Nothing;
        const std::optional<Aim> plainAim = aim(plain);
        const std::optional<Aim> logAim = aim(log);
        if (!plainAim || !logAim)
            return BeforePress::Nothing; // left out as a click the view cannot aim
        if (!anywhere) {
            const QPoint caret = plain_.cursorRect().topLeft();
            const QPoint logSpot = caret + logAim->point - log.caretRect(log_.caret()).topLeft();
            const bool inputMethods = pressGoesToInputMethod(plainAim->point);
            if (inputMethods != pressGoesToInputMethod(logSpot))
                return BeforePress::LeftOut;
            if (inputMethods)
                return BeforePress::Nothing;
        }
        if (drop)
            tally_.meet(Exception::DropWhileComposing);
        commitComposition(plain.view);
        commitComposition(log.view);
        composition_.clear();
        QApplication::processEvents();
        return BeforePress::Committed;
    }

private:
    InfoLogArea& log_;
    QPlainTextEdit& plain_;
    Tally& tally_;
    QString composition_; // what the input method composes
};

} // namespace log_differential
