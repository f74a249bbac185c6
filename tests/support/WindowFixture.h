#pragma once

#include "app/MenuBar1.h"
#include "mainwindow/Window1.h"
#include "support/ModelFixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

// For tests that use the main window: the model starts and ends as at program start, every menu
// check mark starts cleared, and the main window is discarded afterwards so the next test builds
// a fresh one. A window left by an earlier test is discarded first.
class WindowTest : public FreshModelTest {
protected:
    void SetUp() override {
        FreshModelTest::SetUp();
        discardWindow(); // a test without this fixture may have left one behind
        clearCheckMarks();
    }
    void TearDown() override {
        discardWindow();
        clearCheckMarks();
        FreshModelTest::TearDown();
    }

    static void discardWindow() {
        delete Window1::existing();
        QApplication::processEvents();
    }

    static void clearCheckMarks() {
        for (QMenu* menu : MenuBar1::instance().menus())
            for (QAction* action : menu->findChildren<QAction*>())
                action->setChecked(false);
    }
};
