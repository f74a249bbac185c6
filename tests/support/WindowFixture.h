#pragma once

#include "app/MenuBar1.h"
#include "mainwindow/Window1.h"
#include "support/ModelFixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

// For tests that use the main window: the model starts and ends as at program start, every menu
// check mark starts cleared, and the main window is discarded afterwards so the next test builds
// a fresh one.
class WindowTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        clearCheckMarks();
    }
    void TearDown() override {
        delete Window1::existing();
        QApplication::processEvents();
        clearCheckMarks();
        ModelTest::TearDown();
    }

    static void clearCheckMarks() {
        for (QMenu* menu : MenuBar1::instance().menus())
            for (QAction* action : menu->findChildren<QAction*>())
                action->setChecked(false);
    }
};
