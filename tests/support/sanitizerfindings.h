#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUuid>

// In the sanitized build a program that a test starts reports its findings on
// its output, and the leaks only when it ends, after the test has looked.
// The output of a process with a finding is copied into the run's findings
// folder; test.sh fails the run when that folder is not empty.
inline void keepSanitizerFindings(const QByteArray &output, const QString &who)
{
    const QString folder = qEnvironmentVariable("MARLO_SANITIZER_REPORTS");
    if (folder.isEmpty())
        return;
    const bool finding = output.contains("ERROR: AddressSanitizer") || output.contains("ERROR: LeakSanitizer")
                         || output.contains("runtime error:");
    if (!finding)
        return;
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QStringLiteral("%1-%2-%3")
                                         .arg(who, QCoreApplication::applicationName(),
                                              QUuid::createUuid().toString(QUuid::Id128))));
    if (file.open(QIODevice::WriteOnly))
        file.write(output);
}
