#include "support/desktop.h"
#include "support/simrun.h"

#include <QSettings>
#include <QtTest>

// The real program under Xvfb with a real window manager, with and without a
// system tray, started by marlo-sim: the window can always be brought back,
// every way of closing it behaves alike, and a missing mouse is shown
// without locking the window.
class tst_Window : public QObject
{
    Q_OBJECT

    // The scene's window buttons, in window coordinates.
    static constexpr QPoint minimiseButton{960, 24};
    static constexpr QPoint closeButton{992, 24};
    static constexpr QPoint helpButton{928, 24};
    // The help menu's one entry.
    static constexpr QPoint helpEntry{560, 42};

private slots:
    void initTestCase();
    void closeWithoutMouseThenRestore_data();
    void closeWithoutMouseThenRestore();
    void withoutTrayClosingMinimises_data();
    void withoutTrayClosingMinimises();
    void altF4HidesWithTray();
    void unplugShowsStatusButtonsKeepWorking();
    void trayComingAndGoing();
    void restoreRequestsFlood();
    void plugUnplugStorm();
    void helpOpensTheShippedPage_data();
    void helpOpensTheShippedPage();

private:
    struct Session
    {
        Desktop desktop;
        SimRun run;
        QString window;
    };
    // Window manager, optionally a tray, then the program with the given
    // simulated mice; waits until the working screen takes input.
    void start(Session &s, bool tray, const QByteArray &simConfig, const QByteArray &deviceLine,
               const QProcessEnvironment &extraEnv = QProcessEnvironment());
    static void click(const QString &window, QPoint at)
    {
        ProgramCopy::xdotool({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()),
                              "click", "1"});
    }
    static void clickTrayIcon(const QString &window);
    static bool waitForState(const QString &window, const QString &state, int timeoutMs = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        do {
            if (Desktop::windowState(window) == state)
                return true;
            QThread::msleep(100);
        } while (clock.elapsed() < timeoutMs);
        return false;
    }
    static bool visible(const Session &s) { return !s.run.copy.findWindow(100, true).isEmpty(); }
    // Where the window's top-left corner is on the screen.
    static QPoint position(const QString &window)
    {
        const QRegularExpressionMatch at = QRegularExpression("Position: (-?\\d+),(-?\\d+)")
                                               .match(ProgramCopy::xdotool({"getwindowgeometry", window}));
        return at.hasMatch() ? QPoint(at.captured(1).toInt(), at.captured(2).toInt()) : QPoint(-1, -1);
    }
    // Moves the window as a user does through the window manager: Alt and a
    // drag from inside it, so only the window manager knows the new place.
    static void dragWithAlt(const QString &window, QPoint by)
    {
        ProgramCopy::xdotool({"mousemove", "--window", window, "500", "300", "keydown", "alt", "mousedown", "1"});
        for (int step = 0; step < 4; ++step) {
            ProgramCopy::xdotool({"mousemove_relative", "--", QString::number(by.x() / 4), QString::number(by.y() / 4)});
            QTest::qWait(50);
        }
        ProgramCopy::xdotool({"mouseup", "1", "keyup", "alt"});
    }
    static int secondStart(const Session &s)
    {
        QProcess second;
        second.start(s.run.copy.binary());
        second.waitForFinished(10000);
        return second.exitCode();
    }
};

void tst_Window::initTestCase()
{
    if (const char *why = SimRun::unavailable())
        QSKIP(why);
    if (const char *why = Desktop::unavailable())
        QSKIP(why);
}

void tst_Window::start(Session &s, bool tray, const QByteArray &simConfig, const QByteArray &deviceLine,
                      const QProcessEnvironment &extraEnv)
{
    QVERIFY(s.desktop.startWindowManager());
    if (tray)
        QVERIFY(s.desktop.startTray());
    // No session bus: the tray is the XEmbed one the test controls.
    QProcessEnvironment env = extraEnv;
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/marlo-test-bus");
    s.run.start(simConfig, env);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(s.run.waitForLog(deviceLine, 1, 15000), s.run.log.constData());
    s.window = s.run.copy.findWindow(10000, true);
    QVERIFY(!s.window.isEmpty());
    // The busy guard of the scene's start is over, the working screen shows.
    QVERIFY2(s.run.waitForLog("view enabled true", 1, 5000), s.run.log.constData());
    QVERIFY2(s.run.waitWorkingScreen(), s.run.log.constData());
}

void tst_Window::clickTrayIcon(const QString &window)
{
    // The icon is the program's small window docked in the tray host.
    const QString pid = ProgramCopy::xdotool({"getwindowpid", window});
    const QString tray = Desktop::trayWindow();
    for (const QString &id : ProgramCopy::xdotool({"search", "--pid", pid}).split('\n')) {
        if (id == window || id.isEmpty())
            continue;
        const QString geometry = ProgramCopy::xdotool({"getwindowgeometry", id});
        const QRegularExpressionMatch size = QRegularExpression("Geometry: (\\d+)x(\\d+)").match(geometry);
        if (size.hasMatch() && size.captured(1).toInt() <= 64 && size.captured(2).toInt() <= 64) {
            ProgramCopy::xdotool({"mousemove", "--window", id, "4", "4", "click", "1"});
            return;
        }
    }
    QFAIL(qPrintable("no tray icon of the program in the tray " + tray));
}

void tst_Window::closeWithoutMouseThenRestore_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("attached");
    QTest::newRow("tray click, no mouse") << "tray" << false;
    QTest::newRow("second start, no mouse") << "second start" << false;
    QTest::newRow("second start, mouse connected") << "second start" << true;
}

void tst_Window::closeWithoutMouseThenRestore()
{
    QFETCH(QString, way);
    QFETCH(bool, attached);
    Session s;
    start(s, true, attached ? "[mouse0]\nfamily=553\n" : "[mouse0]\nfamily=553\nattached=false\n",
          attached ? "Device Connect" : "Device DisConnect");
    if (QTest::currentTestFailed())
        return;

    // Moved by the window manager first: it comes back where it was left.
    const QPoint placed = position(s.window);
    dragWithAlt(s.window, QPoint(-80, -40));
    QTRY_COMPARE_WITH_TIMEOUT(position(s.window), placed + QPoint(-80, -40), 3000);

    click(s.window, closeButton);
    QTRY_VERIFY_WITH_TIMEOUT(!visible(s), 5000);
    QCOMPARE(s.run.sim.state(), QProcess::Running);

    if (way == "tray")
        clickTrayIcon(s.window);
    else
        QCOMPARE(secondStart(s), 1);
    QTRY_VERIFY_WITH_TIMEOUT(visible(s), 5000);
    QCOMPARE(Desktop::windowState(s.window), QStringLiteral("Normal"));
    QCOMPARE(position(s.window), placed + QPoint(-80, -40));
}

void tst_Window::withoutTrayClosingMinimises_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("scene close button") << "button";
    QTest::newRow("Alt+F4") << "alt+F4";
}

void tst_Window::withoutTrayClosingMinimises()
{
    QFETCH(QString, way);
    Session s;
    start(s, false, "[mouse0]\nfamily=553\n", "Device Connect");
    if (QTest::currentTestFailed())
        return;

    if (way == "button") {
        click(s.window, closeButton);
    } else {
        ProgramCopy::xdotool({"windowactivate", "--sync", s.window});
        ProgramCopy::xdotool({"key", "alt+F4"});
    }
    QVERIFY2(waitForState(s.window, "Iconic"), qPrintable(Desktop::windowState(s.window)));
    QVERIFY(s.run.waitForLog("No system tray", 1, 2000));
    QCOMPARE(s.run.sim.state(), QProcess::Running);

    // Brought back by a second start; closing again says nothing new.
    QCOMPARE(secondStart(s), 1);
    QVERIFY(waitForState(s.window, "Normal"));
    QTRY_VERIFY_WITH_TIMEOUT(visible(s), 5000);
    click(s.window, closeButton);
    QVERIFY(waitForState(s.window, "Iconic"));
    s.run.waitForLog("\n", 1000000, 500);
    QCOMPARE(s.run.log.count("No system tray"), 1);
}

void tst_Window::altF4HidesWithTray()
{
    Session s;
    start(s, true, "[mouse0]\nfamily=553\n", "Device Connect");
    if (QTest::currentTestFailed())
        return;
    ProgramCopy::xdotool({"windowactivate", "--sync", s.window});
    ProgramCopy::xdotool({"key", "alt+F4"});
    QTRY_VERIFY_WITH_TIMEOUT(!visible(s), 5000);
    QVERIFY(Desktop::windowState(s.window) != QStringLiteral("Iconic"));
    QTest::qWait(500);
    QCOMPARE(s.run.sim.state(), QProcess::Running);
    clickTrayIcon(s.window);
    QTRY_VERIFY_WITH_TIMEOUT(visible(s), 5000);
}

void tst_Window::unplugShowsStatusButtonsKeepWorking()
{
    Session s;
    start(s, true, "[mouse0]\nfamily=553\n", "Device Connect");
    if (QTest::currentTestFailed())
        return;
    QVERIFY(s.run.waitForLog("device connected true", 1, 2000));

    s.run.send("unplug\n");
    QVERIFY2(s.run.waitForLog("device connected false", 1, 3000), s.run.log.constData());
    // The window itself was not disabled: its buttons answer.
    QVERIFY(!s.run.log.contains("view enabled false\n") || s.run.log.lastIndexOf("view enabled false")
                                                                 < s.run.log.lastIndexOf("view enabled true"));
    click(s.window, minimiseButton);
    QVERIFY2(waitForState(s.window, "Iconic"), qPrintable(Desktop::windowState(s.window)));
    QCOMPARE(secondStart(s), 1);
    QVERIFY(waitForState(s.window, "Normal"));
    QTRY_VERIFY_WITH_TIMEOUT(visible(s), 5000);
    click(s.window, closeButton);
    QTRY_VERIFY_WITH_TIMEOUT(!visible(s), 5000);
    clickTrayIcon(s.window);
    QTRY_VERIFY_WITH_TIMEOUT(visible(s), 5000);

    // Plugged in again: the status clears.
    s.run.send("plug\n");
    QVERIFY2(s.run.waitForLog("device connected true", 2, 8000), s.run.log.constData());
}

void tst_Window::trayComingAndGoing()
{
    Session s;
    start(s, false, "[mouse0]\nfamily=553\n", "Device Connect");
    if (QTest::currentTestFailed())
        return;
    // A tray that appears later is used: closing hides, the icon restores.
    QVERIFY(s.desktop.startTray());
    QTest::qWait(1000);
    click(s.window, closeButton);
    QTRY_VERIFY_WITH_TIMEOUT(!visible(s), 5000);
    QVERIFY(Desktop::windowState(s.window) != QStringLiteral("Iconic"));
    clickTrayIcon(s.window);
    QTRY_VERIFY_WITH_TIMEOUT(visible(s), 5000);

    // The tray goes away: closing minimises again.
    s.desktop.stopTray();
    QTest::qWait(1000);
    click(s.window, closeButton);
    QVERIFY2(waitForState(s.window, "Iconic"), qPrintable(Desktop::windowState(s.window)));
    QCOMPARE(s.run.sim.state(), QProcess::Running);
}

void tst_Window::restoreRequestsFlood()
{
    Session s;
    start(s, true, "[mouse0]\nfamily=553\nattached=false\n", "Device DisConnect");
    if (QTest::currentTestFailed())
        return;
    click(s.window, closeButton);
    QTRY_VERIFY_WITH_TIMEOUT(!visible(s), 5000);

    // Many second starts at once: each hands over and ends with 1.
    QList<QProcess *> starts;
    for (int i = 0; i < 20; ++i) {
        auto *p = new QProcess(this);
        p->start(s.run.copy.binary());
        starts << p;
    }
    for (QProcess *p : starts) {
        QVERIFY(p->waitForFinished(20000));
        QCOMPARE(p->exitCode(), 1);
        delete p;
    }
    QTRY_VERIFY_WITH_TIMEOUT(visible(s), 5000);
    QCOMPARE(s.run.sim.state(), QProcess::Running);
}

void tst_Window::plugUnplugStorm()
{
    Session s;
    start(s, true, "[mouse0]\nfamily=553\n", "Device Connect");
    if (QTest::currentTestFailed())
        return;
    for (int i = 0; i < 100; ++i) {
        s.run.send("unplug\n");
        if (i % 3 == 0)
            s.run.send("dpi 2\n");
        s.run.send("plug\n");
        s.run.send("dpi 3\n");
        QThread::msleep(5);
    }
    // It settles connected: the last device check finds the mouse.
    QElapsedTimer clock;
    clock.start();
    bool settled = false;
    while (clock.elapsed() < 30000 && !settled) {
        s.run.waitForLog("\n", 1000000, 500);
        const int lastTrue = s.run.log.lastIndexOf("device connected true");
        const int lastFalse = s.run.log.lastIndexOf("device connected false");
        settled = lastTrue > lastFalse && s.run.log.indexOf("Device Connect", lastTrue - 200) >= 0;
        if (settled) {
            QTest::qWait(3000); // no check still to come
            s.run.waitForLog("\n", 1000000, 200);
            settled = s.run.log.lastIndexOf("device connected true") > s.run.log.lastIndexOf("device connected false");
        }
    }
    QVERIFY2(settled, s.run.log.right(2000).constData());
    QCOMPARE(s.run.sim.state(), QProcess::Running);
    // Still answering: the DPI button is heard and the window closes.
    s.run.send("dpi 2\n");
    QVERIFY(s.run.waitForLog("setCurrentDPI 2", s.run.log.count("setCurrentDPI 2") + 1, 5000));
    QTRY_VERIFY_WITH_TIMEOUT(visible(s), 5000);
    click(s.window, closeButton);
    QTRY_VERIFY_WITH_TIMEOUT(!visible(s), 5000);
}

void tst_Window::helpOpensTheShippedPage_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "English";
    QTest::newRow("Chinese") << "ChineseSimplified";
}

void tst_Window::helpOpensTheShippedPage()
{
    QFETCH(QString, language);
    // The desktop's opener is replaced by one that notes what it was given.
    QTemporaryDir bin;
    const QString opened = bin.filePath("opened.txt");
    QFile opener(bin.filePath("xdg-open"));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1'\n").arg(opened).toUtf8());
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env;
    env.insert("PATH", bin.path() + ":" + qEnvironmentVariable("PATH"));

    // The address the shipped configuration holds, in both its copies (a
    // build folder keeps the configuration it was first given).
    QString shippedUrl;
    for (const char *file : {"apConfig.bin", "apConfigD.bin"}) {
        QSettings config(QStringLiteral(MARLO_SOURCE_DIR "/modules/setting/") + file, QSettings::IniFormat);
        QCOMPARE(config.value("common/url").toString(), QStringLiteral("./modules/help/index.html"));
        shippedUrl = config.value("common/url").toString();
    }

    Session s;
    s.run.copy.setConfig("common/language", language);
    s.run.copy.setConfig("common/url", shippedUrl);
    start(s, true, "[mouse0]\nfamily=553\nattached=false\n", "Device DisConnect", env);
    if (QTest::currentTestFailed())
        return;
    // Works without a mouse, too.
    click(s.window, helpButton);
    QTest::qWait(300);
    click(s.window, helpEntry);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(opened), 5000);
    QFile record(opened);
    QVERIFY(record.open(QIODevice::ReadOnly));
    const QUrl url(QString::fromUtf8(record.readAll()).trimmed());
    QVERIFY2(url.isLocalFile(), qPrintable(url.toString()));
    QCOMPARE(QFileInfo(url.toLocalFile()).canonicalFilePath(),
             QFileInfo(s.run.copy.path("modules/help/index.html")).canonicalFilePath());

    // One page, both languages, nothing fetched from elsewhere.
    QFile page(url.toLocalFile());
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    QVERIFY(html.contains("lang=\"en\""));
    QVERIFY(html.contains("lang=\"zh-Hans\""));
    QVERIFY2(!html.contains("http:") && !html.contains("https:") && !html.contains("//"), "the page refers elsewhere");
}

QTEST_GUILESS_MAIN(tst_Window)
#include "tst_window.moc"
