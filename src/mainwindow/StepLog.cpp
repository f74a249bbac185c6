#include "mainwindow/StepLogText.h"
#include "mainwindow/Window1.h"

#include "platform/widgets/Services.h"

#include <QLineEdit>

void Window1::RecordStep(StepLog kind) {
    StepLogEntry log;
    switch (kind) {
    case StepLog::StartOfRun:
        log = startOfRunEntry(services().now());
        break;
    case StepLog::SingleStep:
        log = singleStepEntry();
        break;
    case StepLog::Animation:
        log = animationEntry();
        break;
    }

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
