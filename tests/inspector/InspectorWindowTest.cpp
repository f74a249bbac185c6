/*
 * Tests of the inspector window, driven the way a user drives it: typing into fields, clicking
 * colour swatches with the picker's answer faked, and activating windows, then checking the
 * Module_Globals model and what the controls show. setDistinctStyles writes two model states that
 * differ everywhere. shownValues and modelValues print the controls and the model in one shared
 * layout, so a single string comparison checks every field at once. drawnAt and differing compare
 * rendered pixels for the pop-up test. Tests write the globals directly and rely on activation or
 * Event_Activate to reload the controls from them.
 */
#include "inspector/InspectorFixture.h"

#include "app/MenuBar1.h"
#include "platform/core/NumberText.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QImage>
#include <QPointer>
#include <QRadioButton>
#include <QtTest/qtestspontaneevent.h>
#include <limits>

using namespace Module_Globals;

namespace {

// Two model states that differ in every value the inspector shows, booleans and dashes included.
void setDistinctStyles(int variant) {
    // v is 1 for variant 0 and 2 for variant 1, and n numbers the styles from 1, so every value is
    // distinct. For example, variant 0 gives triStyle (n = 3) weight 3.1, line opacity 3.2 and
    // fill opacity 3.3.
    const double v = variant + 1;
    const Color c = 0x010101 * (variant + 1);
    int n = 0;
    for (Style* s : {&boxStyle, &circleStyle, &triStyle, &fossilStyle, &PaxesStyle, &LNFEstyle,
                     &shortStyle, &lengStyle, &longStyle, &lineStyle(0)}) {
        ++n;
        // The cast is needed because weights are stored as float.
        s->lineWeight = static_cast<float>(v * n + 0.1);
        s->lineOpacity = v * n + 0.2;
        s->fillOpacity = v * n + 0.3;
        s->lineColor = c * n;
        s->fillColor = c * n + 0x100000;
    }
    // The short and long styles take the variant and leng takes the other value, so each variant
    // uses both dash values. modelValues uses them as indexes into its two-entry table.
    shortStyle.lineDash = variant;
    lengStyle.lineDash = 1 - variant;
    longStyle.lineDash = variant;
    UnDeformedOpacity = 33.5 + variant;
    // Each boolean flips between the variants, so a control that is not reloaded shows up as a
    // mismatch.
    TriBisectors = variant == 0;
    noColorByStrain = variant == 1;
    undeformedGray = variant == 1;
}

// What each reloaded control shows, read off the controls, in the order the model holds it.
std::string shownValues(Inspector* w) {
    std::ostringstream out;
    // The comma expressions run left to right, so the output follows the source order: for a
    // style, weight, fill swatch, fill opacity, line swatch, line opacity.
    const auto text = [&](QLineEdit* f) { out << f->text().toStdString() << " "; };
    const auto fill = [&](ColorSwatch* s) { out << std::hex << s->fillColor() << std::dec << " "; };
    text(w->TextField10()), fill(w->Rectangle15()), text(w->TextField24()), fill(w->Rectangle1());
    text(w->TextField23()), out << "\n";
    text(w->TextField25()), fill(w->Rectangle17()), text(w->TextField27()), fill(w->Rectangle16());
    text(w->TextField26()), out << "\n";
    text(w->TextField28()), fill(w->Rectangle19()), text(w->TextField30()), fill(w->Rectangle18());
    text(w->TextField29()), out << "\n";
    text(w->TextField11()), fill(w->Rectangle21()), text(w->TextField33()), fill(w->Rectangle20());
    text(w->TextField32()), out << "\n";
    text(w->TextField19()), fill(w->Rectangle10()), text(w->TextField20()), out << "\n";
    text(w->TextField22()), fill(w->Rectangle13()), text(w->TextField21()), out << "\n";
    // The strain rows show only a line colour and the dash pop-up's text, which modelValues writes
    // as "solid" or "dashed".
    fill(w->Rectangle8()), out << w->PopupMenu2()->currentText().toStdString() << "\n";
    fill(w->Rectangle9()), out << w->PopupMenu3()->currentText().toStdString() << "\n";
    fill(w->Rectangle14()), out << w->PopupMenu4()->currentText().toStdString() << "\n";
    text(w->TextField31()), fill(w->Rectangle2());
    out << w->PopupMenu5()->currentText().toStdString() << "\n";
    text(w->TextField14());
    // The two radio buttons are printed separately, so a state with both or neither checked fails
    // the comparison.
    out << "bisectors " << w->CheckBox1()->isChecked() << " noColor " << w->CheckBox5()->isChecked()
        << " gray " << w->RadioButton2()->isChecked() << " own " << w->RadioButton1()->isChecked();
    return out.str();
}

// The same, from the model: weights as single precision, everything else as doubles.
std::string modelValues() {
    std::ostringstream out;
    // fill decides whether the fill colour and opacity are printed. Every call here leaves weight
    // and opacity at true, so the principal axes and LNFE rows lack only the fill.
    const auto style = [&](const Style& s, bool fill, bool weight = true, bool opacity = true) {
        if (weight)
            out << numberToText(s.lineWeight).toStdString() << " ";
        if (fill)
            out << std::hex << s.fillColor << std::dec << " "
                << numberToText(s.fillOpacity).toStdString() << " ";
        out << std::hex << s.lineColor << std::dec << " ";
        if (opacity)
            out << numberToText(s.lineOpacity).toStdString() << " ";
        out << "\n";
    };
    style(boxStyle, true), style(circleStyle, true), style(triStyle, true);
    style(fossilStyle, true), style(PaxesStyle, false), style(LNFEstyle, false);
    // Indexing by lineDash assumes 0 or 1, the values setDistinctStyles and the untouched model
    // leave.
    const char* dash[] = {"solid", "dashed"};
    const auto strain = [&](const Style& s) {
        out << std::hex << s.lineColor << std::dec << " " << dash[s.lineDash] << "\n";
    };
    strain(shortStyle), strain(lengStyle), strain(longStyle);
    // The line row reads lineStyle(0), the all-lines style. "All lines" is the chooser's row 0,
    // where activation puts it.
    out << numberToText(lineStyle(0).lineWeight).toStdString() << " " << std::hex
        << lineStyle(0).lineColor << std::dec << " All lines\n";
    out << numberToText(UnDeformedOpacity).toStdString() << " ";
    out << "bisectors " << TriBisectors << " noColor " << noColorByStrain << " gray "
        << undeformedGray << " own " << !undeformedGray;
    return out.str();
}

// The widget as drawn on a screen of the given scale factor.
QImage drawnAt(QWidget* widget, qreal scale) {
    // The image is sized in device pixels: a 100 × 20 widget at scale 1.25 gives 125 × 25. The
    // pixel ratio makes render draw in logical coordinates, as on a scaled screen. The white fill
    // makes pixels the widget leaves unpainted compare equal.
    QImage image((QSizeF(widget->size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    widget->render(&image);
    return image;
}

// The smallest rectangle of pixels, in the images' own pixels, that holds every pixel in which
// two images of one size differ.
QRect differing(const QImage& a, const QImage& b) {
    // found starts as a null QRect and |= unites each differing pixel into it, so identical images
    // give an empty rectangle.
    QRect found;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                found |= QRect(x, y, 1, 1);
    return found;
}

} // namespace

TEST_F(InspectorTest, FirstShowingIsOnTheObjectsTabWithTheModelsValues) {
    EXPECT_EQ(inspector->windowTitle(), "Inspector");
    EXPECT_EQ(inspector->size(), QSize(312, 417));
    EXPECT_TRUE(inspector->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(inspector->TabPanel1()->currentIndex(), 0);
    EXPECT_EQ(shownValues(inspector), modelValues());
    // 50 comes from the model: the reload overwrites whatever the layout had set.
    EXPECT_EQ(inspector->TextField24()->text(), "50"); // the model's, not the layout's "0"
}

TEST_F(InspectorTest, ActivationShowsTheModelAsItIsThenAndWritesNothing) {
    for (int variant : {0, 1}) {
        setDistinctStyles(variant);
        nlines = 4;
        // The user had picked a single line; activation goes back to the style for all lines.
        inspector->PopupMenu5()->setCurrentIndex(3);
        // Both snapshots are taken before any activation, so the test can show that activating the
        // main window changes nothing and activating the inspector writes nothing.
        const std::string model = describeStyles();
        const std::string shownBefore = shownValues(inspector);

        Window1::instance()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window1::instance()));
        settle();
        EXPECT_EQ(shownValues(inspector), shownBefore) << "changed without being activated";

        inspector->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(inspector));
        settle();
        EXPECT_EQ(shownValues(inspector), modelValues()) << "variant " << variant;
        EXPECT_EQ(inspector->PopupMenu5()->currentIndex(), 0);
        EXPECT_EQ(describeStyles(), model) << "the reload wrote into the model";

        // The counter is installed after the activation reload, and Event_Activate is then called
        // directly, so only the paints of this second reload are counted.
        PaintCounter plot(Window1::instance()->Canvas1());
        inspector->Event_Activate();
        settle();
        EXPECT_EQ(plot.paints, 0) << "the reload asked for a repaint";
        EXPECT_EQ(describeStyles(), model);
    }
}

TEST_F(InspectorTest, ADashValueOutsideTheMenuSelectsNoRow) {
    // 7 lies beyond the chooser's two rows. Index -1 means no row is selected, and the model keeps
    // the 7 rather than having it clamped.
    lengStyle.lineDash = 7;
    inspector->Event_Activate();
    EXPECT_EQ(inspector->PopupMenu3()->currentIndex(), -1);
    EXPECT_EQ(lengStyle.lineDash, 7);
}

// Each row of every pop-up shows whole in the closed box, at scale factors 1 to 2: the box draws
// the row's text as the same box widened to spare draws it, and stays inside its group's margins.
TEST_F(InspectorTest, EveryPopUpRowShowsWholeInItsClosedBox) {
    const QList<QComboBox*> menus = inspector->findChildren<QComboBox*>();
    // There are four pop-ups: the three dash choosers and the line chooser.
    ASSERT_EQ(menus.size(), 4);
    for (QComboBox* menu : menus) {
        showTabOf(menu);
        // contentsRect excludes the group's margins, so a box touching a margin fails.
        EXPECT_TRUE(menu->parentWidget()->contentsRect().contains(menu->geometry()))
            << menu->objectName().toStdString();
        const QSize placed = menu->size();
        const int chosen = menu->currentIndex();
        for (const qreal scale : {1.0, 1.25, 1.5, 2.0})
            for (int row = 0; row < menu->count(); ++row) {
                SCOPED_TRACE(menu->objectName().toStdString() + " \"" +
                             menu->itemText(row).toStdString() + "\" at scale " +
                             std::to_string(scale));
                // Row -1 draws the closed box with no text, so the difference from a drawn row is
                // exactly that row's text.
                const auto drawn = [&](int width, int shown) {
                    menu->resize(width, placed.height());
                    menu->setCurrentIndex(shown);
                    return drawnAt(menu, scale);
                };
                const QImage own = drawn(placed.width(), row);
                const QRect ownText = differing(own, drawn(placed.width(), -1));
                const QImage roomy = drawn(placed.width() + 200, row);
                const QRect text = differing(roomy, drawn(placed.width() + 200, -1));
                ASSERT_FALSE(text.isEmpty());
                // The right edges must match. If the roomy box's text ends at x 140 but the placed
                // box's ends at 120, the placed box has cut the row off.
                EXPECT_EQ(ownText.x() + ownText.width(), text.x() + text.width())
                    << "the row is cut off on the right";
                // The text's pixels must be the same in both boxes, which catches eliding or the
                // arrow drawn over the text.
                EXPECT_TRUE(own.copy(text) == roomy.copy(text)) << "the row is cut or covered";
            }
        // Restores the size and the row so later menus and the teardown see the layout as it was
        // placed.
        menu->resize(placed);
        menu->setCurrentIndex(chosen);
    }
}

TEST_F(InspectorTest, CancelledPickerWritesTheSwatchsOwnColourAndStillRepaints) {
    ColorSwatch* swatch = inspector->Rectangle15(); // box fill
    const Color shown = swatch->fillColor();
    boxStyle.fillColor = 0xABCDEF; // changed behind the inspector's back, not yet reloaded
    PaintCounter plot(Window1::instance()->Canvas1());

    // An empty answer is a cancelled picker. The write still happens, with the swatch's own
    // colour, which undoes the change made behind the inspector's back.
    fake->answerColor(std::nullopt);
    QTest::mouseClick(swatch, Qt::LeftButton);
    settle();

    ASSERT_EQ(fake->colorRequests.size(), 1u);
    EXPECT_EQ(fake->colorRequests[0].initial, shown);
    EXPECT_EQ(fake->colorRequests[0].prompt, "Select a Color");
    EXPECT_EQ(swatch->fillColor(), shown);
    EXPECT_EQ(boxStyle.fillColor, shown);
    EXPECT_GT(plot.paints, 0);
}

TEST_F(InspectorTest, SwatchLooksSunkenWhilePressedAndPicksWhereverTheButtonIsReleased) {
    ColorSwatch* swatch = inspector->Rectangle1();
    const QPalette& palette = swatch->palette();
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    // At rest the bevel is light at top-left and dark at bottom-right. Pressing swaps the two, and
    // releasing restores them.
    EXPECT_EQ(swatch->topLeftColor(), light);
    EXPECT_EQ(swatch->bottomRightColor(), dark);

    QTest::mousePress(swatch, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(swatch->topLeftColor(), dark);
    EXPECT_EQ(swatch->bottomRightColor(), light);

    fake->answerColor(0x00FF00);
    QTest::mouseRelease(swatch, Qt::LeftButton, {}, QPoint(200, 60)); // well outside it
    EXPECT_EQ(boxStyle.lineColor, 0x00FF00u);
    EXPECT_EQ(boxStyle.fillColor, 0xB3B3B3u) << "the fill is another swatch's";
    EXPECT_EQ(swatch->topLeftColor(), light);
    EXPECT_EQ(swatch->bottomRightColor(), dark);
}

struct LineRuleCase {
    int nlines;
    // written lists the lineStyle indices expected to take weight 3 and the picked colour. The
    // test expects the others to keep weight 1 and colour 0.
    int chosen; // row of the line chooser: 0 all lines, k line k
    std::vector<int> written;
};

class InspectorLineRule : public InspectorTest,
                          public ::testing::WithParamInterface<LineRuleCase> {};

TEST_P(InspectorLineRule, WeightAndColourGoToTheChosenLines) {
    const LineRuleCase& c = GetParam();
    nlines = c.nlines;
    showTabOf(inspector->TextField31());
    inspector->PopupMenu5()->setCurrentIndex(c.chosen);

    // The weight is typed before the swatch is clicked, and both go to the lines the chosen row
    // selects.
    typeInto(inspector->TextField31(), "3");
    fake->answerColor(0x00AA00);
    QTest::mouseClick(inspector->Rectangle2(), Qt::LeftButton);

    EXPECT_EQ(inspector->TextField31()->text(), "3");
    for (int i = 0; i <= 4; ++i) {
        const bool written = std::find(c.written.begin(), c.written.end(), i) != c.written.end();
        EXPECT_EQ(lineStyle(i).lineWeight, written ? 3.0f : 1.0f) << "element " << i;
        EXPECT_EQ(lineStyle(i).lineColor, written ? 0x00AA00u : 0u) << "element " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(LinesAndChoices, InspectorLineRule,
                         ::testing::Values(LineRuleCase{0, 0, {0}}, LineRuleCase{2, 0, {0, 1, 2}},
                                           LineRuleCase{4, 0, {0, 1, 2, 3, 4}},
                                           LineRuleCase{2, 4, {4}}, LineRuleCase{0, 1, {1}}),
                         [](const auto& info) {
                             // Gives names such as lines2_row4.
                             return "lines" + std::to_string(info.param.nlines) + "_row" +
                                    std::to_string(info.param.chosen);
                         });

TEST_F(InspectorTest, ALineGivenItsOwnColourTakesTheNextAllLinesColour) {
    nlines = 2;
    showTabOf(inspector->Rectangle2());
    inspector->PopupMenu5()->setCurrentIndex(2);
    fake->answerColor(0x0000AA);
    QTest::mouseClick(inspector->Rectangle2(), Qt::LeftButton);
    EXPECT_EQ(lineStyle(2).lineColor, 0x0000AAu);
    // A colour picked for a single line leaves the all-lines style at 0.
    EXPECT_EQ(lineStyle(0).lineColor, 0u);

    inspector->PopupMenu5()->setCurrentIndex(0);
    fake->answerColor(0xAA0000);
    QTest::mouseClick(inspector->Rectangle2(), Qt::LeftButton);
    EXPECT_EQ(lineStyle(2).lineColor, 0xAA0000u);
}

TEST_F(InspectorTest, CloseBoxOnlyHidesAndClearsTheMarkAndTheCommandBringsTheSameWindowBack) {
    inspector->TabPanel1()->setCurrentIndex(2);
    WindowsInspector()->setChecked(true); // as a model file can leave it

    // The window system's close request, as the close box sends it (notify, unlike sendEvent,
    // keeps the event marked as coming from outside the program).
    QCloseEvent closeBox;
    // QCloseEvent is marked spontaneous through QtTest's helper, so the inspector treats it as the
    // close box and not as a close requested by the program.
    QSpontaneKeyEvent::setSpontaneous(&closeBox);
    qApp->notify(inspector, &closeBox);
    settle();

    // The ignored close leaves the window hidden and not destroyed: existing() still returns the
    // same object, which keeps its tab when shown again.
    EXPECT_FALSE(closeBox.isAccepted());
    EXPECT_FALSE(inspector->isVisible());
    EXPECT_FALSE(WindowsInspector()->isChecked());
    EXPECT_EQ(Inspector::existing(), inspector);

    EXPECT_TRUE(App::instance()._WindowsInspector_Action());
    EXPECT_EQ(Inspector::instance(), inspector);
    EXPECT_TRUE(inspector->isVisible());
    EXPECT_EQ(inspector->TabPanel1()->currentIndex(), 2);
    EXPECT_FALSE(WindowsInspector()->isChecked()) << "showing never sets the mark";

    WindowsInspector()->setChecked(true);
    EXPECT_TRUE(App::instance()._WindowsInspector_Action());
    EXPECT_TRUE(inspector->isVisible());
    EXPECT_TRUE(WindowsInspector()->isChecked()) << "showing never clears the mark either";
}

TEST_F(InspectorTest, ExitQuitsWithTheInspectorOpen) {
    WindowsInspector()->setChecked(true);
    // QPointer becomes null once the inspector is deleted.
    QPointer<Inspector> shown(inspector);
    MenuBar1::instance().item(QStringLiteral("FileQuit"))->trigger();
    // Flushes the deleteLater requests that quitting posts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(Window1::existing(), nullptr) << "the quit was held up";
    EXPECT_EQ(Inspector::existing(), nullptr);
    EXPECT_TRUE(shown.isNull()) << "the inspector was not discarded";
    EXPECT_FALSE(WindowsInspector()->isChecked());
}

TEST_F(InspectorTest, WeightsAndOpacitiesFromAnyTextAreFinite) {
    struct Silly {
        const char* text;
        double opacity;
        float weight;
    };
    constexpr float kLargest = std::numeric_limits<float>::max();
    // Each case gives the typed text and the expected opacity (double) and weight (float). "12abc"
    // keeps its leading 12. "1e300" fits a double but gives a weight of the largest float. "inf",
    // "nan", "." and text that is not a number give 0.
    const Silly cases[] = {
        {"", 0, 0},
        {"abc", 0, 0},
        {"12abc", 12, 12},
        {"-3", -3, -3},
        {"150", 150, 150},
        {"0.1", 0.1, 0.1f},
        {"1e20", 1e20, 1e20f},
        {"1e300", 1e300, kLargest},
        {"-1e300", -1e300, -kLargest},
        // Beyond a double: the largest value, never the 0 that would hide the objects.
        {"1e999", std::numeric_limits<double>::max(), kLargest},
        {"-1e999", -std::numeric_limits<double>::max(), -kLargest},
        {"inf", 0, 0},
        {"nan", 0, 0},
        {".", 0, 0},
    };
    for (const Silly& s : cases) {
        typeInto(inspector->TextField20(), s.text); // principal axes opacity
        EXPECT_EQ(PaxesStyle.lineOpacity, s.opacity) << s.text;
        typeInto(inspector->TextField19(), s.text); // principal axes weight
        EXPECT_EQ(PaxesStyle.lineWeight, s.weight) << s.text;
        // With four lines in use, the all-lines field writes lineStyle(0) through lineStyle(4), as
        // in the line rule cases.
        nlines = 4;
        typeInto(inspector->TextField31(), s.text); // all lines
        for (int i = 0; i <= 4; ++i)
            EXPECT_EQ(lineStyle(i).lineWeight, s.weight) << s.text << " line " << i;
    }
}
