#include "mainwindow/LogTabStops.h"

#include <QList>
#include <QTextOption>

namespace {

// The log's two tables reach their first column in different ways: the single-step heading with
// six tabs from the line's start, its rows with one tab after "     Smallest Principal Axis:"
// (about 158 pixels of 12-pixel type, 119 points of 9-point type), and the animation table with
// one tab after 42 blanks or "     Smallest Principal Axis;  " (160 to 166 pixels, 120 to 124
// points). So five stops lie before all of those texts on the screen and on paper, and the first
// column beyond the widest of them.
//
// The Start of Run lists start their first entry where their label ends, "Triangular bisectors:   "
// (133 pixels) or "Initial line lengths and angles:   " (192 pixels), and tab to the next entries.
// The first column lies where the first gap of both lists comes closest to a column's width: about
// 77 pixels in the one list and 114 in the other, where 180 gave the bisectors 47.
constexpr double kLeadIn[] = {20, 40, 60, 80, 100};
constexpr double kFirstColumn = 210;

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
