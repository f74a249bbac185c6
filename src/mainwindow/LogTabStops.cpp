#include "mainwindow/LogTabStops.h"

#include <QList>
#include <QTextOption>

namespace {

// The log's two tables reach their first column in different ways: the single-step heading with
// six tabs from the line's start, its rows with one tab after "     Smallest Principal Axis:"
// (about 158 pixels of 12-pixel type, 119 points of 9-point type), and the animation table with
// one tab after 42 blanks or "     Smallest Principal Axis;  " (160 to 166 pixels, 120 to 124
// points). So the first five stops lie before all of those texts on the screen and on paper,
// and the sixth a little beyond the widest of them; the next two are a column apart, wide enough
// for "  99999.99" or "  Stretch".
constexpr double kStops[] = {20, 40, 60, 80, 100, 180, 252, 324};

// Beyond the tables' columns: the lists of line lengths and angles, four entries after a title,
// must still fit a line of the log at the window's default size, so the gap a tab leaves there is
// short.
constexpr double kDistanceBeyond = 48;

} // namespace

void applyLogTabStops(QTextOption& option, double scale) {
    QList<QTextOption::Tab> tabs;
    for (const double stop : kStops)
        tabs.append(QTextOption::Tab(stop * scale, QTextOption::LeftTab));
    option.setTabs(tabs);
    option.setTabStopDistance(kDistanceBeyond * scale);
}
