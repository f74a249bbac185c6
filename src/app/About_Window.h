#pragma once

#include <QWidget>

class QLabel;
class QTextEdit;

// A small floating window with the logo, the program's name and version, a by-line and the
// references; a click anywhere on it closes it, and the next request builds it afresh.
class About_Window : public QWidget {
    Q_OBJECT
public:
    // The About window, created (and shown) when none is open.
    static About_Window* instance();
    // The open About window, or nullptr.
    static About_Window* existing();

    QLabel* Label1() const { return label1_; }
    QLabel* Label2() const { return label2_; }
    QLabel* Label3() const { return label3_; }
    QLabel* ImageWell1() const { return imageWell1_; }
    QTextEdit* TextArea1() const { return textArea1_; }

    void Label2_Open();
    void TextArea1_Open();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    About_Window();

    QLabel* label1_;
    QLabel* label2_;
    QLabel* label3_;
    QLabel* imageWell1_;
    QTextEdit* textArea1_;
};
