/*
 * Checks that each Plot menu command, called through its App handler, either flips its menu item's
 * check mark or leaves it when the model lacks what it plots, and repaints the plot canvas, the
 * Mohr canvas, both or neither. The fixture shows both canvases side by side. A paint-counting
 * event filter on each canvas, made just before the handler runs, records which canvases got paint
 * events once the pending events are processed. Each case runs once from an unchecked item and
 * once from a checked one.
 */
#include "app/App.h"
#include "mainwindow/Window1.h"
#include "platform/widgets/CanvasWidget.h"
#include "support/WindowFixture.h"

#include <QTest>
#include <functional>

using namespace Module_Globals;

namespace {

// Counts the paints a canvas receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the paint reach the canvas, so counting never changes what is
        // drawn.
        return false;
    }
};

class PlotSwitchesTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window = Window1::instance();
        // Both canvases side by side and visible, so an invalidation shows as a paint.
        window->MohrCanvas()->show();
        window->Canvas1()->setGeometry(0, 0, 200, 200);
        window->MohrCanvas()->setGeometry(220, 0, 200, 200);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Paints still pending from this setup are delivered here, before any counter exists, so
        // the first case does not count them.
        QApplication::processEvents();
    }

    Window1* window = nullptr;
};

TEST_F(PlotSwitchesTest, EachSwitchInvertsItsMarkAndRepaintsItsCanvases) {
    struct Case {
        const char* item;
        bool (App::*handler)();
        // Written to FossilEntered before the handler runs: with false, PlotFossil keeps its mark
        // and repaints nothing.
        bool fossils;
        // Written to nlines: with 0, PlotParticlePaths keeps its mark yet still repaints the plot
        // canvas.
        std::int64_t lineCount;
        bool markChanges;
        bool plotRepaints;
        bool mohrRepaints;
    };
    const Case cases[] = {
        {"PlotCircle", &App::_PlotCircle_Action, false, 0, true, true, false},
        {"PlotBox", &App::_PlotBox_Action, false, 0, true, true, false},
        {"PlotTriangle", &App::_PlotTriangle_Action, false, 0, true, true, true},
        {"PlotLines", &App::_PlotLines_Action, false, 0, true, true, true},
        {"PlotFossil", &App::_Plotfossil_Action, true, 0, true, true, false},
        {"PlotFossil", &App::_Plotfossil_Action, false, 0, false, false, false},
        {"PlotPrincipalAxes", &App::_PlotPrincipalAxes_Action, false, 0, true, true, false},
        {"PlotLNFE", &App::_PlotLNFE_Action, false, 0, true, true, true},
        {"PlotParticlePaths", &App::_PlotParticlePaths_Action, false, 1, true, true, false},
        {"PlotParticlePaths", &App::_PlotParticlePaths_Action, false, 0, false, true, false},
        {"PlotShowOriginalObjects", &App::_PlotShowOriginalObjects_Action, false, 0, true, true,
         false},
        {"PlotHideDeformedObjects", &App::_PlotHideDeformedObjects_Action, false, 0, true, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        FossilEntered = c.fossils;
        nlines = c.lineCount;
        QAction* item = MenuBar1::instance().item(QString::fromLatin1(c.item));
        for (bool before : {false, true}) {
            item->setChecked(before);
            // Fresh counters for each run, so paints from earlier runs are not counted; each
            // filter goes away with its counter.
            PaintCounter plot(window->Canvas1()), mohr(window->MohrCanvas());
            EXPECT_TRUE((App::instance().*c.handler)());
            QApplication::processEvents();
            // For example, with markChanges true and before false, the item must end checked.
            EXPECT_EQ(item->isChecked(), c.markChanges ? !before : before);
            EXPECT_EQ(plot.paints > 0, c.plotRepaints);
            EXPECT_EQ(mohr.paints > 0, c.mohrRepaints);
        }
    }
}

} // namespace
