/*
 * Builds the Info log's text for the start of a run, for a single step and for an animation,
 * reading the model's globals and formatting every number through formatNumber patterns. Each
 * builder reads the model as it stands, including the triangle, lines and shear flags, nlines,
 * nstep and a fresh strain ellipse fit, so it has to run after the step it reports.
 * startOfRunListEntry recognises the two list lines that startOfRunEntry writes by the same label
 * constants, so those labels must stay shared between the two.
 */
#include "mainwindow/StepLogText.h"

#include "model/Module_Globals.h"
#include "model/Segments.h"
#include "model/StrainEllipse.h"
#include "platform/core/NumberText.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

using namespace Module_Globals;

namespace {

const QString kTab = QStringLiteral("\t");
const QString kEnd = QStringLiteral("\n");
const QString kDegree = QStringLiteral("\u00B0");
// The trailing spaces belong to the label, so startOfRunListEntry, which returns the label's full
// length, points just past them at the first entry.
const QString kBisectorList = QStringLiteral("Triangular bisectors:   ");
const QString kLineList = QStringLiteral("Initial line lengths and angles:   ");

QString f(double value, const char* pattern) {
    return formatNumber(value, QString::fromLatin1(pattern));
}

// "length,  angle°<tab>" of the object from a to b as it stands now.
QString entry(const Vertex& a, const Vertex& b) {
    // Each entry ends with a tab, so a list built from these entries carries a trailing tab,
    // unlike the joined Start of Run list.
    return f(distance(a, b), "####.0") + QStringLiteral(",  ") + f(segmentAngle(a, b), "-##.0") +
           kDegree + kTab;
}

QString lineEntries() {
    QString text;
    // Lines are numbered from 1, and each one has two end points, 1 and 2.
    for (std::int64_t i = 1; i <= nlines; ++i)
        text += entry(LnCoords(i, 1), LnCoords(i, 2));
    return text;
}

QString bisectorEntries() {
    QString text;
    // The three bisectors use the vertex pairs 4–5, 6–7 and 8–9 for k = 1, 2 and 3.
    for (int k = 1; k <= 3; ++k)
        text += entry(TriCoords(2 * k + 2), TriCoords(2 * k + 3));
    return text;
}

// The principal axes' rows end here; a rejected fit's rows show no ellipse, so they are followed
// by a line that says so.
QString afterAxes(const StrainEllipse& fit) {
    return fit.rejected()
               ? QStringLiteral("     The strain ellipse could not be fitted at this step.") + kEnd
               : QString();
}

QString lnfeLine(const StrainEllipse& fit) {
    return QStringLiteral("     Angles of Lines of No Finite Elongation:  ") +
           f(fit.lnfeAngle1, "-#0.0#") + kTab + f(fit.lnfeAngle2, "-#0.0#");
}

// The incremental shear angle in degrees, taken from the shear strain gam; for gam = 1 it is 45°.
double incrementalPsi() { return std::atan(gam) * kDegreesPerRadian; }

} // namespace

qsizetype startOfRunListEntry(const QString& line) {
    // The bisector label is tried first, and a line that matches neither label gives -1.
    for (const QString& label : {kBisectorList, kLineList})
        if (line.startsWith(label))
            return label.size();
    return -1;
}

StepLogEntry startOfRunEntry(const QDateTime& now) {
    const QLocale locale;
    // The heading is underlined, so the 32 blanks on each side stretch the underline beyond the
    // date text.
    const QString blanks(32, u' ');
    StepLogEntry log;
    // The date and time use the default locale's short formats, so the heading's length depends on
    // the locale.
    log.heading = blanks + QStringLiteral("Start of Run | ") +
                  locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral(" at ") +
                  locale.toString(now.time(), QLocale::ShortFormat) + blanks;
    // The text opens with a line break, so the radius line sits below the heading.
    log.text = kEnd + QStringLiteral("circle radius = ") + f(circRad, "####.0") + kEnd;
    if (triangle)
        log.text += kBisectorList + f(firstTriLength(1), "####.0") + kTab +
                    f(firstTriLength(2), "####.0") + kTab + f(firstTriLength(3), "####.0") + kEnd;
    if (nlines >= 1) {
        QStringList entries;
        // The entries are joined with tabs, so this list has no trailing tab, unlike the one
        // lineEntries builds.
        for (std::int64_t i = 1; i <= nlines; ++i)
            entries << f(firstLength(i), "####.0") + QStringLiteral(",  ") +
                           f(Langle(i), "-###.0") + kDegree;
        log.text += kLineList + entries.join(kTab) + kEnd;
    }
    return log;
}

StepLogEntry singleStepEntry() {
    // The cumulative shear angle is the horizontal offset of box corner 1 from corner 4 over their
    // vertical separation; for example, an offset of 50 over a height of 50 gives atan(1) = 45°.
    const double cumulativePsi =
        std::atan((BoxCoords(1).x - BoxCoords(4).x) / (BoxCoords(4).y - BoxCoords(1).y)) *
        kDegreesPerRadian;
    const StrainEllipse fit = fitStrainEllipse();
    // The step number opens the line; when none of the three shear flags is set, the line holds
    // only the number.
    QString step = QString::number(nstep) + QStringLiteral(".  ");
    const QString psi = QStringLiteral("incremental psi = ") + f(incrementalPsi(), "-###.0") +
                        kDegree + QStringLiteral(";   cumulative psi = ") +
                        f(cumulativePsi, "-###.0") + kDegree;
    const QString extension = QStringLiteral("extension parallel to Horizontal-axis = ") +
                              f(100 * ex, "-####.0") + QStringLiteral(" %");
    // The flags are tested in this order, so pure shear takes precedence when more than one is
    // set, and general shear puts psi on a second line indented 17 spaces.
    if (pureShear)
        step += QStringLiteral("Pure shear:   ") + extension;
    else if (SimpleShear)
        step += QStringLiteral("Simple shear:   ") + psi;
    else if (GeneralShear)
        step += QStringLiteral("General Shear:   ") + extension + kEnd + QString(17, u' ') + psi;
    StepLogEntry log;
    // Six tabs place the column headings over the values, and afterAxes' line, when there is one,
    // comes between the axes rows and the LNFE line.
    log.text =
        step + kEnd + QString(6, u'\t') + QStringLiteral("Length\t  Stretch\t  Angle") + kEnd +
        QStringLiteral("     Largest Principal Axis:\t  ") + f(fit.maxAxisLength, "#####.0#") +
        QStringLiteral("\t  ") + f(fit.maxStretch, "###.0##") + QStringLiteral("\t  ") +
        f(fit.maxAxisAngle, "-#0.0#") + kEnd + QStringLiteral("     Smallest Principal Axis:\t  ") +
        f(fit.minAxisLength, "#####.0#") + QStringLiteral("\t  ") + f(fit.minStretch, "###.0##") +
        QStringLiteral("\t  ") + f(fit.minAxisAngle, "-#0.0#") + kEnd + afterAxes(fit) +
        lnfeLine(fit) + kEnd;
    if (lines)
        log.text += QStringLiteral("     Line lengths and angles: ") + lineEntries() + kEnd;
    if (triangle)
        log.text += QStringLiteral("     Triangle bisector lengths and angles: ") +
                    bisectorEntries() + kEnd;
    // The read-out repeats the LNFE angles, prefixed with "Step".
    log.readout = QStringLiteral("Step ") + lnfeLine(fit);
    return log;
}

StepLogEntry animationEntry() {
    const StrainEllipse fit = fitStrainEllipse();
    // The first step shown is nstep − kFrame; with kFrame = 10 and nstep = 25 it reads "10 frames,
    // steps 15 to 25".
    const QString frames = QString::number(kFrame) + QStringLiteral(" frames, steps ") +
                           QString::number(nstep - kFrame) + QStringLiteral(" to ") +
                           QString::number(nstep);
    // Any animation that is not flagged pureShear is reported as simple shear, together with the
    // incremental psi.
    const QString summary = pureShear ? QStringLiteral("Pure shear animation:  ") + frames +
                                            QStringLiteral("; increment of horiz ext = ") +
                                            f(100 * ex, "-####.0") + QStringLiteral(" %")
                                      : QStringLiteral("Simple shear animation:  ") + frames +
                                            QStringLiteral("; increment of angular shear = ") +
                                            f(incrementalPsi(), "-###.0") + kDegree;
    StepLogEntry log;
    log.text = summary + kEnd + QString(42, u' ') + QStringLiteral("\tLength\tStretch\tAngle") +
               kEnd + QStringLiteral("     Largest Principal Axis;   \t") +
               f(fit.maxAxisLength, "#####.0#") + kTab + f(fit.maxStretch, "###.0##") + kTab +
               f(fit.maxAxisAngle, "-#0.0#") + kEnd +
               QStringLiteral("     Smallest Principal Axis;  \t") +
               f(fit.minAxisLength, "#####.0#") + kTab + f(fit.minStretch, "###.0##") + kTab +
               f(fit.minAxisAngle, "-#0.0#") + kEnd + afterAxes(fit) + lnfeLine(fit) + kEnd;
    if (lines)
        log.text += QStringLiteral("     Final line lengths and angles: ") + lineEntries() + kEnd;
    if (triangle)
        log.text += QStringLiteral("     final triangle bisector lengths and angles: ") +
                    bisectorEntries() + kEnd;
    // Unlike the single step, the read-out here carries the LNFE line without the "Step" prefix.
    log.readout = lnfeLine(fit);
    return log;
}
