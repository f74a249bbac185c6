#include "platform/scene/SceneWalker.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <limits>

using namespace scene;

namespace {

// Writes down what reaches it, placed, one line a shape.
class LogSink : public SceneSink {
public:
    QStringList log;
    void figure(std::span<const Figure::Line> lines, const Look&, const Placement& at) override {
        add("figure", at, QString::number(lines.size()));
    }
    void segment(QPointF from, QPointF to, const Pen&, const Placement& at) override {
        add("segment", at, QStringLiteral("%1,%2").arg(from.x()).arg(to.x()));
    }
    void oval(QPointF centre, QSizeF, const Look&, const Placement& at) override {
        add("oval", at, QString::number(centre.x()));
    }
    void rectangle(QRectF box, const Look&, const Placement& at) override {
        add("rectangle", at, QString::number(box.x()));
    }
    void roundRectangle(QRectF box, QSizeF, const Look&, const Placement& at) override {
        add("round", at, QString::number(box.x()));
    }
    void arc(QPointF centre, QSizeF, double, double, const Look&, const Placement& at) override {
        add("arc", at, QString::number(centre.x()));
    }
    void pixmap(QPointF topLeft, const QImage&, const Placement& at) override {
        add("pixmap", at, QString::number(topLeft.x()));
    }
    void text(const Text& text, const QFont&, const Brush&, const Placement& at) override {
        add("text", at, text.text);
    }

private:
    void add(const char* kind, const Placement& at, const QString& what) {
        log << QStringLiteral("%1 %2 at %3,%4 x%5")
                   .arg(kind, what)
                   .arg(at.x0)
                   .arg(at.y0)
                   .arg(at.scale);
    }
};

ShapePtr segment(double x, double x2) {
    auto s = std::make_shared<Segment>();
    s->x = x;
    s->x2 = x2;
    return s;
}

ShapePtr figure(int lines) {
    auto f = std::make_shared<Figure>();
    for (int i = 0; i < lines; ++i)
        f->addLine(i, 0, i + 1, 1);
    return f;
}

ShapePtr dot(double x) {
    auto o = std::make_shared<Oval>();
    o->x = x;
    o->width = o->height = 4;
    return o;
}

// A run of connected segments from x = 0, as a particle path is built, then its end dot.
void appendPath(Group& group, int segments) {
    for (int i = 0; i < segments; ++i)
        group.append(segment(i, i + 1));
    group.append(dot(segments));
}

// A plot-like tree: a first member, outlines, a scaled and moved group of paths holding a
// nested group, a group with a number that is not finite, empty places and text.
std::shared_ptr<Group> plotLike() {
    auto root = std::make_shared<Group>();
    root->append(figure(30)); // the member a canvas may keep drawn
    for (int i = 0; i < 6; ++i)
        root->append(figure(5 + i));
    root->append(nullptr);
    auto paths = std::make_shared<Group>();
    paths->x = 10;
    paths->y = 20;
    paths->scale = 2;
    appendPath(*paths, 12);
    appendPath(*paths, 3);
    auto nested = std::make_shared<Group>();
    nested->scale = 0.5;
    appendPath(*nested, 7);
    paths->append(nested);
    appendPath(*paths, 9);
    root->append(paths);
    auto broken = std::make_shared<Group>();
    broken->scale = std::numeric_limits<double>::quiet_NaN();
    broken->append(figure(4));
    root->append(broken);
    root->append(std::make_shared<Group>());
    auto text = std::make_shared<Text>();
    text->text = QStringLiteral("label");
    root->append(text);
    return root;
}

QStringList walkedWhole(const Group& root) {
    LogSink sink;
    walkScene(root, sink);
    return sink.log;
}

// The points of the tree the walk does not leave out: all but the group with a non-finite scale.
std::size_t drawnPoints(const Group& root) {
    std::size_t points = pointCount(root);
    for (const ShapePtr& item : root.items)
        if (item && item->kind() == ShapeKind::Group && !numbersFinite(*item))
            points -= pointCount(*item);
    return points;
}

// Walked slice by slice, in order, a tree hands the sink what it hands when walked whole, for
// any size of slice; the slices hold every point drawn once, no slice is cut inside a run of
// segments, and small slices really do cut the tree, down into its nested groups.
TEST(SceneSlicesTest, SlicesWalkedInOrderDrawWhatTheWholeTreeDraws) {
    const auto root = plotLike();
    for (const std::size_t points : {1u, 4u, 10u, 25u, 1000u}) {
        SCOPED_TRACE(testing::Message() << points << " points");
        const std::vector<Slice> slices = sliceScene(*root, points);
        LogSink sink;
        std::size_t held = 0;
        for (const Slice& slice : slices) {
            walkSlice(slice, sink);
            held += slice.points;
            ASSERT_LT(slice.first, slice.last);
            const Shape* first = slice.group->items[slice.first].get();
            if (slice.first > 0 && first && first->kind() == ShapeKind::Segment) {
                EXPECT_NE(slice.group->items[slice.first - 1]->kind(), ShapeKind::Segment)
                    << "a run of segments was cut";
            }
        }
        EXPECT_EQ(sink.log, walkedWhole(*root));
        EXPECT_EQ(held, drawnPoints(*root));
        if (points == 1000) {
            EXPECT_EQ(slices.size(), 1u);
        }
        if (points <= 10) {
            EXPECT_GT(slices.size(), 8u);
        }
    }
}

// A tree the walk leaves out whole gives no slice to walk.
TEST(SceneSlicesTest, ATreeLeftOutGivesNoSlices) {
    auto root = plotLike();
    root->x = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(sliceScene(*root, 4).empty());
}

} // namespace
