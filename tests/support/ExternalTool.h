#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What an independent reader made of a file. It read it cleanly only when it ran, exited with 0
// and wrote nothing on stderr: a warning is a complaint about the file like any other.
struct ToolRun {
    QByteArray out;
    // Empty for a clean run; otherwise what went wrong, stderr included. A program that is
    // missing or does not finish is a problem too, never a skip.
    QString problem;
};

ToolRun runTool(const QString& program, const QStringList& arguments);
