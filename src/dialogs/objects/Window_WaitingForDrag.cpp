#include "dialogs/objects/Window_WaitingForDrag.h"

#include "mainwindow/Window1.h"
#include "platform/TextFit.h"

#include <QCloseEvent>
#include <QLabel>

namespace {

Window_WaitingForDrag* current = nullptr;

} // namespace

Window_WaitingForDrag* Window_WaitingForDrag::instance() {
    if (!current) {
        current = new Window_WaitingForDrag();
        current->show();
    }
    return current;
}

Window_WaitingForDrag* Window_WaitingForDrag::existing() { return current; }

// A tool window of the main window floats above it; it goes when the main window goes.
Window_WaitingForDrag::Window_WaitingForDrag()
    : QWidget(Window1::instance(), Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowMinimizeButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
}

Window_WaitingForDrag::~Window_WaitingForDrag() {
    if (current == this)
        current = nullptr;
}

// Forgotten at once, so the accessor never hands out a prompt that is on its way out.
void Window_WaitingForDrag::closeEvent(QCloseEvent* event) {
    if (current == this)
        current = nullptr;
    QWidget::closeEvent(event);
}

void Window_WaitingForDrag::Layout() {
    setWindowTitle(QStringLiteral("Waiting for mouse drag"));
    setFixedSize(267, 84);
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
