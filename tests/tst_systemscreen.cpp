#include "support/desktoptools.h"
#include "support/simrun.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QtTest>

// The system-settings window of the real program on the desktops the suite
// can make real: GNOME's store on a private session bus, Plasma's config
// tool writing into a private config folder, the X server's pointer control
// alone; and a desktop tool that hangs, which must leave the window
// answering.
class tst_SystemScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void gnomeStoreTakesWhatTheDesktopHas_data();
    void gnomeStoreTakesWhatTheDesktopHas();
    void plasmaToolTakesDoubleClickAndWheelLines();
    void xServerAloneTakesPointerSpeed();
    void hangingToolLeavesTheWindowAnswering_data();
    void hangingToolLeavesTheWindowAnswering();

private:
    // Where the window's parts are, the window at the top left of the screen.
    static constexpr QPoint systemSettingEntry{140, 520};
    static constexpr QPoint speedFast{686, 251};
    static constexpr QPoint speedSlow{338, 251};
    static constexpr QPoint doubleClickSlow{338, 323};
    static constexpr QPoint oneScreen{345, 441};
    static constexpr QPoint systemReset{651, 184};

    // The program on a desktop named `desktop`, its window's system settings open.
    QString openSystemSettings(SimRun &run, const QProcessEnvironment &desktop, const QString &language = "English")
    {
        run.copy.setConfig("common/language", language);
        run.start("[mouse0]\nfamily=553\n", desktop);
        if (QTest::currentTestFailed())
            return QString();
        const QString window = run.connectedWindow();
        if (window.isEmpty())
            return QString();
        QTest::qWait(300);
        ProgramCopy::click(window, systemSettingEntry);
        QTest::qWait(400);
        return window;
    }
    static QProcessEnvironment desktopNamed(const QString &name)
    {
        QProcessEnvironment env;
        env.insert("XDG_CURRENT_DESKTOP", name);
        return env;
    }
    static QString xAcceleration() { return toolOutput("xset", {"q"}).section("acceleration:", 1).section("threshold", 0, 0).trimmed(); }
    static void resetXAcceleration() { toolOutput("xset", {"m", "1/1"}); }
    static void screenshot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("MARLO_SCREENSHOTS");
        if (!dir.isEmpty())
            toolOutput("import", {"-window", "root", dir + "/" + name + ".png"});
    }
    static QString wheelLinesStored(const SimRun &run)
    {
        return QSettings(run.copy.path("modules/setting/p1.bin"), QSettings::IniFormat).value("mouse/scrollRate").toString();
    }
};

void tst_SystemScreen::initTestCase()
{
    if (const char *why = SimRun::unavailable())
        QSKIP(why);
    if (QStandardPaths::findExecutable("xset").isEmpty())
        QSKIP("needs xset (tools/deps.txt)");
}

void tst_SystemScreen::gnomeStoreTakesWhatTheDesktopHas_data()
{
    hangingToolLeavesTheWindowAnswering_data();
}

void tst_SystemScreen::gnomeStoreTakesWhatTheDesktopHas()
{
    QFETCH(QString, language);
    if (const char *why = PrivateSessionBus::unavailable())
        QSKIP(why);
    PrivateSessionBus bus;
    QVERIFY(bus.start());
    QProcessEnvironment desktop = desktopNamed("GNOME");
    desktop.insert("GSETTINGS_BACKEND", "dconf");
    SimRun run;
    const QString window = openSystemSettings(run, desktop, language);
    QVERIFY2(!window.isEmpty(), run.log.constData());
    screenshot("system-settings-gnome-" + language);

    ProgramCopy::click(window, speedFast);
    ProgramCopy::click(window, doubleClickSlow);
    const QString schema = "org.gnome.desktop.peripherals.mouse";
    QTRY_COMPARE_WITH_TIMEOUT(toolOutput("gsettings", {"get", schema, "speed"}), QString("1.0"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(toolOutput("gsettings", {"get", schema, "double-click"}), QString("900"), 5000);
    // GNOME has no wheel-lines setting: its choice takes no click.
    const QString before = wheelLinesStored(run);
    ProgramCopy::click(window, oneScreen);
    QTest::qWait(500);
    QCOMPARE(wheelLinesStored(run), before);
    QVERIFY2(!run.log.contains("Failed"), run.log.constData());
}

void tst_SystemScreen::plasmaToolTakesDoubleClickAndWheelLines()
{
    if (QStandardPaths::findExecutable("kwriteconfig5").isEmpty())
        QSKIP("needs kwriteconfig5 (libkf5config-bin, tools/deps.txt)");
    QTemporaryDir config;
    QProcessEnvironment desktop = desktopNamed("KDE");
    desktop.insert("KDE_SESSION_VERSION", "5");
    desktop.insert("XDG_CONFIG_HOME", config.path());
    resetXAcceleration();
    SimRun run;
    const QString window = openSystemSettings(run, desktop);
    QVERIFY2(!window.isEmpty(), run.log.constData());

    ProgramCopy::click(window, oneScreen);
    ProgramCopy::click(window, doubleClickSlow);
    ProgramCopy::click(window, speedFast);
    // Read back from the file Plasma's tool wrote.
    const QString kdeglobals = config.filePath("kdeglobals");
    QTRY_COMPARE_WITH_TIMEOUT(QSettings(kdeglobals, QSettings::IniFormat).value("KDE/WheelScrollLines").toInt(), 1000, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(QSettings(kdeglobals, QSettings::IniFormat).value("KDE/DoubleClickInterval").toInt(), 900, 5000);
    // Plasma keeps pointer speed per device: the X server takes it.
    QTRY_COMPARE_WITH_TIMEOUT(xAcceleration(), QString("20/5"), 5000);
    QVERIFY2(!run.log.contains("Failed"), run.log.constData());
}

void tst_SystemScreen::xServerAloneTakesPointerSpeed()
{
    resetXAcceleration();
    SimRun run;
    const QString window = openSystemSettings(run, desktopNamed(""));
    QVERIFY2(!window.isEmpty(), run.log.constData());
    ProgramCopy::click(window, speedSlow);
    QTRY_COMPARE_WITH_TIMEOUT(xAcceleration(), QString("1/5"), 5000);
    ProgramCopy::click(window, speedFast);
    QTRY_COMPARE_WITH_TIMEOUT(xAcceleration(), QString("20/5"), 5000);
    QVERIFY2(!run.log.contains("Failed"), run.log.constData());
}

void tst_SystemScreen::hangingToolLeavesTheWindowAnswering_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "English";
    QTest::newRow("Chinese") << "ChineseSimplified";
}

void tst_SystemScreen::hangingToolLeavesTheWindowAnswering()
{
    QFETCH(QString, language);
    // Plasma's tool on PATH hangs, as one waiting for a lock would.
    StandInTools standIn;
    standIn.add("kwriteconfig5", "echo $$ >> \"$0.pids\"\nexec sleep 61");
    QProcessEnvironment desktop = desktopNamed("KDE");
    desktop.insert("KDE_SESSION_VERSION", "5");
    desktop.insert("PATH", standIn.folder() + ":" + qEnvironmentVariable("PATH"));
    resetXAcceleration();
    SimRun run;
    const QString window = openSystemSettings(run, desktop, language);
    QVERIFY2(!window.isEmpty(), run.log.constData());

    // The wheel choice starts the hanging tool; the pointer speed clicked
    // right after reaches the X server all the same.
    ProgramCopy::click(window, oneScreen);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(standIn.file("kwriteconfig5.pids")), 3000);
    QElapsedTimer clock;
    clock.start();
    ProgramCopy::click(window, speedFast);
    QTRY_COMPARE_WITH_TIMEOUT(xAcceleration(), QString("20/5"), 5000);
    qInfo("a click while the tool hangs took effect after %lld ms", clock.elapsed());

    // Reset with the tool still hanging: the pointer speed of the factory
    // profile goes out at once, the rest waits for its own turn.
    clock.restart();
    ProgramCopy::click(window, systemReset);
    QTRY_VERIFY_WITH_TIMEOUT(xAcceleration() != "20/5", 5000);
    qInfo("Reset took effect on the X server after %lld ms", clock.elapsed());

    // The tool is ended at its time limit and the window says what failed.
    QVERIFY2(run.waitForLog("setVerticalScrollLines Failed", 1, 8000), run.log.constData());
    QVERIFY2(run.waitForLog("kwriteconfig5 did not answer within 3000 ms and was ended", 1, 3000), run.log.constData());
    QTest::qWait(300);
    screenshot("system-settings-failed-" + language);
    // The waiting Reset values went to the tool in turn and were ended too.
    QVERIFY2(run.waitForLog("setDoubleClickSpeed Failed", 1, 8000), run.log.constData());
    QVERIFY2(run.waitForLog("setVerticalScrollLines Failed", 2, 8000), run.log.constData());
    QVERIFY2(!run.log.contains("QProcess"), run.log.constData());
    QFile pids(standIn.file("kwriteconfig5.pids"));
    QVERIFY(pids.open(QIODevice::ReadOnly));
    for (const QByteArray &pid : pids.readAll().split('\n')) {
        if (!pid.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(::kill(pid.toInt(), 0) != 0, 2000);
    }
}

QTEST_GUILESS_MAIN(tst_SystemScreen)
#include "tst_systemscreen.moc"
