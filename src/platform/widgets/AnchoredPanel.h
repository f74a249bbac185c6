#pragma once

#include <QRect>
#include <QSize>
#include <QVector>
#include <QWidget>

// A panel whose children are placed at fixed positions for a design size and follow the panel's
// edges they are anchored to when it is resized: anchored to both left and right, a child
// stretches with the width; to the right only, it moves with it; likewise for top and bottom. A
// child whose text would not show whole in its place grows right or down to show it (fitText).
class AnchoredPanel : public QWidget {
    Q_OBJECT
public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };

    AnchoredPanel(QSize designSize, QWidget* parent = nullptr);

    // Places child (a child of this panel) at rect as seen at the design size.
    void place(QWidget* child, QRect rect, int edges);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placement {
        QWidget* child;
        QRect rect;
        int edges;
    };
    QRect placedAt(const Placement& p, QSize size) const;

    QSize designSize_;
    QVector<Placement> placements_;
};
