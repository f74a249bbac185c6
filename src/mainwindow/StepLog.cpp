#include "mainwindow/Window1.h"

#include "model/Module_Globals.h"
#include "model/Segments.h"
#include "model/StrainEllipse.h"
#include "platform/NumberText.h"
#include "platform/Services.h"

#include <QLineEdit>
#include <QLocale>
#include <QTextCursor>
#include <QTextEdit>
#include <cmath>

using namespace Module_Globals;

namespace {

const QString kTab = QStringLiteral("\t");
const QString kEnd = QStringLiteral("\n");
const QString kDegree = QStringLiteral("\u00B0");

QString f(double value, const char* pattern) {
    return formatNumber(value, QString::fromLatin1(pattern));
}

// "length,  angle°<tab>" of the object from a to b as it stands now.
QString entry(const Vertex& a, const Vertex& b) {
    return f(distance(a, b), "####.0") + QStringLiteral(",  ") + f(segmentAngle(a, b), "-##.0") +
           kDegree + kTab;
}

QString lineEntries() {
    QString text;
    for (std::int64_t i = 1; i <= nlines; ++i)
        text += entry(LnCoords(i, 1), LnCoords(i, 2));
    return text;
}

QString bisectorEntries() {
    QString text;
    for (int k = 1; k <= 3; ++k)
        text += entry(TriCoords(2 * k + 2), TriCoords(2 * k + 3));
    return text;
}

} // namespace

void Window1::RecordStep(const QString& kind) {
    const QDateTime now = services().now();
    const double cumulativePsi =
        std::atan((BoxCoords(1).x - BoxCoords(4).x) / (BoxCoords(4).y - BoxCoords(1).y)) *
        kDegreesPerRadian;
    const double incrementalPsi = std::atan(gam) * kDegreesPerRadian;
    const StrainEllipse fit = fitStrainEllipse();

    // Text goes in at the end of the log through a cursor of its own, so the user's caret and
    // selection stay where they are; every run is plain unless styled here.
    QTextCursor end(TextArea1()->document());
    end.movePosition(QTextCursor::End);
    auto append = [&end](const QString& text, const QTextCharFormat& format = {}) {
        end.insertText(text, format);
    };
    const QString lnfeLine = QStringLiteral("     Angles of Lines of No Finite Elongation:  ") +
                             f(fit.lnfeAngle1, "-#0.0#") + kTab + f(fit.lnfeAngle2, "-#0.0#");

    if (kind.compare(QStringLiteral("Start of Run"), Qt::CaseInsensitive) == 0) {
        append(kEnd);
        const QLocale locale;
        const QString blanks(32, u' ');
        const QString header = blanks + QStringLiteral("Start of Run | ") +
                               locale.toString(now.date(), QLocale::ShortFormat) +
                               QStringLiteral(" at ") +
                               locale.toString(now.time(), QLocale::ShortFormat) + blanks;
        QTextCharFormat headerStyle;
        headerStyle.setFontWeight(QFont::Bold);
        headerStyle.setFontUnderline(true);
        headerStyle.setForeground(QColor(0xFF, 0x02, 0x02));
        append(header, headerStyle);
        append(kEnd);
        append(QStringLiteral("circle radius = ") + f(circRad, "####.0") + kEnd);
        if (triangle)
            append(QStringLiteral("Triangular bisectors:   ") + f(firstTriLength(1), "####.0") +
                   kTab + f(firstTriLength(2), "####.0") + kTab + f(firstTriLength(3), "####.0") +
                   kEnd);
        if (nlines >= 1) {
            QStringList entries;
            for (std::int64_t i = 1; i <= nlines; ++i)
                entries << f(firstLength(i), "####.0") + QStringLiteral(",  ") +
                               f(Langle(i), "-###.0") + kDegree;
            append(QStringLiteral("Initial line lengths and angles:   ") + entries.join(kTab) +
                   kEnd);
        }
    } else if (kind.compare(QStringLiteral("Single step"), Qt::CaseInsensitive) == 0) {
        QString step = QString::number(nstep) + QStringLiteral(".  ");
        const QString psi = QStringLiteral("incremental psi = ") + f(incrementalPsi, "-###.0") +
                            kDegree + QStringLiteral(";   cumulative psi = ") +
                            f(cumulativePsi, "-###.0") + kDegree;
        const QString extension = QStringLiteral("extension parallel to Horizontal-axis = ") +
                                  f(100 * ex, "-####.0") + QStringLiteral(" %");
        if (pureShear)
            step += QStringLiteral("Pure shear:   ") + extension;
        else if (SimpleShear)
            step += QStringLiteral("Simple shear:   ") + psi;
        else if (GeneralShear)
            step +=
                QStringLiteral("General Shear:   ") + extension + kEnd + QString(17, u' ') + psi;
        append(kEnd + step + kEnd);
        append(QString(6, u'\t') + QStringLiteral("Length\t  Stretch\t  Angle") + kEnd);
        append(
            QStringLiteral("     Largest Principal Axis:\t  ") + f(fit.maxAxisLength, "#####.0#") +
            QStringLiteral("\t  ") + f(fit.maxStretch, "###.0##") + QStringLiteral("\t  ") +
            f(fit.maxAxisAngle, "-#0.0#") + kEnd +
            QStringLiteral("     Smallest Principal Axis:\t  ") + f(fit.minAxisLength, "#####.0#") +
            QStringLiteral("\t  ") + f(fit.minStretch, "###.0##") + QStringLiteral("\t  ") +
            f(fit.minAxisAngle, "-#0.0#") + kEnd);
        append(lnfeLine + kEnd);
        TextField3()->setText(QStringLiteral("Step ") + lnfeLine);
        if (lines)
            append(QStringLiteral("     Line lengths and angles: ") + lineEntries() + kEnd);
        if (triangle)
            append(QStringLiteral("     Triangle bisector lengths and angles: ") +
                   bisectorEntries() + kEnd);
    } else if (kind.compare(QStringLiteral("Animation"), Qt::CaseInsensitive) == 0) {
        const QString frames = QString::number(kFrame) + QStringLiteral(" frames, steps ") +
                               QString::number(nstep - kFrame) + QStringLiteral(" to ") +
                               QString::number(nstep);
        const QString summary = pureShear ? QStringLiteral("Pure shear animation:  ") + frames +
                                                QStringLiteral("; increment of horiz ext = ") +
                                                f(100 * ex, "-####.0") + QStringLiteral(" %")
                                          : QStringLiteral("Simple shear animation:  ") + frames +
                                                QStringLiteral("; increment of angular shear = ") +
                                                f(incrementalPsi, "-###.0") + kDegree;
        append(kEnd + summary + kEnd);
        append(QString(42, u' ') + QStringLiteral("\tLength\tStretch\tAngle") + kEnd);
        append(
            QStringLiteral("     Largest Principal Axis;   \t") + f(fit.maxAxisLength, "#####.0#") +
            kTab + f(fit.maxStretch, "###.0##") + kTab + f(fit.maxAxisAngle, "-#0.0#") + kEnd +
            QStringLiteral("     Smallest Principal Axis;  \t") + f(fit.minAxisLength, "#####.0#") +
            kTab + f(fit.minStretch, "###.0##") + kTab + f(fit.minAxisAngle, "-#0.0#") + kEnd);
        append(lnfeLine + kEnd);
        TextField3()->setText(lnfeLine);
        TextField3()->repaint();
        if (lines)
            append(QStringLiteral("     Final line lengths and angles: ") + lineEntries() + kEnd);
        if (triangle)
            append(QStringLiteral("     final triangle bisector lengths and angles: ") +
                   bisectorEntries() + kEnd);
    }
}
