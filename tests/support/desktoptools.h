#pragma once

#include "childprocess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Tools that behave like a desktop's settings tool gone wrong (one that
// hangs, one that fails): real scripts in a folder of the test's own.
class StandInTools
{
public:
    // body: the script after "#!/bin/sh"; "$0" is the tool's own path.
    QString add(const QString &name, const QByteArray &body)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QString();
        file.write("#!/bin/sh\n" + body + "\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    QString folder() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// A session bus of the test's own, with the desktop's stores (dconf, xfconf)
// activated on it as on a desktop, all writing below a private config
// folder. The test's process and its children use it while it lives.
class PrivateSessionBus
{
public:
    static const char *unavailable()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            return "needs dbus-daemon (tools/deps.txt)";
        return nullptr;
    }

    bool start()
    {
        m_previous = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        m_previousConfig = qgetenv("XDG_CONFIG_HOME");
        QDir(m_dir.path()).mkpath(QStringLiteral("config"));
        qputenv("XDG_CONFIG_HOME", configFolder().toLocal8Bit());
        const QString address = QStringLiteral("unix:path=") + m_dir.filePath(QStringLiteral("bus"));
        childprocess::endWithTest(m_daemon);
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                        QStringLiteral("--address=") + address, QStringLiteral("--print-address=1")});
        // It prints its address once it listens.
        if (!m_daemon.waitForStarted() || !m_daemon.waitForReadyRead(10000))
            return false;
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toLocal8Bit());
        return true;
    }

    // The bus goes away as a crashed session's would; the stores it started stay behind until they notice.
    void stop()
    {
        childprocess::stop(m_daemon);
    }

    ~PrivateSessionBus()
    {
        stop();
        restore("DBUS_SESSION_BUS_ADDRESS", m_previous);
        restore("XDG_CONFIG_HOME", m_previousConfig);
    }

    QString configFolder() const { return m_dir.filePath(QStringLiteral("config")); }

private:
    static void restore(const char *name, const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QTemporaryDir m_dir;
    QProcess m_daemon;
    QByteArray m_previous;
    QByteArray m_previousConfig;
};

// One run of a tool, its printed answer trimmed.
inline QString toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput().trimmed());
}
