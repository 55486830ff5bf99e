#include "support/simrun.h"

#include <QRandomGenerator>
#include <QSettings>
#include <QtTest>

#include <chrono>
#include <thread>

#include <signal.h>

// The real program killed with SIGKILL at random moments while it switches
// profiles or imports one: afterwards every setting file still parses and
// holds either its content from before the operation or the content the
// operation gives it, never a mix. Runs on an X server of its own, so the
// many killed clients touch no other test's display. MARLO_KILL_SEED repeats
// a run; MARLO_KILL_RUNS asks for more kills.
class tst_ProfileKill : public QObject
{
    Q_OBJECT

    // Window positions (the window is 1024 x 640), as in the profile screen test.
    static constexpr QPoint configButton{808, 620};
    static constexpr QPoint profileDropDown{832, 24};
    static constexpr QPoint secondProfileRow{832, 72};
    static constexpr QPoint importButton{424, 436};

    enum Operation { Switch, Import };
    // When the kill came, by the marks the program logs at the start and the
    // end of the operation.
    enum Moment { BeforeStart, During, AfterEnd, momentCount };

    // Setting file name -> its keys and values.
    using Contents = QHash<QString, QVariantMap>;

    // When the kill is sent: delayUs after the input that starts the
    // operation or after its start mark has shown in the log; None lets the
    // operation run to its end and kills half a second later.
    enum Anchor { Input, StartMark, None };
    struct Kill
    {
        Anchor anchor;
        qint64 delayUs;
    };

    struct Run
    {
        Moment moment = BeforeStart;
        // From the input that started the operation to its marks in the log; -1 without one.
        qint64 startMs = -1;
        qint64 endMs = -1;
    };

private slots:
    void initTestCase();
    void cleanupTestCase();
    void killedDuringSwitches() { killLoop(Switch); }
    void killedDuringImports() { killLoop(Import); }

private:
    QProcess xserver;
    QTemporaryDir scratch;
    QString importedPath;
    QByteArray importedBytes;
    QVariantMap importedContent;
    int parsed = 0;
    QString shotPrefix;

    // The keys and values of a settings file as the program's INI reader sees
    // them, or an error. A copy under a name never used before is read, so
    // Qt's process-wide settings cache cannot answer from an earlier read.
    bool parse(const QString &path, QVariantMap &content, QByteArray &error)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            error = "cannot be read";
            return false;
        }
        const QString copyPath = scratch.filePath(QStringLiteral("read-%1.ini").arg(++parsed));
        QFile copy(copyPath);
        if (!copy.open(QIODevice::WriteOnly) || copy.write(file.readAll()) != file.size()) {
            error = "cannot be copied";
            return false;
        }
        copy.close();
        QSettings settings(copyPath, QSettings::IniFormat);
        content.clear();
        for (const QString &key : settings.allKeys())
            content.insert(key, settings.value(key));
        QFile::remove(copyPath);
        if (settings.status() != QSettings::NoError) {
            error = "does not parse";
            return false;
        }
        return true;
    }
    Contents contentsOf(const ProgramCopy &copy)
    {
        Contents all;
        const QDir folder(copy.path("modules/setting"));
        for (const QString &name : folder.entryList({"*.bin"}, QDir::Files)) {
            QByteArray error;
            QVariantMap content;
            if (!parse(folder.filePath(name), content, error))
                qWarning("%s %s before the operation", qPrintable(name), error.constData());
            all.insert(name, content);
        }
        return all;
    }
    // What the operation, run to its end, leaves in the files.
    Contents expectedAfter(Operation operation, Contents contents) const
    {
        if (operation == Switch) {
            contents["apConfig.bin"].insert("mouse/profileNo", "1");
        } else {
            // The import fills the third slot, then adds its entry, named
            // after the file.
            QVariantMap &names = contents["name.bin"];
            names.insert("profile/profileName",
                         names.value("profile/profileName").toStringList() + QStringList{"imported2"});
            contents["p3.bin"] = importedContent;
        }
        return contents;
    }
    static QString describe(const QVariantMap &content)
    {
        QStringList lines;
        for (auto it = content.begin(); it != content.end(); ++it)
            lines << it.key() + "=" + it.value().toStringList().join(", ");
        return lines.join('\n');
    }
    // Every setting file parses and holds exactly its content from before or
    // from after the operation; the imported slot also byte for byte.
    void checkFiles(const ProgramCopy &copy, const Contents &before, const Contents &after,
                    const QByteArray &slotBefore, const QByteArray &context)
    {
        const QDir folder(copy.path("modules/setting"));
        for (auto it = before.begin(); it != before.end(); ++it) {
            const QString &name = it.key();
            const QByteArray where = context + ": " + name.toUtf8();
            QVariantMap content;
            QByteArray error;
            QVERIFY2(parse(folder.filePath(name), content, error), (where + " " + error).constData());
            QVERIFY2(content == it.value() || content == after.value(name),
                     qPrintable(where + " holds neither its old nor its new content:\n" + describe(content)
                                + "\n--- old:\n" + describe(it.value()) + "\n--- new:\n"
                                + describe(after.value(name))));
        }
        const QByteArray slot = bytesOf(folder.filePath("p3.bin"));
        QVERIFY2(slot == slotBefore || slot == importedBytes,
                 (context + ": the imported slot is neither its old bytes nor the imported file:\n" + slot).constData());
    }

    void checkWhole(const ProgramCopy &copy, const Contents &after, const QByteArray &context)
    {
        const Contents now = contentsOf(copy);
        for (auto it = after.begin(); it != after.end(); ++it)
            QVERIFY2(now.value(it.key()) == it.value(),
                     qPrintable(context + ": " + it.key() + " after the whole operation:\n"
                                + describe(now.value(it.key())) + "\n--- expected:\n" + describe(it.value())));
    }

    // A picture of the display, kept for a step that did not come.
    void screenshot(const QString &what) const
    {
        const QString path = shotPrefix + what + ".png";
        QProcess::execute("import", {"-window", "root", path});
        qWarning("screenshot: %s", qPrintable(path));
    }
    static void click(const QString &window, QPoint at, int settleMs = 250)
    {
        ProgramCopy::xdotool({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()),
                              "click", "1"});
        QTest::qWait(settleMs);
    }
    // Waits until the dialog shows and has the keyboard focus: keys typed
    // before that are lost.
    static bool waitForDialog(const QString &caption)
    {
        QElapsedTimer clock;
        clock.start();
        QString dialog;
        while (dialog.isEmpty() || ProgramCopy::xdotool({"getwindowfocus"}) != dialog) {
            if (clock.elapsed() > 10000)
                return false;
            if (!dialog.isEmpty() && clock.elapsed() > 3000)
                ProgramCopy::xdotool({"windowfocus", "--sync", dialog});
            QTest::qWait(50);
            dialog = ProgramCopy::xdotool({"search", "--onlyvisible", "--name", "^" + caption + "$"});
        }
        QTest::qWait(100);
        return true;
    }
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    static qint64 childOf(qint64 parent)
    {
        return bytesOf(QStringLiteral("/proc/%1/task/%1/children").arg(parent)).trimmed().split(' ').first().toLongLong();
    }
    // Sends SIGKILL to the program after delayUs, from a thread of its own so
    // that no wait of the test can hold it up.
    static std::thread killLater(qint64 pid, qint64 delayUs)
    {
        return std::thread([pid, delayUs] {
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
            ::kill(pid_t(pid), SIGKILL);
        });
    }

    Run runOnce(int run, Operation operation, Kill kill, const QByteArray &context);
    void killLoop(Operation operation);
};

void tst_ProfileKill::initTestCase()
{
    if (!QFile::exists(MARLO_RUNTIME_DIR "/marlo-sim"))
        QSKIP("marlo-sim was not built (umockdev missing)");
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
        QSKIP("needs Xvfb and xdotool");
    QVERIFY(scratch.isValid());
    // A display of its own: Xvfb picks a free number and tells it on stdout.
    // Without -noreset it resets whenever its last client goes, and a program
    // started in that moment cannot connect.
    childprocess::endWithTest(xserver);
    xserver.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"});
    QVERIFY(xserver.waitForStarted());
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    while (!number.endsWith('\n') && clock.elapsed() < 10000) {
        xserver.waitForReadyRead(100);
        number += xserver.readAllStandardOutput();
    }
    QVERIFY2(number.endsWith('\n'), "Xvfb gave no display number");
    qputenv("DISPLAY", ":" + number.trimmed());
    // The program gets the private display, whatever platform the test has.
    qunsetenv("QT_QPA_PLATFORM");
    qInfo("private display :%s", number.trimmed().constData());
    shotPrefix = QDir::temp().filePath(QStringLiteral("profilekill-%1-").arg(QCoreApplication::applicationPid()));

    // The file to import differs from every slot.
    importedPath = scratch.filePath("imported.pf");
    {
        ProgramCopy copy;
        QVERIFY(QFile::copy(copy.path("modules/setting/p1.bin"), importedPath));
        QFile::setPermissions(importedPath, QFile::ReadOwner | QFile::WriteOwner);
        QSettings profile(importedPath, QSettings::IniFormat);
        profile.setValue("mouse/reportRate", "2");
        profile.setValue("mouse/dpiValueArray", QStringList{"700", "900", "1100", "1300", "1500", "1700",
                                                            "1900", "2100"});
    }
    QFile imported(importedPath);
    QVERIFY(imported.open(QIODevice::ReadOnly));
    importedBytes = imported.readAll();
    QByteArray error;
    QVERIFY2(parse(importedPath, importedContent, error), error.constData());
}

void tst_ProfileKill::cleanupTestCase()
{
    childprocess::stop(xserver);
}

// One program started, the operation started by its last input, the program
// killed as `kill` says, the files checked.
tst_ProfileKill::Run tst_ProfileKill::runOnce(int run, Operation operation, Kill kill, const QByteArray &context)
{
    Run result;
    SimRun sim;
    const ProgramCopy &copy = sim.copy;
    {
        // Two profiles to switch between.
        QSettings names(copy.path("modules/setting/name.bin"), QSettings::IniFormat);
        names.setValue("profile/profileName", QStringList{"Standard0", "profile_01"});
    }
    sim.start("[mouse0]\nfamily=553\n");
    if (QTest::currentTestFailed())
        return result;
    const QString window = copy.findWindow(15000, true);
    if (window.isEmpty() || !sim.waitForLog("view enabled true", 1, 15000) || !sim.waitWorkingScreen()) {
        screenshot(QStringLiteral("run%1-start").arg(run));
        QTest::qFail((context + ": the working screen did not show\n" + sim.log).constData(), __FILE__, __LINE__);
        return result;
    }
    // marlo-sim runs the program as its only child.
    const qint64 pid = childOf(sim.sim.processId());
    if (pid <= 0) {
        QTest::qFail((context + ": no program under marlo-sim").constData(), __FILE__, __LINE__);
        return result;
    }
    // Writes of the start are done by now.
    QTest::qWait(300);
    const Contents before = contentsOf(copy);
    const QByteArray slotBefore = bytesOf(copy.path("modules/setting/p3.bin"));
    const Contents after = expectedAfter(operation, before);

    // The marks of the operation's start and end, and how often the log held
    // them before it.
    const QByteArray startMark = operation == Switch ? "view enabled false" : "profile import into slot 2\n";
    const QByteArray endMark = operation == Switch ? "view enabled true" : "profile import into slot 2 done";
    if (operation == Switch) {
        click(window, profileDropDown);
    } else {
        click(window, configButton);
        click(window, importButton, 0);
        if (!waitForDialog("Open File")) {
            screenshot(QStringLiteral("run%1-dialog").arg(run));
            QTest::qFail((context + ": the import dialog did not open").constData(), __FILE__, __LINE__);
            return result;
        }
        ProgramCopy::xdotool({"type", "--delay", "2", importedPath});
    }
    sim.log += sim.sim.readAll();
    const int startsBefore = int(sim.log.count(startMark));
    const int endsBefore = int(sim.log.count(endMark));

    // The clock and the kill start with the input; the program reacts to it
    // before xdotool has ended.
    QElapsedTimer sinceInput;
    sinceInput.start();
    std::thread killer;
    if (kill.anchor == Input)
        killer = killLater(pid, kill.delayUs);
    if (operation == Switch)
        ProgramCopy::xdotool({"mousemove", "--window", window, QString::number(secondProfileRow.x()),
                              QString::number(secondProfileRow.y()), "click", "1"});
    else
        ProgramCopy::xdotool({"key", "Return"});
    // The marks as they show, until the kill or the end of a whole operation.
    while (!killer.joinable() && sinceInput.elapsed() < 30000 && sim.sim.state() != QProcess::NotRunning) {
        sim.sim.waitForReadyRead(5);
        sim.log += sim.sim.readAll();
        if (result.startMs < 0 && sim.log.count(startMark) > startsBefore) {
            result.startMs = sinceInput.elapsed();
            if (kill.anchor == StartMark)
                killer = killLater(pid, kill.delayUs);
        }
        if (result.endMs < 0 && sim.log.count(endMark) > endsBefore) {
            result.endMs = sinceInput.elapsed();
            if (kill.anchor == None)
                killer = killLater(pid, 500000);
        }
    }
    if (!killer.joinable()) {
        screenshot(QStringLiteral("run%1").arg(run));
        killer = killLater(pid, 0);
        QTest::qFail((context + ": the operation did not come to its " + (result.startMs < 0 ? "start" : "end")
                      + " mark\n" + sim.log)
                         .constData(),
                     __FILE__, __LINE__);
    }
    killer.join();
    // marlo-sim ends with the program.
    const bool ended = sim.sim.state() == QProcess::NotRunning || sim.sim.waitForFinished(10000);
    sim.log += sim.sim.readAll();
    if (QTest::currentTestFailed())
        return result;
    if (!ended || sim.sim.exitCode() != 128 + SIGKILL) {
        QTest::qFail((context + ": the program ended otherwise than by the kill (marlo-sim exit code "
                      + QByteArray::number(sim.sim.exitCode()) + ")\n" + sim.log)
                         .constData(),
                     __FILE__, __LINE__);
        return result;
    }
    if (sim.log.count(endMark) > endsBefore)
        result.moment = AfterEnd;
    else if (sim.log.count(startMark) > startsBefore)
        result.moment = During;
    checkFiles(copy, before, after, slotBefore, context);
    if (QTest::currentTestFailed())
        qWarning("%s", sim.log.constData());
    // An operation run to its end must leave exactly the new content.
    if (kill.anchor == None && !QTest::currentTestFailed())
        checkWhole(copy, after, context);
    return result;
}

void tst_ProfileKill::killLoop(Operation operation)
{
    const char *name = operation == Switch ? "switch" : "import";
    bool ok = false;
    const quint32 seed = qgetenv("MARLO_KILL_SEED").toUInt(&ok);
    const quint32 usedSeed = ok ? seed : QRandomGenerator::system()->generate();
    // Half of the kills each for switches and imports.
    const int runs = (qMax(50, qEnvironmentVariableIntValue("MARLO_KILL_RUNS")) + 1) / 2;
    qInfo("seed %u (MARLO_KILL_SEED=%u repeats this run), %d runs", usedSeed, usedSeed, runs);
    QRandomGenerator random(usedSeed + quint32(operation));
    QElapsedTimer clock;
    clock.start();

    // One operation run to its end measures where its marks come here.
    const Run whole = runOnce(-1, operation, {None, 0}, QByteArray("whole ") + name);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(whole.moment == AfterEnd, name);
    // The kills fall anywhere from the input to a little after the end: a
    // switch writes its files all along, as each page stores what it sends.
    // An import replaces the slot between its marks within a few
    // milliseconds, so every second import run aims its kill there.
    const qint64 anywhereUs = (whole.endMs + (operation == Switch ? 300 : whole.endMs + 50)) * 1000;
    const qint64 aimedUs = 4000;
    qInfo("a whole %s: start mark after %lld ms, end mark after %lld ms; kills within %lld ms of the input%s", name,
          whole.startMs, whole.endMs, anywhereUs / 1000,
          operation == Import ? " or 4 ms of the start mark" : "");

    int killed[momentCount] = {};
    static const char *const moments[] = {"before it began", "during it", "after it ended"};
    for (int run = 0; run < runs; ++run) {
        const Kill kill = operation == Import && run % 2
            ? Kill{StartMark, qint64(random.bounded(double(aimedUs)))}
            : Kill{Input, qint64(random.bounded(double(anywhereUs)))};
        const QByteArray context = QStringLiteral("%1 run %2 (seed %3, kill %4 us after the %5)")
                                       .arg(name)
                                       .arg(run)
                                       .arg(usedSeed)
                                       .arg(kill.delayUs)
                                       .arg(kill.anchor == Input ? "input" : "start mark")
                                       .toUtf8();
        const Run result = runOnce(run, operation, kill, context);
        if (QTest::currentTestFailed())
            return;
        ++killed[result.moment];
        qInfo("%s: killed %s", context.constData(), moments[result.moment]);
    }
    qInfo("%s: %d runs killed before it began, %d during it, %d after it ended; %d runs in %lld s", name,
          killed[BeforeStart], killed[During], killed[AfterEnd], runs + 1, clock.elapsed() / 1000);
    // A loop whose kills all came before the operation tested nothing.
    QVERIFY2(killed[During] + killed[AfterEnd] > 0, qPrintable(QStringLiteral("no run reached the %1").arg(name)));
}

QTEST_GUILESS_MAIN(tst_ProfileKill)
#include "tst_profilekill.moc"
