// Temporary bodies for main-window members that are still being written, so the program links.
// Whoever writes the real member deletes its stub from this file in the same commit; delete the
// file when it is empty.
#include "mainwindow/Window1.h"

#include <QPainter>

// Paints the painter's whole window rectangle white and nothing else, so the plot canvas stays
// blank whatever the model holds.
void Window1::Canvas1_Paint(QPainter& g) { g.fillRect(g.window(), Qt::white); }
// Returns false for every press and stores nothing, so initX, initY and the drag flags keep their
// values; the drag, up, move and enter handlers below do nothing either.
bool Window1::Canvas1_MouseDown(std::int64_t, std::int64_t) { return false; }
void Window1::Canvas1_MouseDrag(std::int64_t, std::int64_t) {}
void Window1::Canvas1_MouseUp(std::int64_t, std::int64_t) {}
void Window1::Canvas1_MouseMove(std::int64_t, std::int64_t) {}
void Window1::Canvas1_MouseEnter() {}

// The same blank white fill, for the Mohr canvas.
void Window1::MohrCanvas_Paint(QPainter& g) { g.fillRect(g.window(), Qt::white); }
// Refuses every press as the plot canvas does, leaving draggingMohrLine untouched.
bool Window1::MohrCanvas_MouseDown(std::int64_t, std::int64_t) { return false; }
void Window1::MohrCanvas_MouseDrag(std::int64_t, std::int64_t) {}
void Window1::MohrCanvas_MouseUp(std::int64_t, std::int64_t) {}
void Window1::MohrCanvas_MouseMove(std::int64_t, std::int64_t) {}
void Window1::MohrCanvas_MouseEnter() {}


// Each shape and group getter returns a fresh default-constructed object on every call, so calls
// share no state and nothing depends on the model's coordinates.
std::shared_ptr<scene::Figure> Window1::GetCircleShape() {
    return std::make_shared<scene::Figure>();
}
std::shared_ptr<scene::Group> Window1::GetTriShape() { return std::make_shared<scene::Group>(); }
std::shared_ptr<scene::Figure> Window1::GetBoxShape() { return std::make_shared<scene::Figure>(); }
std::shared_ptr<scene::Group> Window1::GetLinesGroup() { return std::make_shared<scene::Group>(); }
std::shared_ptr<scene::Group> Window1::GetMyPlot() { return std::make_shared<scene::Group>(); }
std::shared_ptr<scene::Group> Window1::GetStrainAxesGroup() {
    return std::make_shared<scene::Group>();
}
std::shared_ptr<scene::Group> Window1::GetParticlePathsGroup() {
    return std::make_shared<scene::Group>();
}
std::shared_ptr<scene::Group> Window1::GetInitObjectsGroup() {
    return std::make_shared<scene::Group>();
}
// All four extents come back zero, whatever the plot holds.
void Window1::GetMinMax(double& xMin, double& yMin, double& xMax, double& yMax) {
    xMin = yMin = xMax = yMax = 0;
}
std::shared_ptr<scene::Group> Window1::GetFossilGroup() { return std::make_shared<scene::Group>(); }
std::shared_ptr<scene::Figure> Window1::GetFossilshape(std::int64_t) {
    return std::make_shared<scene::Figure>();
}
// Leaves scaleFactor, xOffset, yOffset and MohrCenter untouched, so the Mohr read-outs keep the
// last layout they had.
std::shared_ptr<scene::Group> Window1::GetMyMohrCircle() {
    return std::make_shared<scene::Group>();
}
