/*
 * Tests the system mouse settings layer. A SystemMouse gets backends, either chosen by
 * systemmouse::backendsFor from facts about the desktop or added one by one. Its apply() hands a
 * value on and reports later through the applied signal, whose argument 1 is the value, argument 2
 * success and argument 3 the problem text. initTestCase must run first: it cuts the tests off from
 * the real session bus and config folder and starts an Xvfb whose display goes to m_display. Tests
 * that need that server skip when m_display is empty. Tools are either the real ones on a
 * PrivateSessionBus or shell scripts from StandInTools that write what they saw to files next to
 * themselves.
 */
#include "platform/linux/desktopchoice.h"
#include "platform/linux/gsettingsmouse.h"
#include "platform/linux/kdemouse.h"
#include "platform/linux/toolrun.h"
#include "platform/linux/xfcemouse.h"
#include "platform/linux/xpointermouse.h"
#include "support/datafolder.h"
#include "support/desktoptools.h"
#include "view/myqquickview.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <X11/Xlib.h>

#include <signal.h>

// The system mouse settings: which backends each desktop gets, the desktops'
// real tools on a private session bus and config folder, the X server's
// pointer control on an Xvfb of the test's own, tools that hang or fail, and
// the view's operations with their diagnostic lines.
class tst_SystemMouse : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void choiceByDesktop_data();
    void choiceByDesktop();
    void sessionBusAnswers_data();
    void sessionBusAnswers();
    void gnomeStoreTakesSpeedAndDoubleClick_data();
    void gnomeStoreTakesSpeedAndDoubleClick();
    void gnomeStoreWithoutItsBusFails();
    void plasmaToolWritesKdeglobals_data();
    void plasmaToolWritesKdeglobals();
    void xfceStoreTakesDoubleClick();
    void xPointerControlTakesSpeed_data();
    void xPointerControlTakesSpeed();
    void brokenToolGivesWayToTheNext_data();
    void brokenToolGivesWayToTheNext();
    void newestValueWins();
    void toolsStillRunningEndWithTheSettings();
    void viewReportsWhatNothingApplied();

private:
    // Applies one value and waits for its outcome in the event loop.
    static QVariantList applyAndWait(SystemMouse &mouse, MouseSetting setting, int value, int timeoutMs = 10000)
    {
        // The spy is made before apply() so that an outcome emitted during apply() itself is
        // caught; the isEmpty check then skips the wait. On timeout the empty list makes value(2)
        // invalid, so callers' comparisons fail instead of hanging.
        QSignalSpy spy(&mouse, &SystemMouse::applied);
        mouse.apply(setting, value);
        if (spy.isEmpty() && !spy.wait(timeoutMs))
            return {};
        return spy.takeFirst();
    }
    // Opening a connection is the readiness probe; it is closed again at once, and the server's
    // -noreset keeps it unchanged by that.
    static bool serverAnswers(const QByteArray &display)
    {
        Display *dpy = XOpenDisplay(display.constData());
        if (dpy)
            XCloseDisplay(dpy);
        return dpy != nullptr;
    }
    // Acceleration is the fraction num/den the server reports; -1 stands for a display that cannot
    // be opened. After resetXAcceleration it reads 1/1 = 1.0.
    double xAcceleration() const
    {
        Display *dpy = XOpenDisplay(m_display.constData());
        if (!dpy)
            return -1;
        int num = 0, den = 0, threshold = 0;
        XGetPointerControl(dpy, &num, &den, &threshold);
        XCloseDisplay(dpy);
        return double(num) / den;
    }
    void resetXAcceleration() const
    {
        Display *dpy = XOpenDisplay(m_display.constData());
        // Sets acceleration to 1/1 and leaves the threshold as it is (do_threshold False), so each
        // row starts from a known value instead of the previous row's.
        XChangePointerControl(dpy, True, False, 1, 1, -1);
        // XSync makes the change reach the server before the connection closes and a later
        // connection reads it back.
        XSync(dpy, False);
        XCloseDisplay(dpy);
    }
    static bool processGone(qint64 pid)
    {
        // Signal 0 only checks that the pid exists and sends nothing. Any failure counts as gone.
        // An ended but unreaped child still exists for this check, so "gone" also means reaped.
        return ::kill(pid_t(pid), 0) != 0;
    }

    // The test's own X server; it runs from initTestCase to cleanupTestCase.
    QProcess m_xvfb;
    // ":N" of the server started for the test, or empty when Xvfb is not installed.
    QByteArray m_display;
};

void tst_SystemMouse::initTestCase()
{
    // Nothing here may reach the desktop the tests run in: each test that
    // writes takes a private bus and config folder first.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Points at a folder that does not exist, so a tool run without a private folder finds no real
    // config to write into.
    qputenv("XDG_CONFIG_HOME", QByteArray("/nonexistent/config"));

    // Without Xvfb m_display stays empty and every test that needs it skips.
    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        return;
    // An X server of the test's own, on a display number no other server
    // holds; kept as it is when its last client leaves, as a desktop's is.
    for (int n = 300 + int(QCoreApplication::applicationPid() % 200); n < 600; ++n) {
        // A running X server holds /tmp/.X<n>-lock, so a missing lock marks a free number.
        // Starting at 300 + pid % 200 spreads parallel runs apart; pid 12345 starts at 445.
        if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) {
            m_display = ":" + QByteArray::number(n);
            break;
        }
    }
    childprocess::endWithTest(m_xvfb);
    m_xvfb.start("Xvfb", {QString::fromLatin1(m_display), "-screen", "0", "64x64x24", "-nolisten", "tcp", "-noreset"});
    QVERIFY(m_xvfb.waitForStarted());
    // waitForStarted only means the process began; the server takes clients a little later, so
    // this polls for up to 10 s until a connection opens.
    QTRY_VERIFY_WITH_TIMEOUT(serverAnswers(m_display), 10000);
}

void tst_SystemMouse::cleanupTestCase()
{
    childprocess::stop(m_xvfb, 3000);
}

// Each row fakes a desktop. "offered" holds three letters: P for pointer speed, D for double-click
// and W for wheel lines, with "-" where that setting is not offered.
void tst_SystemMouse::choiceByDesktop_data()
{
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<bool>("sessionBus");
    QTest::addColumn<bool>("xDisplay");
    QTest::addColumn<int>("kdeVersion");
    QTest::addColumn<QStringList>("tools");
    QTest::addColumn<QStringList>("backends");
    QTest::addColumn<QString>("offered"); // pointer speed, double-click, wheel lines

    const QStringList all = {"gsettings", "kwriteconfig5", "kwriteconfig6", "xfconf-query", "dbus-send"};
    const QString gnome = "GSettings (org.gnome.desktop.peripherals.mouse)";
    const QString x = "X pointer control";
    // The GNOME rows: gsettings and a bus give the GSettings backend, and an X display adds X
    // pointer control. Neither backend offers wheel lines, hence "PD-".
    QTest::newRow("GNOME on X") << "GNOME" << true << true << 0 << all << QStringList{gnome, x} << "PD-";
    QTest::newRow("Ubuntu's GNOME on Wayland") << "ubuntu:GNOME" << true << false << 0 << all << QStringList{gnome} << "PD-";
    QTest::newRow("GNOME without a session bus: the X server only")
        << "GNOME" << false << true << 0 << all << QStringList{x} << "P--";
    QTest::newRow("GNOME without gsettings") << "GNOME" << true << true << 0 << QStringList{} << QStringList{x} << "P--";
    QTest::newRow("Unity") << "Unity:Unity7" << true << true << 0 << all << QStringList{gnome, x} << "PD-";
    QTest::newRow("Cinnamon") << "X-Cinnamon" << true << true << 0 << all
                              << QStringList{"GSettings (org.cinnamon.desktop.peripherals.mouse)", x} << "PD-";
    QTest::newRow("MATE: its own double-click, the X server's speed")
        << "MATE" << true << true << 0 << all << QStringList{"GSettings (org.mate.peripherals-mouse)", x} << "PD-";
    QTest::newRow("Plasma 6") << "KDE" << true << true << 6 << all << QStringList{"KDE Plasma (kwriteconfig6)", x} << "PDW";
    QTest::newRow("Plasma 5 with both tools") << "KDE" << true << true << 5 << all
                                              << QStringList{"KDE Plasma (kwriteconfig5)", x} << "PDW";
    // Plasma 6 with only kwriteconfig5 found still gets the KDE backend through the older tool.
    QTest::newRow("Plasma 6 with only the older tool")
        << "KDE" << true << true << 6 << QStringList{"kwriteconfig5"} << QStringList{"KDE Plasma (kwriteconfig5)", x} << "PDW";
    // No X display means no X pointer control and so no pointer speed: the KDE backend alone gives
    // "-DW".
    QTest::newRow("Plasma on Wayland without a bus: the file, no signal")
        << "KDE" << false << false << 6 << all << QStringList{"KDE Plasma (kwriteconfig6)"} << "-DW";
    QTest::newRow("Plasma without its tool") << "KDE" << true << true << 5 << QStringList{"gsettings"} << QStringList{x}
                                             << "P--";
    QTest::newRow("Xfce") << "XFCE" << true << true << 0 << all << QStringList{"Xfce (xfconf-query)", x} << "PD-";
    QTest::newRow("Xfce without xfconf-query") << "XFCE" << true << true << 0 << QStringList{"gsettings"} << QStringList{x}
                                               << "P--";
    QTest::newRow("a plain window manager, GNOME's tools installed")
        << "" << true << true << 0 << all << QStringList{x} << "P--";
    QTest::newRow("an unknown desktop") << "LXQt" << true << true << 0 << all << QStringList{x} << "P--";
    // No X display and a desktop no backend knows: no backends and nothing offered.
    QTest::newRow("an unknown Wayland desktop: nothing") << "sway" << true << false << 0 << all << QStringList{} << "---";
}

void tst_SystemMouse::choiceByDesktop()
{
    QFETCH(QString, desktop);
    QFETCH(bool, sessionBus);
    QFETCH(bool, xDisplay);
    QFETCH(int, kdeVersion);
    QFETCH(QStringList, tools);
    QFETCH(QStringList, backends);
    QFETCH(QString, offered);

    DesktopFacts facts;
    // The desktop string is split like a colon-separated desktop list and upper-cased, so
    // "ubuntu:GNOME" gives {"UBUNTU", "GNOME"}. The empty string gives an empty list.
    facts.desktops = desktop.toUpper().split(':', Qt::SkipEmptyParts);
    facts.sessionBus = sessionBus;
    facts.xDisplay = xDisplay;
    // In these rows a session is Wayland exactly when it has no X display.
    facts.waylandSession = !xDisplay;
    facts.kdeVersion = kdeVersion;
    // Tools are looked up only in the row's list and get a made-up /usr/bin path, so the choice
    // does not depend on what this machine has installed.
    facts.findTool = [tools](const QString &tool) { return tools.contains(tool) ? "/usr/bin/" + tool : QString(); };
    SystemMouse mouse;
    for (auto &backend : systemmouse::backendsFor(facts, mouse.tools()))
        mouse.addBackend(std::move(backend));
    // Compared as an ordered list, so the order backendsFor returns is part of what is tested.
    QCOMPARE(mouse.backendNames(), backends);
    const QString got = QString(mouse.offers(MouseSetting::PointerSpeed) ? "P" : "-")
        + (mouse.offers(MouseSetting::DoubleClick) ? "D" : "-") + (mouse.offers(MouseSetting::WheelLines) ? "W" : "-");
    QCOMPARE(got, offered);
}

void tst_SystemMouse::sessionBusAnswers_data()
{
    QTest::addColumn<QString>("address"); // %1: a listening socket's path, %2: a listening abstract name
    QTest::addColumn<bool>("answers");
    QTest::newRow("none named") << "" << false;
    QTest::newRow("a socket nobody listens on") << "unix:path=/nonexistent/bus" << false;
    QTest::newRow("a listening socket") << "unix:path=%1" << true;
    QTest::newRow("a listening abstract socket") << "unix:abstract=%2,guid=0123" << true;
    QTest::newRow("the second of two addresses") << "unix:path=/nonexistent/bus;unix:path=%1" << true;
}

void tst_SystemMouse::sessionBusAnswers()
{
    QFETCH(QString, address);
    QFETCH(bool, answers);
    QTemporaryDir dir;
    QLocalServer path;
    // Two real listeners, one on a socket file and one on an abstract name, give the placeholders
    // of the address rows something that answers.
    QVERIFY(path.listen(dir.filePath("bus")));
    QLocalServer abstract;
    abstract.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    // The pid in the name keeps parallel runs from taking each other's abstract name.
    const QString abstractName = "marlo-test-bus-" + QString::number(QCoreApplication::applicationPid());
    QVERIFY(abstract.listen(abstractName));
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    // With no usable runtime folder, only the address under test can lead to a bus.
    qputenv("XDG_RUNTIME_DIR", "/nonexistent");
    if (address.isEmpty())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS",
                QString(address).replace("%1", path.fullServerName()).replace("%2", abstract.fullServerName()).toLocal8Bit());
    const bool got = systemmouse::sessionBusAnswers();
    // The environment is put back before QCOMPARE, because a failing compare returns at once and
    // would otherwise leave it changed for later tests.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", saved);
    QCOMPARE(got, answers);
}

void tst_SystemMouse::gnomeStoreTakesSpeedAndDoubleClick_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<QString>("desktopSpeed");
    QTest::addColumn<int>("doubleClick");
    // The window's speed 1 to 20 becomes GNOME's -0.9 to 1.0, with 10 at 0.0. Double-click
    // milliseconds go across unchanged.
    QTest::newRow("speed 1, the slowest the window gives") << 1 << "-0.9" << 900;
    QTest::newRow("speed 10, the desktop's default") << 10 << "0.0" << 550;
    QTest::newRow("speed 20, the fastest") << 20 << "1.0" << 200;
}

void tst_SystemMouse::gnomeStoreTakesSpeedAndDoubleClick()
{
    // unavailable() gives the reason to skip, or null when a private bus can run.
    if (const char *why = PrivateSessionBus::unavailable())
        QSKIP(why);
    const QString gsettings = QStandardPaths::findExecutable("gsettings");
    if (gsettings.isEmpty())
        QSKIP("needs gsettings (tools/deps.txt)");
    QFETCH(int, speed);
    QFETCH(QString, desktopSpeed);
    QFETCH(int, doubleClick);

    PrivateSessionBus bus;
    QVERIFY(bus.start());
    SystemMouse mouse;
    mouse.addBackend(std::make_unique<GSettingsMouse>(mouse.tools(), gsettings, GSettingsMouse::gnome()));
    QCOMPARE(applyAndWait(mouse, MouseSetting::PointerSpeed, speed).value(2).toBool(), true);
    QCOMPARE(applyAndWait(mouse, MouseSetting::DoubleClick, doubleClick).value(2).toBool(), true);
    // What the desktop reads, asked the desktop's way.
    const QString schema = "org.gnome.desktop.peripherals.mouse";
    // Compared as numbers, because gsettings prints doubles in its own form, such as "0.0".
    QCOMPARE(toolOutput(gsettings, {"get", schema, "speed"}).toDouble(), desktopSpeed.toDouble());
    QCOMPARE(toolOutput(gsettings, {"get", schema, "double-click"}), QString::number(doubleClick));
    // dconf kept its database inside the private bus's config folder, not the real one.
    QVERIFY(QFile::exists(bus.configFolder() + "/dconf/user"));
}

void tst_SystemMouse::gnomeStoreWithoutItsBusFails()
{
    if (const char *why = PrivateSessionBus::unavailable())
        QSKIP(why);
    const QString gsettings = QStandardPaths::findExecutable("gsettings");
    if (gsettings.isEmpty())
        QSKIP("needs gsettings (tools/deps.txt)");
    PrivateSessionBus bus;
    QVERIFY(bus.start());
    SystemMouse mouse;
    mouse.addBackend(std::make_unique<GSettingsMouse>(mouse.tools(), gsettings, GSettingsMouse::gnome()));
    // A first apply that succeeds leaves "400" in the store, so the failed apply below has a known
    // old value to read back.
    QCOMPARE(applyAndWait(mouse, MouseSetting::DoubleClick, 400).value(2).toBool(), true);
    // The session's bus is gone: dconf cannot keep anything, and says so
    // only in a warning while the tool exits with 0.
    bus.stop();
    const QVariantList outcome = applyAndWait(mouse, MouseSetting::DoubleClick, 700);
    QCOMPARE(outcome.value(2).toBool(), false);
    // dconf either says so or the store reads back the old value.
    const QString problem = outcome.value(3).toString();
    // Which of the two messages appears depends on how dconf reacts to the lost bus.
    QVERIFY2(problem.contains("the change was not kept") || problem.contains("reads back \"400\""), qPrintable(problem));
}

void tst_SystemMouse::plasmaToolWritesKdeglobals_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("key");
    QTest::newRow("double-click") << int(MouseSetting::DoubleClick) << 620 << "DoubleClickInterval";
    QTest::newRow("wheel lines") << int(MouseSetting::WheelLines) << 7 << "WheelScrollLines";
    // A large value such as 1000 is written as it is, not clamped.
    QTest::newRow("one screen at a time") << int(MouseSetting::WheelLines) << 1000 << "WheelScrollLines";
}

void tst_SystemMouse::plasmaToolWritesKdeglobals()
{
    QString tool = QStandardPaths::findExecutable("kwriteconfig6");
    if (tool.isEmpty())
        tool = QStandardPaths::findExecutable("kwriteconfig5");
    if (tool.isEmpty())
        QSKIP("needs kwriteconfig5 (libkf5config-bin, tools/deps.txt)");
    QFETCH(int, setting);
    QFETCH(int, value);
    QFETCH(QString, key);

    QTemporaryDir config;
    // kwriteconfig writes kdeglobals under XDG_CONFIG_HOME, so the file lands in this temporary
    // folder.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // The change signal goes through a tool that records what it was asked.
    StandInTools standIn;
    const QString signal = standIn.add("dbus-send", "echo \"$@\" > \"$0.args\"");
    SystemMouse mouse;
    mouse.addBackend(std::make_unique<KdeMouseSettings>(mouse.tools(), tool, signal));
    QCOMPARE(applyAndWait(mouse, MouseSetting(setting), value).value(2).toBool(), true);
    // Read back from the written file.
    QSettings written(config.filePath("kdeglobals"), QSettings::IniFormat);
    QCOMPARE(written.value("KDE/" + key).toInt(), value);
    // Polled, because the change signal may be sent after the outcome is reported.
    QTRY_VERIFY(QFile::exists(signal + ".args"));
    QFile args(signal + ".args");
    QVERIFY(args.open(QIODevice::ReadOnly));
    QCOMPARE(args.readAll().trimmed(),
             QByteArray("--session --type=signal /KGlobalSettings org.kde.KGlobalSettings.notifyChange int32:3 int32:0"));
}

void tst_SystemMouse::xfceStoreTakesDoubleClick()
{
    if (const char *why = PrivateSessionBus::unavailable())
        QSKIP(why);
    const QString query = QStandardPaths::findExecutable("xfconf-query");
    if (query.isEmpty())
        QSKIP("needs xfconf-query (tools/deps.txt)");
    PrivateSessionBus bus;
    QVERIFY(bus.start());
    SystemMouse mouse;
    mouse.addBackend(std::make_unique<XfceMouseSettings>(mouse.tools(), query));
    const QVariantList outcome = applyAndWait(mouse, MouseSetting::DoubleClick, 480);
    // On failure the backend's problem text becomes the failure message.
    QVERIFY2(outcome.value(2).toBool(), qPrintable(outcome.value(3).toString()));
    QCOMPARE(toolOutput(query, {"-c", "xsettings", "-p", "/Net/DoubleClickTime"}), QString("480"));
}

void tst_SystemMouse::xPointerControlTakesSpeed_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<QString>("xsetAcceleration");
    // The server shows speed / kAccelDenominator as a fraction; 10/5 is acceleration 2.
    QTest::newRow("speed 10: the server's default acceleration 2") << 10 << "acceleration:  10/5";
    QTest::newRow("speed 1") << 1 << "acceleration:  1/5";
    QTest::newRow("speed 20") << 20 << "acceleration:  20/5";
}

void tst_SystemMouse::xPointerControlTakesSpeed()
{
    if (m_display.isEmpty())
        QSKIP("Xvfb is not installed");
    QFETCH(int, speed);
    QFETCH(QString, xsetAcceleration);
    // Without the reset a row could see the acceleration the previous row left behind.
    resetXAcceleration();
    SystemMouse mouse;
    mouse.addBackend(std::make_unique<XPointerMouse>(m_display));
    QCOMPARE(applyAndWait(mouse, MouseSetting::PointerSpeed, speed).value(2).toBool(), true);
    // Acceleration has to equal speed / kAccelDenominator exactly, e.g. 20 / 5 = 4.0.
    QCOMPARE(xAcceleration(), speed / double(XPointerMouse::kAccelDenominator));
    // xset is optional; when present, its report must agree with the fraction.
    if (!QStandardPaths::findExecutable("xset").isEmpty()) {
        const QString told = toolOutput("xset", {"-display", m_display, "q"});
        QVERIFY2(told.contains(xsetAcceleration), qPrintable(told));
    }

    // Without an X server there is nothing to apply it to.
    SystemMouse nowhere;
    // No server answers on display 9999, so the backend reports that instead of applying.
    nowhere.addBackend(std::make_unique<XPointerMouse>(":9999"));
    QCOMPARE(applyAndWait(nowhere, MouseSetting::PointerSpeed, speed).value(3).toString(),
             QString("X pointer control: no X display answers"));
}

void tst_SystemMouse::brokenToolGivesWayToTheNext_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("problem");
    QTest::newRow("hangs") << QByteArray("echo $$ > \"$0.pid\"\nsleep 60\n")
                           << "gsettings did not answer within 300 ms and was ended";
    QTest::newRow("fails") << QByteArray("echo 'No such schema' >&2\nexit 1")
                           << "gsettings failed (exit code 1): No such schema";
    QTest::newRow("keeps nothing, exits with 0")
        << QByteArray("echo 'dconf-WARNING: failed to commit changes to dconf' >&2")
        << "the change was not kept: dconf-WARNING: failed to commit changes to dconf";
    QTest::newRow("reads back the old value")
        << QByteArray("[ \"$1\" = get ] && echo 0.0\nexit 0") << "gsettings reads back \"0.0\" after the change";
}

void tst_SystemMouse::brokenToolGivesWayToTheNext()
{
    if (m_display.isEmpty())
        QSKIP("Xvfb is not installed");
    QFETCH(QByteArray, script);
    QFETCH(QString, problem);
    StandInTools standIn;
    const QString tool = standIn.add("gsettings", script);
    resetXAcceleration();
    SystemMouse mouse;
    // A 300 ms limit lets the "hangs" row end within the 5 s wait below.
    mouse.tools().setTimeLimit(300);
    // Order matters: GSettings is tried first, and only its failure hands the value on to X
    // pointer control.
    mouse.addBackend(std::make_unique<GSettingsMouse>(mouse.tools(), tool, GSettingsMouse::gnome()));
    mouse.addBackend(std::make_unique<XPointerMouse>(m_display));

    QSignalSpy spy(&mouse, &SystemMouse::applied);
    QElapsedTimer clock;
    clock.start();
    // Speed 15 gives X acceleration 15/5 = 3.0, checked below.
    mouse.apply(MouseSetting::PointerSpeed, 15);
    // Taken before any outcome arrives, to show apply() returns without waiting for the tool.
    const qint64 returnedAfter = clock.nsecsElapsed();
    QVERIFY(spy.wait(5000));
    qInfo("apply() returned after %.2f ms; the outcome came after %lld ms", returnedAfter / 1e6, clock.elapsed());
    QCOMPARE(spy.at(0).value(2).toBool(), true); // the X server took it
    QCOMPARE(xAcceleration(), 3.0);
    QCOMPARE(spy.at(0).value(3).toString(), QString()); // problems of the applied outcome are not reported

    // Without a next backend the problem is the outcome.
    SystemMouse alone;
    alone.tools().setTimeLimit(300);
    alone.addBackend(std::make_unique<GSettingsMouse>(alone.tools(), tool, GSettingsMouse::gnome()));
    const QVariantList outcome = applyAndWait(alone, MouseSetting::DoubleClick, 500);
    QCOMPARE(outcome.value(2).toBool(), false);
    QCOMPARE(outcome.value(3).toString(), "GSettings (org.gnome.desktop.peripherals.mouse): " + problem);
    // Polled until no tool of this SystemMouse is running, including the hung one that was ended.
    QTRY_COMPARE(alone.tools().running(), 0);
    QFile pid(tool + ".pid");
    if (pid.open(QIODevice::ReadOnly)) {
        // The tool's shell and the sleep it started are both gone.
        const qint64 shell = pid.readAll().trimmed().toLongLong();
        // Ending takes effect asynchronously, so this polls. On failure ps lists what is left of
        // the shell's process group.
        QTRY_VERIFY2(processGone(shell), qPrintable(toolOutput("ps", {"-o", "pid,ppid,pgid,stat,args", "-g", QString::number(shell)})));
        // A leftover "sleep 60" that is a child of the test process would mean only the shell was
        // ended.
        QVERIFY(toolOutput("pgrep", {"-f", "sleep 60", "-P", QString::number(QCoreApplication::applicationPid())}).isEmpty());
    }
}

void tst_SystemMouse::newestValueWins()
{
    // A tool slow enough that the window sends several values meanwhile, as a
    // dragged slider does; it records each value it was given.
    StandInTools standIn;
    const QString tool =
        standIn.add("kwriteconfig5", "sleep 0.3\necho \"$7\" >> \"$0.values\"");
    SystemMouse mouse;
    mouse.addBackend(std::make_unique<KdeMouseSettings>(mouse.tools(), tool, QString()));
    QSignalSpy spy(&mouse, &SystemMouse::applied);
    // Five values in a row while the first run sleeps. The first starts the tool at once, and of
    // the four that wait only the newest, 5, is run next, so there are two outcomes.
    for (int lines : {1, 2, 3, 4, 5})
        mouse.apply(MouseSetting::WheelLines, lines);
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 2, 5000);
    QVERIFY(!mouse.isApplying(MouseSetting::WheelLines));
    QFile values(tool + ".values");
    QVERIFY(values.open(QIODevice::ReadOnly));
    QCOMPARE(values.readAll(), QByteArray("1\n5\n"));
    // The second outcome carries the newest value, 5.
    QCOMPARE(spy.at(1).value(1).toInt(), 5);
}

void tst_SystemMouse::toolsStillRunningEndWithTheSettings()
{
    StandInTools standIn;
    // exec replaces the shell with sleep, so the recorded pid is the process that must end.
    const QString tool = standIn.add("kwriteconfig5", "echo $$ > \"$0.pid\"\nexec sleep 60");
    // A QProcess destroyed while its process still runs warns; failing on that warning checks that
    // the settings end their tools first.
    QTest::failOnWarning(QRegularExpression("Destroyed while process"));
    auto mouse = std::make_unique<SystemMouse>();
    mouse->addBackend(std::make_unique<KdeMouseSettings>(mouse->tools(), tool, QString()));
    mouse->apply(MouseSetting::DoubleClick, 500);
    QTRY_VERIFY(QFileInfo(tool + ".pid").size() > 0);
    QFile pid(tool + ".pid");
    QVERIFY(pid.open(QIODevice::ReadOnly));
    const qint64 toolPid = pid.readAll().trimmed().toLongLong();
    QVERIFY(!processGone(toolPid));
    QElapsedTimer clock;
    clock.start();
    // Destroying the SystemMouse has to end the running tool.
    mouse.reset();
    qInfo("the settings ended a running tool in %.2f ms", clock.nsecsElapsed() / 1e6);
    // Checked right after the reset with no waiting, so the tool is already ended and reaped when
    // the destructor returns.
    QVERIFY(processGone(toolPid));
}

void tst_SystemMouse::viewReportsWhatNothingApplied()
{
    StandInTools standIn;
    const QString failing = standIn.add("kwriteconfig5", "exit 3");
    DataFolder folder;
    myQQuickView view;
    auto mouse = std::make_unique<SystemMouse>();
    mouse->addBackend(std::make_unique<KdeMouseSettings>(mouse->tools(), failing, QString()));
    view.setSystemMouse(std::move(mouse));
    QSignalSpy applied(&view, &myQQuickView::systemMouseApplied);

    // Going by the outcomes below, 2 is double-click and 3 wheel lines, which the KDE backend
    // offers; 1, the cursor speed, is not offered, and 4 is not offered either.
    QCOMPARE(view.mouseSystemOffers(1), false);
    QCOMPARE(view.mouseSystemOffers(2), true);
    QCOMPARE(view.mouseSystemOffers(3), true);
    QCOMPARE(view.mouseSystemOffers(4), false);

    // A setting the desktop has not is left alone, without a line.
    QTest::failOnWarning(QRegularExpression("setCursorSpeed"));
    // Pointer speed is not offered here, so the call applies nothing and emits no
    // systemMouseApplied.
    view.mouseSetCursorSpeed(5);
    // ignoreMessage also fails the test when the line does not appear, so these lines are required
    // output, not just tolerated.
    QTest::ignoreMessage(QtDebugMsg, "setDoubleClickSpeed Failed");
    QTest::ignoreMessage(QtDebugMsg, "KDE Plasma (kwriteconfig5): kwriteconfig5 failed (exit code 3)");
    view.mouseSetDoubleClickSpeed(5);
    QVERIFY(applied.wait(5000));
    // The view's signal gives the setting number and the success only, without the value or
    // problem text.
    QCOMPARE(applied.takeFirst(), (QVariantList{2, false}));
    QTest::ignoreMessage(QtDebugMsg, "setVerticalScrollLines Failed");
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("exit code 3"));
    view.mouseSetVerticalScrollLines(1000);
    QVERIFY(applied.wait(5000));
    QCOMPARE(applied.takeFirst(), (QVariantList{3, false}));
    // Only two outcomes came, so the cursor-speed call indeed produced none.
    QVERIFY(applied.isEmpty());
    // A step the scene cannot give is taken as 10, with a warning.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("double-click step 4294967295 outside 0 to 10"));
    QTest::ignoreMessage(QtDebugMsg, "setDoubleClickSpeed Failed");
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("exit code 3"));
    view.mouseSetDoubleClickSpeed(uint(-1));
    QVERIFY(applied.wait(5000));
}

// Unlike the switch test's GUI-less main, this creates a full application object, as needed by the
// view made in viewReportsWhatNothingApplied.
QTEST_MAIN(tst_SystemMouse)
#include "tst_systemmouse.moc"
