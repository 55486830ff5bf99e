#pragma once

#include "childprocess.h"
#include "programcopy.h"
#include "sanitizerfindings.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// One run of a program copy under marlo-sim: the simulated mice of simConfig,
// the traffic file and the control FIFO, the program's merged output.
struct SimRun
{
    ProgramCopy copy;
    QTemporaryDir work;
    QProcess sim;
    int control = -1;
    QByteArray log;
    // Runs the program through this command (for example setpriv with its
    // options and "--"); empty: the program itself.
    QStringList wrapper;
    // The program's own arguments (a sub-command, for example).
    QStringList arguments;
    // More options for marlo-sim itself (--state FILE, for example).
    QStringList simOptions;

    // Why runs cannot happen here, or null when they can.
    static const char *unavailable()
    {
        if (!ProgramCopy::haveDisplay())
            return "needs an X display and xdotool (./test.sh starts Xvfb)";
        if (!QFile::exists(MARLO_RUNTIME_DIR "/marlo-sim"))
            return "marlo-sim was not built (umockdev missing)";
        return nullptr;
    }

    ~SimRun()
    {
        stop();
        keepSanitizerFindings(log, QStringLiteral("marlo-sim"));
    }

    // Ends the program as a logout would; start() may run the copy again.
    void stop()
    {
        if (control >= 0)
            ::close(control);
        control = -1;
        // marlo-sim passes SIGTERM on to the program; a SIGKILL would
        // leave the program running without it.
        childprocess::stop(sim);
        log += sim.readAll();
        QFile::remove(work.filePath("control"));
    }

    // Starts marlo-sim with the program; a failed step fails the test.
    void start(const QByteArray &simConfig, const QProcessEnvironment &extraEnv = QProcessEnvironment())
    {
        QFile config(work.filePath("sim.ini"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(simConfig);
        config.close();
        const QByteArray fifo = QFile::encodeName(work.filePath("control"));
        QVERIFY(::mkfifo(fifo.constData(), 0600) == 0);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_LOGGING_RULES", "marlo.*.debug=true");
        // System mouse settings stay away from the desktop the tests run in:
        // no desktop of its own is named (a test names one with its private
        // stores), so only the test display's pointer control takes them.
        env.insert("GSETTINGS_BACKEND", "memory");
        for (const char *name : {"XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "KDE_SESSION_VERSION"})
            env.remove(QString::fromLatin1(name));
        // The scene follows the desktop's language where the configuration
        // names none: the tests' desktop is an English one unless a test names another.
        for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            env.remove(QString::fromLatin1(name));
        env.insert("LANG", "C.UTF-8");
        for (const QString &name : extraEnv.keys())
            env.insert(name, extraEnv.value(name));
        sim.setProcessEnvironment(env);
        sim.setProcessChannelMode(QProcess::MergedChannels);
        sim.setWorkingDirectory(QDir::rootPath());
        childprocess::endWithTest(sim);
        sim.start(MARLO_RUNTIME_DIR "/marlo-sim",
                  QStringList{"--config", config.fileName(), "--traffic", work.filePath("traffic.txt"), "--control",
                              QString::fromLocal8Bit(fifo)}
                      + simOptions + QStringList{"--"} + wrapper + QStringList{copy.binary()} + arguments);
        QVERIFY(sim.waitForStarted());
        // Opening for writing waits for marlo-sim to open its end.
        control = ::open(fifo.constData(), O_WRONLY);
        QVERIFY(control >= 0);
    }

    // The program's window once the mouse is connected, the window shows,
    // the busy guard of the start is over and the working screen has replaced
    // the loading picture (which takes the clicks until then); empty when
    // that does not come.
    QString connectedWindow()
    {
        if (!waitForLog("Device Connect", 1, 15000))
            return QString();
        const QString window = copy.findWindow(10000, true);
        if (window.isEmpty() || !waitForLog("view enabled true", 1, 5000) || !waitWorkingScreen())
            return QString();
        return window;
    }
    bool waitWorkingScreen() { return waitForLog("working screen shown", 1, 15000); }

    // Opens the report-rate list (the layout without the recoil function) and
    // picks its entry `row` from 1.
    static void pickReportRate(const QString &window, int row)
    {
        const QPoint head{187, 457};
        ProgramCopy::click(window, head);
        QTest::qWait(400);
        ProgramCopy::click(window, head + QPoint(0, row * 24));
    }

    QString traffic() const
    {
        QFile file(work.filePath("traffic.txt"));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }
    void send(const QByteArray &line) const { ::write(control, line.constData(), size_t(line.size())); }
    // Waits until the program's debug output holds `text` count times.
    bool waitForLog(const QByteArray &text, int count, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        do {
            sim.waitForReadyRead(50);
            log += sim.readAll();
            if (log.count(text) >= count)
                return true;
        } while (clock.elapsed() < timeoutMs);
        return false;
    }

    // The bytes of the next `reports` output reports after the first traffic
    // line containing `after`, report id dropped (all of them when `reports`
    // is 0).
    static QByteArray writtenAfter(const QString &traffic, const QString &after, int reports)
    {
        QByteArray bytes;
        const int at = traffic.indexOf(after);
        if (at < 0)
            return bytes;
        for (const QString &line : traffic.mid(at).split('\n')) {
            const int op = line.indexOf(" cmd write 00 ");
            if (op < 0)
                continue;
            bytes += QByteArray::fromHex(line.mid(op + 14).remove(' ').toLatin1());
            if (--reports == 0)
                break;
        }
        return bytes;
    }
};
