#pragma once

#include <QWidget>

class QLabel;

// The small floating prompt that asks for the placement drag while one is pending. It offers
// nothing to press; the mouse-up that ends the placement closes it, which discards it.
class Window_WaitingForDrag : public QWidget {
    Q_OBJECT
public:
    // The prompt, created (and so shown) when none exists.
    static Window_WaitingForDrag* instance();
    // The prompt if one exists; creates nothing.
    static Window_WaitingForDrag* existing();

    QLabel* Label1() const;

private:
    Window_WaitingForDrag();
    void Layout();
    void CreateControls();
    void _CreateControls0();
};
