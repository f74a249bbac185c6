/*
 * Runs a program to completion and returns its standard output, with a problem text that stays
 * empty only for a clean run; failing to start or running past 60 seconds returns no output.
 */
#include "support/ExternalTool.h"

#include <QProcess>

ToolRun runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return {{}, program + QStringLiteral(" could not be started: ") + process.errorString()};
    if (!process.waitForFinished(60000))
        return {{}, program + QStringLiteral(" did not finish")};
    ToolRun run{process.readAllStandardOutput(), {}};
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    // A crash reports whatever exit code QProcess holds; for example, exit code 3 with empty
    // stderr yields "failed (3): ".
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
        !errors.isEmpty())
        run.problem = program + QStringLiteral(" failed (") + QString::number(process.exitCode()) +
                      QStringLiteral("): ") + errors;
    return run;
}
