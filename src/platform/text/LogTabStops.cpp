#include "platform/text/LogTabStops.h"

namespace {

// The log's two tables reach their first column in different ways: the single-step heading with
// six tabs from the line's start, its rows with one tab after "     Smallest Principal Axis:"
// (about 158 pixels of 12-pixel type, 119 points of 9-point type), and the animation table with
// one tab after 42 blanks or "     Smallest Principal Axis;  " (160 to 166 pixels, 120 to 124
// points). So five stops lie before all of those texts on the screen and on paper, and the first
// column a little beyond the widest of them.
constexpr double kLeadIn[] = {20, 40, 60, 80, 100};
constexpr double kFirstColumn = 180;

// The columns that follow are wide enough for "  99999.99" or "  Stretch", and for one entry of
// the lists of lengths and angles ("1234.5,  -45.0°" and a gap), so that the four entries after
// "     Final line lengths and angles: " still fit the Info tab at the window's default size.
constexpr double kColumn = 96;
constexpr int kColumns = 5;

} // namespace

void applyLogTabStops(QTextOption& option, double scale) {
    QList<QTextOption::Tab> tabs;
    for (const double stop : kLeadIn)
        tabs.append(QTextOption::Tab(stop * scale, QTextOption::LeftTab));
    for (int column = 0; column < kColumns; ++column)
        tabs.append(
            QTextOption::Tab((kFirstColumn + column * kColumn) * scale, QTextOption::LeftTab));
    option.setTabs(tabs);
    option.setTabStopDistance(kColumn * scale);
}

QList<QTextOption::Tab> listTabStops(double x, double scale) {
    // Enough stops for any list the log's width can show; past them the default distance rules.
    constexpr int kStops = 40;
    QList<QTextOption::Tab> tabs;
    for (int k = 1; k <= kStops; ++k)
        tabs.append(QTextOption::Tab(x + k * kColumn * scale, QTextOption::LeftTab));
    return tabs;
}
