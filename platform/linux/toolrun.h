#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QProcess;

// What one run of an outside tool gave.
struct ToolResult
{
    bool finished = false; // ended by itself, not by the time limit or a failed start
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QString problem; // empty when the tool ran and exited with 0

    bool ok() const { return problem.isEmpty(); }
};

// Runs outside tools without ever waiting for them: each run starts at once
// and reports through its callback from the event loop. A tool that has not
// ended within the time limit is ended (with the processes it started) and
// reported; tools still running when the runner goes are ended too.
class ToolRunner : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const ToolResult &)>;

    explicit ToolRunner(QObject *parent = nullptr);
    ~ToolRunner() override;

    void setTimeLimit(int ms) { m_timeLimitMs = ms; }
    int timeLimit() const { return m_timeLimitMs; }
    int running() const;

    void run(const QString &program, const QStringList &arguments, Done done);

    // How long a desktop's settings tool may take: they answer in well under
    // a second, so this only ends a tool that hangs.
    static constexpr int kDefaultTimeLimitMs = 3000;

private:
    static void endTree(QProcess *process);
    int m_timeLimitMs = kDefaultTimeLimitMs;
};
