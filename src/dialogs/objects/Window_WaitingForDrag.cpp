#include "dialogs/objects/Window_WaitingForDrag.h"
#include "platform/widgets/SingleInstance.h"

#include "mainwindow/Window1.h"
#include "platform/widgets/CanvasWidget.h"
#include "platform/widgets/TextFit.h"

#include <QLabel>

namespace {

SingleInstance<Window_WaitingForDrag> single;

} // namespace

Window_WaitingForDrag* Window_WaitingForDrag::instance() {
    return single.instance([] { return new Window_WaitingForDrag(); },
                           &Window_WaitingForDrag::show);
}

Window_WaitingForDrag* Window_WaitingForDrag::existing() { return single.existing(); }

// A tool window of the main window floats above it; it goes when the main window goes.
Window_WaitingForDrag::Window_WaitingForDrag()
    : QWidget(Window1::instance(), Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowMinimizeButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
}

void Window_WaitingForDrag::Layout() {
    setWindowTitle(QStringLiteral("Waiting for mouse drag"));
    setFixedSize(267, 84);
    // Over the plot's top-left corner, where the drag it asks for is made: left to the window
    // system, it may open over the menus and the tabs.
    constexpr int kInset = 12;
    move(Window1::instance()->Canvas1()->mapToGlobal(QPoint(kInset, kInset)));
}

void Window_WaitingForDrag::CreateControls() { _CreateControls0(); }

void Window_WaitingForDrag::_CreateControls0() {
    auto* label = new QLabel(
        QStringLiteral(
            "Drag the mouse in the window to set the initial position and size of the objects"),
        this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(20, 14, 227, 50);
    fitTexts(*this);
}

QLabel* Window_WaitingForDrag::Label1() const {
    return findChild<QLabel*>(QStringLiteral("Label1"));
}
