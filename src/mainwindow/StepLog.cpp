#include "mainwindow/StepLogText.h"
#include "mainwindow/Window1.h"

#include "mainwindow/LogTabStops.h"
#include "platform/widgets/Services.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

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
    // Through a cursor of its own, so the user's caret and selection stay where they are.
    QTextDocument* document = TextArea1()->document();
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    const int start = end.position();
    end.insertText(text, style);
    // A list that starts after its label gets stops of its own, so its entries lie evenly; the
    // blocks after it were made before, with the log's usual stops.
    const QFontMetricsF metrics(document->defaultFont());
    for (QTextBlock block = document->findBlock(start); block.isValid(); block = block.next()) {
        const qsizetype first = startOfRunListEntry(block.text());
        if (first < 0)
            continue;
        QTextBlockFormat stops = block.blockFormat();
        stops.setTabPositions(listTabStops(metrics.horizontalAdvance(block.text().left(first))));
        QTextCursor(block).setBlockFormat(stops);
    }
}
