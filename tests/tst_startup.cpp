#include "support/simrun.h"

#include <QSettings>
#include <QtTest>

#include <signal.h>

// The real program's start under Xvfb with a simulated mouse: the start-up
// picture first, then the working screen, also when something is wrong.
class tst_Startup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void workingScreenDespiteBadInput_data();
    void workingScreenDespiteBadInput();
    void languageFollowsTheDesktop_data();
    void languageFollowsTheDesktop();
    void pickedLanguageWinsOverTheDesktop_data();
    void pickedLanguageWinsOverTheDesktop();
    void clickAtTheAnnouncementReachesThePage_data();
    void clickAtTheAnnouncementReachesThePage();
    void clicksDuringTheLoadingPictureReachNoUninitialisedPage();
    void startsOnOneCore();
};

namespace {

// The memory map of the running program at path; empty when it is not running.
QByteArray mapsOf(const QString &program)
{
    const QString target = QFileInfo(program).canonicalFilePath();
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : processes) {
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() != target)
            continue;
        QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
        if (maps.open(QIODevice::ReadOnly))
            return maps.readAll();
    }
    return {};
}

}

void tst_Startup::initTestCase()
{
    if (const char *why = SimRun::unavailable())
        QSKIP(why);
}

void tst_Startup::workingScreenDespiteBadInput_data()
{
    QTest::addColumn<QByteArray>("trayIcon");     // contents of img/logo.png; "-" removes it
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("unplugAfter"); // unplugged once the output holds this
    QTest::addColumn<QByteArray>("diagnostic");   // expected in the output (a pattern)
    QTest::addColumn<bool>("cjkFace");            // whether the CJK face is loaded

    const QByteArray never;
    QTest::newRow("all well") << QByteArray() << "English" << never << QByteArray("Device Connect") << false;
    QTest::newRow("tray icon unreadable")
        << QByteArray("not a picture") << "English" << never << QByteArray("Tray icon file unreadable") << false;
    QTest::newRow("tray icon missing") << QByteArray("-") << "English" << never
                                       << QByteArray("Tray icon file missing") << false;
    // No translation file and no font of its own: the desktop's language (the
    // tests' desktop is an English one) in a Latin face.
    QTest::newRow("language without its files") << QByteArray() << "Klingon" << never
                                                << QByteArray("Device Connect") << false;
    // The device goes while the start-up picture shows: before the device
    // check or once the listener runs, whichever comes first.
    QTest::newRow("device gone while loading")
        << QByteArray() << "ChineseSimplified" << QByteArray("loading picture shown")
        << QByteArray("Device DisConnect|Device removed") << true;
    QTest::newRow("device gone while listening")
        << QByteArray() << "ChineseSimplified" << QByteArray("Device Connect") << QByteArray("Device removed") << true;
}

void tst_Startup::workingScreenDespiteBadInput()
{
    QFETCH(QByteArray, trayIcon);
    QFETCH(QString, language);
    QFETCH(QByteArray, unplugAfter);
    QFETCH(QByteArray, diagnostic);
    QFETCH(bool, cjkFace);

    SimRun run;
    run.copy.setConfig("common/language", language);
    const QString iconPath = run.copy.path("modules/img/logo.png");
    if (trayIcon == "-") {
        QVERIFY(QFile::remove(iconPath));
    } else if (!trayIcon.isEmpty()) {
        QFile icon(iconPath);
        QVERIFY(icon.open(QIODevice::WriteOnly | QIODevice::Truncate));
        icon.write(trayIcon);
    }
    run.start("[mouse0]\nfamily=553\n");
    if (QTest::currentTestFailed())
        return;

    // The start-up picture is drawn before the main screen exists.
    QVERIFY2(run.waitForLog("loading picture shown", 1, 20000), run.log.constData());
    const qsizetype pictureAt = run.log.indexOf("loading picture shown");
    QVERIFY2(!run.log.left(pictureAt).contains("main screen built"), run.log.constData());
    if (!unplugAfter.isEmpty()) {
        QVERIFY2(run.waitForLog(unplugAfter, 1, 20000), run.log.constData());
        run.send("unplug\n");
    }

    QVERIFY2(run.waitForLog("working screen shown", 1, 20000), run.log.constData());
    const QRegularExpression expected(QString::fromUtf8(diagnostic));
    QTRY_VERIFY2_WITH_TIMEOUT(expected.match(QString::fromUtf8(run.log += run.sim.readAll())).hasMatch(),
                              run.log.constData(), 5000);
    QVERIFY(!run.copy.findWindow(5000, true).isEmpty());
    QTest::qWait(500);
    run.log += run.sim.readAll();
    QCOMPARE(run.sim.state(), QProcess::Running);
    // A CJK face costs several MB: loaded for Chinese only.
    const QByteArray maps = mapsOf(run.copy.path("marlo"));
    QVERIFY(!maps.isEmpty());
    QCOMPARE(maps.contains("NotoSansCJK"), cjkFace);
    // Not a single QML warning on the way.
    QVERIFY2(!run.log.contains("qrc:/") && !run.log.contains("QML "), run.log.constData());
}

// A new install names no language: the scene speaks the desktop's, unless
// the user configured one.
void tst_Startup::languageFollowsTheDesktop_data()
{
    QTest::addColumn<QString>("configured"); // "-" leaves the shipped configuration as it is
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("notice"); // the tray's notice of the found mouse

    QTest::newRow("new install, Chinese desktop") << "-" << "zh_CN.UTF-8" << "ChineseSimplified"
                                                  << "notice 提示 | 检测到设备 |";
    QTest::newRow("new install, German desktop") << "-" << "de_DE.UTF-8" << "English"
                                                 << "notice Info | Detect Device |";
    QTest::newRow("English configured, Chinese desktop") << "English" << "zh_CN.UTF-8" << "English"
                                                         << "notice Info | Detect Device |";
}

void tst_Startup::languageFollowsTheDesktop()
{
    QFETCH(QString, configured);
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QFETCH(QString, notice);

    SimRun run;
    // The shipped configuration itself names no language.
    QSettings shipped(run.copy.path("modules/setting/apConfig.bin"), QSettings::IniFormat);
    QVERIFY(!shipped.contains("common/language"));
    if (configured != "-")
        run.copy.setConfig("common/language", configured);
    QProcessEnvironment desktop;
    desktop.insert("LANG", locale);
    run.start("[mouse0]\nfamily=553\n", desktop);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(run.waitForLog("working screen shown", 1, 20000), run.log.constData());
    QVERIFY2(run.log.contains("scene language " + language.toUtf8()), run.log.constData());
    QVERIFY2(run.waitForLog(notice.toUtf8(), 1, 5000), run.log.constData());
    // The Chinese texts take the CJK face. (On a Chinese desktop the font
    // system may load it for English texts too.)
    if (language == "ChineseSimplified")
        QVERIFY(mapsOf(run.copy.path("marlo")).contains("NotoSansCJK"));
    run.log += run.sim.readAll();
    QVERIFY2(!run.log.contains("qrc:/") && !run.log.contains("QML "), run.log.constData());
}

namespace {

// The raw pixels of a part of a window.
QByteArray pixels(const QString &window, const QRect &part)
{
    QProcess grab;
    grab.start("import", {"-window", window, "-crop",
                          QStringLiteral("%1x%2+%3+%4").arg(part.width()).arg(part.height()).arg(part.x()).arg(part.y()),
                          "rgb:-"});
    grab.waitForFinished(10000);
    return grab.readAllStandardOutput();
}

}

// A language picked in the help menu shows at once, the tray's menu and
// notices with it, is kept in the user's configuration and wins over the
// desktop's language at the next start.
void tst_Startup::pickedLanguageWinsOverTheDesktop_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shown");   // at the first start
    QTest::addColumn<int>("entryY");      // the other language in the help menu
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("trayMenu");
    QTest::addColumn<QString>("dpiNotice");
    QTest::addColumn<QString>("deviceNotice");

    QTest::newRow("Chinese desktop, English picked")
        << "zh_CN.UTF-8" << "ChineseSimplified" << 96 << "English" << "menu Show (&S) | Quit (&Q) |"
        << "notice Info | DPI Switch to" << "notice Info | Detect Device |";
    QTest::newRow("German desktop, Chinese picked")
        << "de_DE.UTF-8" << "English" << 120 << "ChineseSimplified" << "menu 显示 (&S) | 退出 (&Q) |"
        << "notice 提示 | DPI切换至" << "notice 提示 | 检测到设备 |";
}

void tst_Startup::pickedLanguageWinsOverTheDesktop()
{
    QFETCH(QString, locale);
    QFETCH(QString, shown);
    QFETCH(int, entryY);
    QFETCH(QString, picked);
    QFETCH(QString, trayMenu);
    QFETCH(QString, dpiNotice);
    QFETCH(QString, deviceNotice);

    SimRun run;
    QProcessEnvironment desktop;
    desktop.insert("LANG", locale);
    const QByteArray mouse("[mouse0]\nfamily=553\n");
    run.start(mouse, desktop);
    if (QTest::currentTestFailed())
        return;
    const QString window = run.connectedWindow();
    QVERIFY2(!window.isEmpty(), run.log.constData());
    QVERIFY2(run.log.contains("scene language " + shown.toUtf8()), run.log.constData());

    // The help button, then the other language.
    const QRect bottomBar(760, 600, 264, 40);
    const QByteArray before = pixels(window, bottomBar);
    QVERIFY(!before.isEmpty());
    ProgramCopy::click(window, {928, 24});
    QTest::qWait(400);
    ProgramCopy::click(window, {600, entryY});
    QVERIFY2(run.waitForLog("scene language " + picked.toUtf8(), 1, 5000), run.log.constData());
    QVERIFY2(run.waitForLog(trayMenu.toUtf8(), 1, 5000), run.log.constData());
    // At once: the bottom bar's captions are the other language's.
    QTRY_VERIFY_WITH_TIMEOUT(pixels(window, bottomBar) != before, 5000);
    QSettings config(run.copy.path("modules/setting/apConfig.bin"), QSettings::IniFormat);
    QTRY_COMPARE_WITH_TIMEOUT((config.sync(), config.value("common/language").toString()), picked, 5000);
    run.send("dpi 2\n");
    QVERIFY2(run.waitForLog(dpiNotice.toUtf8(), 1, 5000), run.log.constData());

    // The next start, on the same desktop, shows the picked language.
    run.stop();
    run.log.clear();
    run.start(mouse, desktop);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(!run.connectedWindow().isEmpty(), run.log.constData());
    QVERIFY2(run.log.contains("scene language " + picked.toUtf8()), run.log.constData());
    QVERIFY2(run.waitForLog(deviceNotice.toUtf8(), 1, 5000), run.log.constData());
    QVERIFY2(run.log.contains(trayMenu.toUtf8()), run.log.constData());
    run.log += run.sim.readAll();
    QVERIFY2(!run.log.contains("qrc:/") && !run.log.contains("QML "), run.log.constData());
}

namespace {

// The report rate stored in a profile slot (0 ... 9) of the program copy.
QString storedRate(const ProgramCopy &copy, int slot)
{
    QSettings profile(copy.path(QStringLiteral("modules/setting/p%1.bin").arg(slot + 1)), QSettings::IniFormat);
    return profile.value(QStringLiteral("mouse/reportRate")).toString();
}

// A program copy for a mouse without the recoil function (the layout that
// SimRun::pickReportRate clicks), with profile slot 3 in use (an entry of the
// profile list holds it).
void prepare(SimRun &run, const QString &family)
{
    {
        QSettings names(run.copy.path(QStringLiteral("modules/setting/name.bin")), QSettings::IniFormat);
        names.setValue(QStringLiteral("profile/profileName"),
                       QStringList{QStringLiteral("Standard0"), QStringLiteral("Game3")});
    }
    run.copy.setConfig(QStringLiteral("mouse/icType"), family);
    run.copy.setConfig(QStringLiteral("mouse/isGun"), QStringLiteral("false"));
    run.copy.setConfig(QStringLiteral("mouse/profileNo"), QStringLiteral("3"));
    run.start(QStringLiteral("[mouse0]\nfamily=%1\nisGun=false\n").arg(family).toUtf8());
}

}

void tst_Startup::clickAtTheAnnouncementReachesThePage_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("rateSent"); // a traffic line of the new rate, "500Hz"

    QTest::newRow("553") << "553" << "cmd set_feature 00 01 02 00 00 00 00 00 fc";
    // The start of a "560" mouse asks the device for its current profile too.
    QTest::newRow("560") << "560" << "cmd set_feature 00 03 01 02 00 00 00 00 f9";
}

// The working screen takes input from the moment it says it shows: the first
// click, sent as soon as the program announces it, opens the report-rate list.
void tst_Startup::clickAtTheAnnouncementReachesThePage()
{
    QFETCH(QString, family);
    QFETCH(QString, rateSent);

    SimRun run;
    prepare(run, family);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(run.waitForLog("loading picture shown", 1, 20000), run.log.constData());
    const QString window = run.copy.findWindow(10000, true);
    QVERIFY2(!window.isEmpty(), run.log.constData());
    QVERIFY2(run.waitWorkingScreen(), run.log.constData());
    SimRun::pickReportRate(window, 3);

    QTRY_VERIFY2_WITH_TIMEOUT(run.traffic().contains(rateSent), qPrintable(run.traffic()), 8000);
    // Into the slot in use, which the pages were initialised from.
    QTRY_COMPARE_WITH_TIMEOUT(storedRate(run.copy, 3), QStringLiteral("2"), 3000);
    QCOMPARE(storedRate(run.copy, 0), QStringLiteral("3"));
}

// Clicks on Reset and then OK in the reset dialog, made while the loading
// picture shows and the pages are being initialised: the simulated mouse is
// held (stopped) once the first device check is over, so the program stops
// in its start-up at the first device read, before any page has read its
// profile, for longer than a later guard lasts. The clicks must not reach the
// screen before its pages are initialised: the reset would then hit a slot the
// start has not chosen yet (none at all, or slot 0) instead of the slot in use.
void tst_Startup::clicksDuringTheLoadingPictureReachNoUninitialisedPage()
{
    SimRun run;
    // Slot 0 differs from the defaults, so a reset of it shows.
    {
        QSettings slot0(run.copy.path(QStringLiteral("modules/setting/p1.bin")), QSettings::IniFormat);
        slot0.setValue(QStringLiteral("mouse/reportRate"), 1);
    }
    // A "560" mouse: its start asks the device for its current profile first.
    prepare(run, QStringLiteral("560"));
    if (QTest::currentTestFailed())
        return;
    const QString window = run.copy.findWindow(20000, true);
    QVERIFY2(!window.isEmpty(), run.log.constData());
    QVERIFY2(run.waitForLog("device connected true", 1, 20000), run.log.constData());
    const pid_t mouse = pid_t(run.sim.processId());
    ::kill(mouse, SIGSTOP);
    // The start-up guard is up; the pages wait for the device.
    const bool guardUp = run.waitForLog("view enabled false", 1, 20000);
    const bool stillLoading = !run.log.contains("working screen shown");
    for (const QPoint at : {QPoint(888, 620), QPoint(669, 350)}) {
        ProgramCopy::click(window, at);
        QTest::qWait(100);
    }
    QTest::qWait(1200);
    ::kill(mouse, SIGCONT);
    QVERIFY2(guardUp && stillLoading, run.log.constData());

    QVERIFY2(run.waitWorkingScreen(), run.log.constData());
    QTest::qWait(1000);
    run.log += run.sim.readAll();
    QCOMPARE(storedRate(run.copy, 0), QStringLiteral("1"));
    QVERIFY2(!run.log.contains("refused"), run.log.constData());
    QVERIFY2(!run.log.contains("qrc:/") && !run.log.contains("QML "), run.log.constData());
}

// On a machine with one core (here: the program held to one), the start
// with a mouse reaches the working screen: the listener that waits for the
// mouse's events does not take the only thread the toolkit has for
// converting the pictures of the main screen.
void tst_Startup::startsOnOneCore()
{
    SimRun run;
    run.wrapper = QStringList{QStringLiteral("taskset"), QStringLiteral("-c"), QStringLiteral("0")};
    run.start("[mouse0]\nfamily=553\n");
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(run.waitForLog("Device Connect", 1, 20000), run.log.constData());
    QVERIFY2(run.waitWorkingScreen(), run.log.constData());
}

QTEST_GUILESS_MAIN(tst_Startup)
#include "tst_startup.moc"
