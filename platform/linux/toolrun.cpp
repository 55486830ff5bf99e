#include "platform/linux/toolrun.h"

#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

ToolRunner::ToolRunner(QObject *parent)
    : QObject(parent)
{
}

ToolRunner::~ToolRunner()
{
    // Nothing waits for these answers any more; end them now rather than let
    // QProcess complain about a process it destroys while it runs.
    for (QProcess *process : findChildren<QProcess *>(QString(), Qt::FindDirectChildrenOnly)) {
        process->disconnect();
        if (process->state() != QProcess::NotRunning) {
            endTree(process);
            process->waitForFinished(1000);
        }
    }
}

int ToolRunner::running() const
{
    int count = 0;
    for (const QProcess *process : findChildren<QProcess *>(QString(), Qt::FindDirectChildrenOnly))
        count += process->state() != QProcess::NotRunning;
    return count;
}

void ToolRunner::endTree(QProcess *process)
{
    const qint64 pid = process->processId();
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
    process->kill();
}

void ToolRunner::run(const QString &program, const QStringList &arguments, Done done)
{
    auto *process = new QProcess(this);
    auto *limit = new QTimer(process);
    auto reported = std::make_shared<bool>(false);
    const QString tool = QFileInfo(program).fileName();
    auto report = [reported, done](ToolResult result) {
        if (*reported)
            return;
        *reported = true;
        done(result);
    };

    // A group of its own, so a script that hangs in a child it started ends
    // with it; and it ends with the program, should the program die first.
    process->setChildProcessModifier([] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, process, [this, process, tool, report] {
        ToolResult result;
        result.problem = QStringLiteral("%1 did not answer within %2 ms and was ended").arg(tool).arg(m_timeLimitMs);
        endTree(process);
        // Its end arrives through finished(), which also frees it.
        report(result);
    });
    connect(process, &QProcess::errorOccurred, process, [process, tool, report](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        ToolResult result;
        result.problem = QStringLiteral("%1 could not be started: %2").arg(tool, process->errorString());
        report(result);
        process->deleteLater();
    });
    connect(process, &QProcess::finished, process,
            [process, limit, tool, report](int exitCode, QProcess::ExitStatus status) {
                limit->stop();
                process->deleteLater();
                ToolResult result;
                result.finished = status == QProcess::NormalExit;
                result.exitCode = exitCode;
                result.out = process->readAllStandardOutput();
                result.err = process->readAllStandardError();
                if (!result.finished)
                    result.problem = QStringLiteral("%1 crashed").arg(tool);
                else if (exitCode != 0) {
                    result.problem = QStringLiteral("%1 failed (exit code %2)").arg(tool).arg(exitCode);
                    // Its own first line says why, where it says anything.
                    const QString said = QString::fromLocal8Bit(result.err.trimmed()).section(QLatin1Char('\n'), 0, 0);
                    if (!said.isEmpty())
                        result.problem += QStringLiteral(": ") + said;
                }
                report(result);
            });
    limit->start(m_timeLimitMs);
    process->start(program, arguments, QIODevice::ReadOnly);
}
