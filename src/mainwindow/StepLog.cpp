#include "mainwindow/StepLogText.h"
#include "mainwindow/Window1.h"

#include "platform/widgets/Services.h"

#include <QLineEdit>

void Window1::RecordStep(const QString& kind) {
    const auto is = [&kind](const char* name) {
        return kind.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    StepLogEntry log;
    if (is("Start of Run"))
        log = startOfRunEntry(services().now());
    else if (is("Single step"))
        log = singleStepEntry();
    else if (is("Animation"))
        log = animationEntry();
    else
        return;

    // Every run is plain but the heading.
    appendToLog(QStringLiteral("\n"));
    if (!log.heading.isEmpty()) {
        QTextCharFormat headingStyle;
        headingStyle.setFontWeight(QFont::Bold);
        headingStyle.setFontUnderline(true);
        headingStyle.setForeground(QColor(0xFF, 0x02, 0x02));
        appendToLog(log.heading, headingStyle);
    }
    appendToLog(log.text);
    if (!log.readout.isEmpty()) {
        TextField3()->setText(log.readout);
        // An animation logs from its timer; the read-out shows each new value at once.
        TextField3()->repaint();
    }
}

void Window1::appendToLog(const QString& text, const QTextCharFormat& style) {
    TextArea1()->appendReport(text, style);
}
