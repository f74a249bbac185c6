#pragma once

#include <QObject>
#include <functional>
#include <utility>

class QWidget;

// Runs forget the moment its window accepts a close. Qt deletes a closed window only later, and
// until then the window must not be handed out as the open one.
class CloseWatch : public QObject {
public:
    CloseWatch(QWidget* window, std::function<void()> forget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> forget_;
};

// The one open window of a class, behind the class's instance() and existing(). Closing
// discards the window; hiding keeps it.
template <class T> class SingleInstance {
public:
    // The open window, or nullptr.
    T* existing() const { return window_; }

    // The open window. When there is none, make builds one, and open then runs on it; the
    // window is already the open one by then, so its open handlers may ask for it.
    template <class Make, class Open> T* instance(Make make, Open open) {
        if (!window_) {
            T* window = make();
            window_ = window;
            auto forget = [this, window] {
                if (window_ == window)
                    window_ = nullptr;
            };
            new CloseWatch(window, forget);
            // Children go after destroyed is sent, so none of them sees a half-destroyed window.
            QObject::connect(window, &QObject::destroyed, forget);
            std::invoke(open, window);
        }
        return window_;
    }

private:
    // A plain pointer, so the holder needs no destructor and a window that outlives it at exit
    // finds nothing destroyed.
    T* window_ = nullptr;
};
