#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// Stands in for the person in front of the program's real dialogs of one kind: while it lives,
// each dialog of type Dialog that comes up modal is handed to answer once, which looks at it and
// closes it as the user would. Any other modal window fails the test and is closed, so no test
// can hang on one.
template <typename Dialog> class DialogWatch {
public:
    explicit DialogWatch(std::function<void(Dialog&)> answer) {
        timer_.callOnTimeout([this, answer = std::move(answer)] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (modal == answered_) {
                ADD_FAILURE() << "the dialog stayed open after its answer";
                modal->close();
                return;
            }
            auto* dialog = qobject_cast<Dialog*>(modal);
            if (!dialog) {
                ADD_FAILURE() << "unexpected " << modal->metaObject()->className();
                modal->close();
                return;
            }
            answered_ = dialog;
            ++count;
            answer(*dialog);
        });
        timer_.start(20);
    }

    int count = 0; // the dialogs answered

private:
    QTimer timer_;
    QPointer<QWidget> answered_;
};

// Answers a file dialog as the user does: puts path in its name field and presses Enter, or
// presses Escape where path is empty. The path is not typed key by key, which would open the
// field's completion list over the dialog, to take the Enter, whenever the folder being read
// holds a name like it.
inline void answerFileDialog(QFileDialog& dialog, const QString& path) {
    if (path.isEmpty()) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return;
    }
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
}
