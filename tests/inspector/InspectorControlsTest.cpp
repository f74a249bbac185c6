#include "inspector/InspectorFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <functional>
#include <tuple>

using namespace Module_Globals;

namespace {

enum class Edit { Text, Swatch, Check, Radio, Popup };

// One control, how the user changes it, what that must do to the model, and whether the plot
// is asked to repaint.
struct ControlCase {
    const char* control;
    Edit edit;
    std::function<void()> expectedChange; // applied to the model as it was before the edit
    bool redrawsPlot;
    std::function<void()> prepare = {}; // sets the model up before the inspector reloads
};

constexpr Color kPicked = 0x123456;
constexpr const char* kTyped = "7.25"; // exact in single and double precision

// Two lines exist, so "All lines" writes elements 0, 1 and 2 and leaves 3 and 4 alone.
const ControlCase kControls[] = {
    {"TextField10", Edit::Text, [] { boxStyle.lineWeight = 7.25f; }, true},
    {"TextField23", Edit::Text, [] { boxStyle.lineOpacity = 7.25; }, true},
    {"TextField24", Edit::Text, [] { boxStyle.fillOpacity = 7.25; }, true},
    {"TextField25", Edit::Text, [] { circleStyle.lineWeight = 7.25f; }, true},
    {"TextField26", Edit::Text, [] { circleStyle.lineOpacity = 7.25; }, true},
    {"TextField27", Edit::Text, [] { circleStyle.fillOpacity = 7.25; }, true},
    {"TextField28", Edit::Text, [] { triStyle.lineWeight = 7.25f; }, true},
    {"TextField29", Edit::Text, [] { triStyle.lineOpacity = 7.25; }, true},
    {"TextField30", Edit::Text, [] { triStyle.fillOpacity = 7.25; }, true},
    {"TextField11", Edit::Text, [] { fossilStyle.lineWeight = 7.25f; }, true},
    {"TextField32", Edit::Text, [] { fossilStyle.lineOpacity = 7.25; }, true},
    {"TextField33", Edit::Text, [] { fossilStyle.fillOpacity = 7.25; }, true},
    {"TextField31", Edit::Text,
     [] {
         for (int i = 0; i <= 2; ++i)
             lineStyle(i).lineWeight = 7.25f;
     },
     true},
    {"TextField14", Edit::Text, [] { UnDeformedOpacity = 7.25; }, true},
    {"TextField19", Edit::Text, [] { PaxesStyle.lineWeight = 7.25f; }, true},
    {"TextField20", Edit::Text, [] { PaxesStyle.lineOpacity = 7.25; }, true},
    {"TextField22", Edit::Text, [] { LNFEstyle.lineWeight = 7.25f; }, true},
    {"TextField21", Edit::Text, [] { LNFEstyle.lineOpacity = 7.25; }, true},
    {"Rectangle1", Edit::Swatch, [] { boxStyle.lineColor = kPicked; }, true},
    {"Rectangle15", Edit::Swatch, [] { boxStyle.fillColor = kPicked; }, true},
    {"Rectangle16", Edit::Swatch, [] { circleStyle.lineColor = kPicked; }, true},
    {"Rectangle17", Edit::Swatch, [] { circleStyle.fillColor = kPicked; }, true},
    {"Rectangle18", Edit::Swatch, [] { triStyle.lineColor = kPicked; }, true},
    {"Rectangle19", Edit::Swatch, [] { triStyle.fillColor = kPicked; }, true},
    {"Rectangle20", Edit::Swatch, [] { fossilStyle.lineColor = kPicked; }, true},
    {"Rectangle21", Edit::Swatch, [] { fossilStyle.fillColor = kPicked; }, true},
    {"Rectangle2", Edit::Swatch,
     [] {
         for (int i = 0; i <= 2; ++i)
             lineStyle(i).lineColor = kPicked;
     },
     true},
    {"Rectangle10", Edit::Swatch, [] { PaxesStyle.lineColor = kPicked; }, true},
    {"Rectangle13", Edit::Swatch, [] { LNFEstyle.lineColor = kPicked; }, true},
    {"Rectangle8", Edit::Swatch, [] { shortStyle.lineColor = kPicked; }, true},
    {"Rectangle9", Edit::Swatch, [] { lengStyle.lineColor = kPicked; }, true},
    {"Rectangle14", Edit::Swatch, [] { longStyle.lineColor = kPicked; }, true},
    // The bisectors show at the next repaint that something else causes.
    {"CheckBox1", Edit::Check, [] { TriBisectors = false; }, false},
    {"CheckBox5", Edit::Check, [] { noColorByStrain = true; }, true},
    {"RadioButton1", Edit::Radio, [] { undeformedGray = false; }, true},
    {"RadioButton2", Edit::Radio, [] { undeformedGray = true; }, true,
     [] { undeformedGray = false; }},
    // The dash choices are stored but drawn by nothing, so nothing is repainted.
    {"PopupMenu2", Edit::Popup, [] { shortStyle.lineDash = 1; }, false},
    {"PopupMenu3", Edit::Popup, [] { lengStyle.lineDash = 1; }, false},
    {"PopupMenu4", Edit::Popup, [] { longStyle.lineDash = 1; }, false},
};

// Each control is edited once with the plot shown and once with the Mohr diagram shown, the
// canvas that would repaint being the one on screen. An edit repaints the plot canvas alone: the
// Mohr diagram draws the line and LNFE styles too, and shows their edits at its next paint.
class InspectorControls : public InspectorTest,
                          public ::testing::WithParamInterface<std::tuple<ControlCase, int>> {};

// The indicator at the left of a check box or radio button, where a click always lands.
QPoint indicator(const QWidget* button) { return {8, button->height() / 2}; }

} // namespace

TEST_P(InspectorControls, EditWritesItsOneFieldAndRepaintsOnlyThePlotCanvas) {
    const ControlCase& c = std::get<0>(GetParam());
    const int tab = std::get<1>(GetParam());
    const auto startingModel = [&] {
        App::instance().Event_Open();
        nlines = 2;
        if (c.prepare)
            c.prepare();
    };
    startingModel();
    const std::string before = describeStyles();
    c.expectedChange();
    const std::string expected = describeStyles();
    startingModel();
    ASSERT_EQ(describeStyles(), before);

    inspector->Event_Activate();
    auto* control = inspector->findChild<QWidget*>(QLatin1String(c.control));
    ASSERT_NE(control, nullptr) << c.control;
    showTabOf(control);

    Window1* window = Window1::instance();
    window->TabPanel1()->setCurrentIndex(tab);
    settle();
    PaintCounter paints(tab == Window1::kPlotTab ? window->Canvas1() : window->MohrCanvas());
    switch (c.edit) {
    case Edit::Text:
        typeInto(static_cast<QLineEdit*>(control), QString::fromLatin1(kTyped));
        break;
    case Edit::Swatch:
        fake->answerColor(kPicked);
        QTest::mouseClick(control, Qt::LeftButton);
        EXPECT_EQ(static_cast<ColorSwatch*>(control)->fillColor(), kPicked);
        break;
    case Edit::Check:
    case Edit::Radio:
        QTest::mouseClick(control, Qt::LeftButton, {}, indicator(control));
        break;
    case Edit::Popup:
        QTest::keyClick(control, Qt::Key_Down);
        break;
    }
    settle();

    EXPECT_EQ(describeStyles(), expected) << c.control;
    if (tab == Window1::kPlotTab)
        EXPECT_EQ(paints.paints > 0, c.redrawsPlot) << c.control;
    else
        EXPECT_EQ(paints.paints, 0)
            << c.control << ": the inspector repaints the plot canvas alone";
}

INSTANTIATE_TEST_SUITE_P(EveryControl, InspectorControls,
                         ::testing::Combine(::testing::ValuesIn(kControls),
                                            ::testing::Values(Window1::kPlotTab,
                                                              Window1::kMohrsCircleTab)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).control) +
                                    (std::get<1>(info.param) == Window1::kPlotTab
                                         ? "_OverThePlot"
                                         : "_OverTheMohrDiagram");
                         });
