#pragma once

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <vector>

// Stands in for the person in front of the program's real message boxes: while it lives, every
// box that comes up is recorded as shown and then dismissed, so a test can go through the
// production services without hanging on one.
class MessageBoxWatch {
public:
    struct Seen {
        QString text;
        QPointer<QWidget> parent;
        QRect frame; // where the box stood on the screen
    };

    MessageBoxWatch() {
        timer_.callOnTimeout([this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || !shownInItsPlace(box))
                return;
            seen.push_back({box->text(), box->parentWidget(), box->frameGeometry()});
            box->done(QMessageBox::Ok);
        });
        timer_.start(10);
    }

    std::vector<Seen> seen;

private:
    // Whether the box is on the screen where it stays: under a window manager, which puts a
    // window in its frame some time after it shows (and may move it then), once it is framed.
    static bool shownInItsPlace(const QMessageBox* box) {
        if (!box->windowHandle() || !box->windowHandle()->isExposed())
            return false;
        return QGuiApplication::platformName() != QLatin1String("xcb") ||
               box->frameGeometry() != box->geometry();
    }

    QTimer timer_;
};
