#pragma once

#include "app/App.h"
#include "inspector/Inspector.h"
#include "mainwindow/Window1.h"
#include "model/Module_Globals.h"
#include "platform/widgets/CanvasWidget.h"
#include "support/FakeServices.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <iomanip>
#include <sstream>
#include <string>

// Counts the paints a widget receives, so a test can tell whether something asked for one.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Every style and option the inspector shows, as text, so two states compare field by field.
inline std::string describeStyles() {
    using namespace Module_Globals;
    std::ostringstream out;
    out << std::setprecision(17);
    const auto style = [&](const char* name, const Style& s) {
        out << name << " weight " << s.lineWeight << " fill " << std::hex << s.fillColor << std::dec
            << " fillOpacity " << s.fillOpacity << " line " << std::hex << s.lineColor << std::dec
            << " lineOpacity " << s.lineOpacity << " dash " << s.lineDash << "\n";
    };
    style("box", boxStyle);
    style("circle", circleStyle);
    style("tri", triStyle);
    style("fossil", fossilStyle);
    style("paxes", PaxesStyle);
    style("lnfe", LNFEstyle);
    style("short", shortStyle);
    style("leng", lengStyle);
    style("long", longStyle);
    for (int i = 0; i <= 4; ++i)
        style(("line" + std::to_string(i)).c_str(), lineStyle(i));
    out << "noColorByStrain " << noColorByStrain << " TriBisectors " << TriBisectors
        << " undeformedGray " << undeformedGray << " UnDeformedOpacity " << UnDeformedOpacity
        << "\n";
    return out.str();
}

// The program as it starts, with the inspector shown over the plot tab and the services faked.
class InspectorTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        App::instance().Event_Open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window1::instance()));
        App::instance()._WindowsInspector_Action();
        inspector = Inspector::instance();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(inspector));
        settle();
    }

    void TearDown() override {
        // The inspector belongs to the main window, which the base fixture discards; one that
        // was closed (as by File > Exit) is discarded with whatever else waits for deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowTest::TearDown();
        EXPECT_EQ(Inspector::existing(), nullptr);
    }

    static void settle() {
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // Brings the tab holding control to the front, as the user would before using it.
    void showTabOf(QWidget* control) {
        QTabWidget* panel = inspector->TabPanel1();
        for (QWidget* w = control; w; w = w->parentWidget())
            if (const int tab = panel->indexOf(w); tab >= 0)
                panel->setCurrentIndex(tab);
        settle();
    }

    // Replaces the field's text keystroke by keystroke, as the user types it.
    void typeInto(QLineEdit* field, const QString& text) {
        showTabOf(field);
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, text);
    }

    // Makes the main window active and then the inspector, as a user's clicks would.
    void reactivate() {
        Window1::instance()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window1::instance()));
        inspector->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(inspector));
        settle();
    }

    ScopedFakeServices fake;
    Inspector* inspector = nullptr;
};
