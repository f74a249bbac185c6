#pragma once

#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"
#include "platform/widgets/ListBox.h"
#include "support/FakeServices.h"
#include "support/ModelSnapshot.h"
#include "support/PlaceModel.h"
#include "support/WindowFixture.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <vector>

// A placed model (box, circle, triangle and two lines about (600, 300)) in a fresh main window,
// with scripted services, for driving the Model commands and their dialogs.
class DeformationTest : public WindowTest {
public:
    // Replaces the field's text as the user does: select all, then type.
    static void retype(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, text);
    }

    // Types text into field as the user does and expects its last key to leave the other fields
    // showing what they showed, and no field showing "NaN" or "Inf" in any case.
    static void typeKeepingTheOthers(QLineEdit* field, const QString& text,
                                     const std::vector<QLineEdit*>& fields) {
        retype(field, text.chopped(1));
        std::vector<QString> before;
        for (const QLineEdit* f : fields)
            before.push_back(f->text());
        QTest::keyClicks(field, text.right(1));
        for (std::size_t i = 0; i < fields.size(); ++i) {
            SCOPED_TRACE(fields[i]->objectName().toStdString());
            const QString shown = fields[i]->text();
            EXPECT_FALSE(shown.contains(QStringLiteral("nan"), Qt::CaseInsensitive) ||
                         shown.contains(QStringLiteral("inf"), Qt::CaseInsensitive))
                << shown.toStdString();
            if (fields[i] != field) {
                EXPECT_EQ(shown.toStdString(), before[i].toStdString());
            }
        }
    }

    // Runs the animation timer's ticks by hand until it stops; returns the number of ticks.
    static int runTicks(int atMost = 1000) {
        QTimer* timer = Window1::instance()->Timer1();
        int ticks = 0;
        while (timer->isActive() && ticks < atMost) {
            Window1::instance()->Timer1_Action();
            ++ticks;
        }
        return ticks;
    }

    // The objects every test starts from: box, circle, triangle and two lines about (600, 300).
    static void placeObjects() {
        using namespace Module_Globals;
        placeModel(600, 300, 100, {30, -45});
        box = circle = triangle = lines = true;
    }

protected:
    void SetUp() override {
        WindowTest::SetUp();
        Window1::instance();
        placeObjects();
        Window1::instance()->refillLineSelector();
    }

    // Every step from 0 to nstep is recorded once: in the step table, the measurements and the
    // particle paths.
    static void expectStepsAndRowsInStep() {
        using namespace Module_Globals;
        EXPECT_EQ(Window1::instance()->Listbox1()->rowCount(), nstep + 1);
        EXPECT_EQ(allLines.ubound(2), nstep);
        if (nlines >= 1) {
            EXPECT_EQ(ParticlePaths.ubound(2), nstep);
        }
    }

    ScopedFakeServices fake;
};
