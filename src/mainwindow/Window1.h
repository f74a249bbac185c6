#pragma once

#include "infolog/InfoLog.h"
#include "platform/core/Array.h"
#include "platform/scene/CanvasFrame.h"
#include "platform/scene/Scene.h"
#include "plot/PlotBuilders.h"

#include <QMainWindow>
#include <QSize>
#include <QTextCharFormat>
#include <cstdint>
#include <memory>
#include <optional>

class CanvasWidget;
class ListBox;
class MainWindowView;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QTabWidget;
class QTimer;

// The program's one main window: the tab panel with the Plot, Mohrs Circle and Info pages, the
// plot and Mohr canvases, the Info log, the step table with its line selector, the read-out
// fields and the animation timer. Its members include the canvas handlers, the step log, the
// export commands and forwards to the plot's builders on its own marks and canvases.
class Window1 : public QMainWindow {
    Q_OBJECT
public:
    // The main window, created (and shown) when none is open. Never returns a closed window.
    static Window1* instance();
    // The open main window, or nullptr; creates nothing.
    static Window1* existing();

    ~Window1() override;

    // Tab numbers of TabPanel1.
    static constexpr int kPlotTab = 0;
    static constexpr int kMohrsCircleTab = 1;
    static constexpr int kInfoTab = 2;

    // Sets the content area (below the menu bar) to width x height, no smaller than the
    // window's minimum and no larger than the screen allows.
    void setContentSize(int width, int height);

    // Properties
    std::int64_t initX = 0; // last press on either canvas
    std::int64_t initY = 0;
    bool draggingLine = false;   // a measuring drag on the plot canvas
    bool placementSound = false; // this press has dragged a placement that may end
    std::int64_t Xnow = 0;       // current point of a drag on either canvas
    std::int64_t Ynow = 0;
    double scaleFactor = 1.0; // Mohr diagram: pixels per unit
    double xOffset = 0;       // Mohr diagram: origin
    double yOffset = 0;
    bool draggingMohrLine = false;
    Array1<double> MohrCenter{2}; // elements 1 (x) and 2 (y) of the Mohr circle's centre

    // Controls
    QTabWidget* TabPanel1() const { return tabPanel1_; }
    QLineEdit* TextField1() const { return textField1_; }
    QLineEdit* TextField2() const { return textField2_; }
    CanvasWidget* Canvas1() const { return canvas1_; }
    InfoLogArea* TextArea1() const { return textArea1_; }
    QLineEdit* TextField3() const { return textField3_; }
    ListBox* Listbox1() const { return listbox1_; }
    QComboBox* PopupMenu1() const { return popupMenu1_; }
    QLabel* Label1() const { return label1_; }
    CanvasWidget* MohrCanvas() const { return mohrCanvas_; }
    QLineEdit* TextField5() const { return textField5_; }
    QLineEdit* TextField4() const { return textField4_; }
    QTimer* Timer1() const { return timer1_; }

    // Control event handlers. The paint handlers return the frame their canvas then draws.
    void TabPanel1_Change();
    CanvasFrame Canvas1_Paint();
    bool Canvas1_MouseDown(std::int64_t X, std::int64_t Y);
    void Canvas1_MouseDrag(std::int64_t X, std::int64_t Y);
    void Canvas1_MouseUp(std::int64_t X, std::int64_t Y);
    void Canvas1_MouseMove(std::int64_t X, std::int64_t Y);
    void Canvas1_MouseEnter();
    // g's origin is the cell's top-left corner.
    bool Listbox1_CellBackgroundPaint(QPainter& g, QSize cell, std::int64_t row,
                                      std::int64_t column);
    void Listbox1_Open();
    void PopupMenu1_Change();
    CanvasFrame MohrCanvas_Paint();
    bool MohrCanvas_MouseDown(std::int64_t X, std::int64_t Y);
    void MohrCanvas_MouseDrag(std::int64_t X, std::int64_t Y);
    void MohrCanvas_MouseUp(std::int64_t X, std::int64_t Y);
    void MohrCanvas_MouseMove(std::int64_t X, std::int64_t Y);
    void MohrCanvas_MouseEnter();
    void Timer1_Action();
    // A mouse press anywhere in the program during a run ends the run at the next tick, however
    // short the press; the tick alone would see only a button held at that moment.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Ends a running animation as its last tick does: the timer stops, the run is logged and the
    // frame count goes back to 1. Does nothing when no animation runs.
    void endAnimation();

    // The step table and the line selector.
    // Writes the five cells of row `row` of the step table from object m's entry at step n.
    void writeStepTableRow(std::int64_t row, std::int64_t m, std::int64_t n);
    // Adds the row of step nstep for the object the line selector shows (after the step's
    // measurements are stored); rebuilds the whole table instead when it was not in step.
    void appendStepTableRow();
    // Refills the line selector for the current nlines ("Triangle bisector 1".."3", then
    // "Line 1".."Line nlines"), selects the first item and rebuilds the step table once.
    void refillLineSelector();

    // Menu items, found by name in the menu bar on every call.
    QAction* HelpMenu() const;
    QAction* HelpQuorvalinHelp() const;
    QAction* WindowsMenu() const;
    QAction* WindowsAbout() const;
    QAction* WindowsInspector() const;
    QAction* UntitledSeparator5() const;
    QAction* WindowsInfoTab() const;
    QAction* WindowsMohrsCircleTab() const;
    QAction* WindowsPlotTab() const;
    QAction* PlotMenu() const;
    QAction* PlotHideDeformedObjects() const;
    QAction* PlotShowOriginalObjects() const;
    QAction* UntitledSeparator0() const;
    QAction* PlotParticlePaths() const;
    QAction* PlotLNFE() const;
    QAction* PlotPrincipalAxes() const;
    QAction* UntitledSeparator() const;
    QAction* PlotFossil() const;
    QAction* PlotLines() const;
    QAction* PlotTriangle() const;
    QAction* PlotBox() const;
    QAction* PlotCircle() const;
    QAction* ModelMenu() const;
    QAction* ModelRepeatwithPreviousParams() const;
    QAction* ModelAnnimate() const;
    QAction* UntitledSeparator2() const;
    QAction* ModelGeneralShear() const;
    QAction* ModelSimpleShear() const;
    QAction* ModelPureShear() const;
    QAction* UntitledSeparator1() const;
    QAction* ModelReverttoUndeformed() const;
    QAction* ModelRescaleObjects() const;
    QAction* ModelRotateObjects() const;
    QAction* ModelAddObjects() const;
    QAction* EditMenu() const;
    QAction* EditSelectAll() const;
    QAction* UntitledMenu0() const;
    QAction* EditClear() const;
    QAction* EditPaste() const;
    QAction* EditCopy() const;
    QAction* EditCut() const;
    QAction* UntitledMenu1() const;
    QAction* EditUndo() const;
    QAction* FileMenu() const;
    QAction* FileQuit() const;
    QAction* FilePrint() const;
    QAction* UntitledSeparator3() const;
    QAction* FileSavePlot() const;
    QAction* SavePlotSVG() const;
    QAction* SavePlotPDF() const;
    QAction* SavePlotPICT() const;
    QAction* FileSaveModel() const;
    QAction* UntitledSeparator4() const;
    QAction* FileImportTextFile() const;
    QAction* FileOpen() const;
    QAction* FileNew() const;

    // Binds the window's own three menu commands to their items.
    void AddMenuHandlers();
    bool _FilePrint_Action();
    bool _SavePlotPICT_Action();
    bool _SavePlotSVG_Action();

    // The Plot menu's check marks, as the plot's builders take them.
    plot::PlotMarks plotMarks() const;
    // The plot's builders (src/plot) on this window's marks and canvases, for its own commands:
    // GetMyPlot is the plot in one scene, plotLayers the same in two layers; GetMinMax is the
    // plot's extent on the plot canvas.
    std::shared_ptr<scene::Group> GetMyPlot();
    plot::PlotLayers plotLayers();
    void GetMinMax(double& xMin, double& yMin, double& xMax, double& yMax);
    // The Mohr's circle diagram, laid out afresh on the Mohr canvas; the layout is kept in
    // scaleFactor, xOffset, yOffset and MohrCenter for the canvas's read-outs.
    std::shared_ptr<scene::Group> GetMyMohrCircle();

    // The Info log's reports: the head of a run, one step, and an animation's frames.
    enum class StepLog { StartOfRun, SingleStep, Animation };
    // Appends the report of that kind to the Info log.
    void RecordStep(StepLog kind);
    // Appends text at the end of the log in style as the program's own report, without moving
    // the user's caret or selection.
    void appendToLog(const QString& text, const QTextCharFormat& style = {});
    void DoSavePlotAsPDF();

private:
    Window1();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    // The window's size for a content area of size content.
    QSize sizeFor(QSize content);
    void closeEvent(QCloseEvent* event) override;
    // No longer the model's view.
    void release();
    // Lays the Mohr's circle diagram out afresh on the Mohr canvas and keeps the layout.
    MohrGeometry layOutMohrDiagram();

    QTabWidget* tabPanel1_ = nullptr;
    QLineEdit* textField1_ = nullptr;
    QLineEdit* textField2_ = nullptr;
    CanvasWidget* canvas1_ = nullptr;
    InfoLogArea* textArea1_ = nullptr;
    QLineEdit* textField3_ = nullptr;
    ListBox* listbox1_ = nullptr;
    QComboBox* popupMenu1_ = nullptr;
    QLabel* label1_ = nullptr;
    CanvasWidget* mohrCanvas_ = nullptr;
    QLineEdit* textField5_ = nullptr;
    QLineEdit* textField4_ = nullptr;
    QTimer* timer1_ = nullptr;
    // The frame count when the user last pressed a mouse button during a run. A press counts for
    // the tick after it, in the run it came in: a run restarted from the dialog starts again at
    // frame 0, so the press on the dialog's button does not end it.
    std::optional<std::int64_t> pressedAtFrame_;
    std::unique_ptr<MainWindowView> view_;
};
