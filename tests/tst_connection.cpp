#include "support/simrun.h"

#include <QSettings>
#include <QtTest>

// The real program under Xvfb, started by marlo-sim with a simulated mouse:
// connection, device events, unplugging and plugging, as a user sees them.
class tst_Connection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void connectsAndListens_data();
    void connectsAndListens();
    void reportRateReachesTheDevice_data();
    void reportRateReachesTheDevice();

private:
    using Run = SimRun;
    void start(Run &run, const QByteArray &simConfig) { run.start(simConfig); }
};

void tst_Connection::initTestCase()
{
    if (const char *why = SimRun::unavailable())
        QSKIP(why);
}

void tst_Connection::connectsAndListens_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("isGun");
    QTest::addColumn<QStringList>("expectedTraffic");
    QTest::addColumn<QStringList>("unexpectedTraffic");

    // Handshake, then the option bytes read and written back with the event bit.
    QTest::newRow("553") << "553" << true
                         << QStringList{"cmd set_feature 00 00 ", "cmd set_feature 00 83 00 00 00 00 00 00 7c",
                                        "cmd set_feature 00 03 00 00 00 40 00 00 bc"}
                         << QStringList{"cmd set_feature 00 8c"};
    QTest::newRow("560 with recoil function")
        << "560" << true
        << QStringList{"cmd set_feature 00 00 ", "cmd set_feature 00 81 00 00 00 00 00 00 7e",
                       "cmd set_feature 00 01 08 00 00 00 00 00 f6",
                       "cmd set_feature 00 8c 00 ", "cmd set_feature 00 8c 01 ",
                       "cmd set_feature 00 8c 02 ", "cmd set_feature 00 8c 03 ",
                       "cmd set_feature 00 8c 04 "}
        << QStringList();
    QTest::newRow("560 without recoil function")
        << "560" << false
        << QStringList{"cmd set_feature 00 01 08 00 00 00 00 00 f6", "cmd set_feature 00 8c 00 ",
                       "cmd set_feature 00 8c 01 "}
        << QStringList{"cmd set_feature 00 8c 02 "};
}

void tst_Connection::connectsAndListens()
{
    QFETCH(QString, family);
    QFETCH(bool, isGun);
    QFETCH(QStringList, expectedTraffic);
    QFETCH(QStringList, unexpectedTraffic);

    Run run;
    run.copy.setConfig("mouse/icType", family);
    run.copy.setConfig("mouse/isGun", isGun ? "true" : "false");
    start(run, QStringLiteral("[mouse0]\nfamily=%1\nisGun=%2\n").arg(family, isGun ? "true" : "false").toUtf8());
    if (QTest::currentTestFailed())
        return;

    QVERIFY2(run.waitForLog("Device Connect", 1, 15000), run.log.constData());
    QVERIFY(run.waitForLog("notice Info | Detect Device |", 1, 2000));
    QVERIFY(!run.copy.findWindow(10000).isEmpty());
    // "Device Connect" comes before the option bytes and profile reads.
    for (const QString &line : expectedTraffic)
        QTRY_VERIFY2_WITH_TIMEOUT(run.traffic().contains(line), qPrintable("missing: " + line), 5000);
    const QString traffic = run.traffic();
    for (const QString &line : unexpectedTraffic)
        QVERIFY2(!traffic.contains(line), qPrintable("unexpected: " + line));

    // The DPI button of the mouse: the scene marks the stage, the tray tells.
    run.send("dpi 3\n");
    QVERIFY2(run.waitForLog("setCurrentDPI 3", 1, 3000), run.log.constData());
    // The notice names the stage's DPI from the current profile (p1.bin).
    QVERIFY2(run.waitForLog("notice Info | DPI Switch to 1600 (stage 3) |", 1, 1000), run.log.constData());

    // Unplugged: the listener notices within one read time-out.
    run.send("unplug\n");
    QVERIFY2(run.waitForLog("Device removed", 1, 2000),
             (run.log + "\nexit " + QByteArray::number(run.sim.exitCode()) + " state "
              + QByteArray::number(run.sim.state()) + "\n" + run.traffic().right(600).toUtf8()).constData());
    // The scene is told; the window itself stays usable.
    QVERIFY(run.waitForLog("device connected false", 1, 1000));

    // Plugged in again: one device check, some two seconds later.
    QElapsedTimer sincePlug;
    sincePlug.start();
    run.send("plug\n");
    QVERIFY2(run.waitForLog("Device Connect", 2, 8000), run.log.constData());
    QVERIFY2(sincePlug.elapsed() >= 1500, "the device check did not wait for the burst to end");
    QVERIFY(run.waitForLog("device connected true", 2, 1000));
    QTest::qWait(2500);
    run.log += run.sim.readAll();
    QCOMPARE(run.log.count("Device Connect"), 2);
    QCOMPARE(run.sim.state(), QProcess::Running);
    // The scene started twice without a single QML warning.
    QVERIFY2(!run.log.contains("qrc:/"), run.log.constData());
}

void tst_Connection::reportRateReachesTheDevice_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("expectedTraffic");

    QTest::newRow("553") << "553" << QStringList{"cmd set_feature 00 01 02 00 00 00 00 00 fc"};
    // Without the recoil function the rate goes into on-device profiles 1 ... 4.
    QTest::newRow("560 without recoil function")
        << "560"
        << QStringList{"cmd set_feature 00 03 01 02 00 00 00 00 f9", "cmd set_feature 00 03 02 02 00 00 00 00 f8",
                       "cmd set_feature 00 03 03 02 00 00 00 00 f7", "cmd set_feature 00 03 04 02 00 00 00 00 f6"};
}

void tst_Connection::reportRateReachesTheDevice()
{
    QFETCH(QString, family);
    QFETCH(QStringList, expectedTraffic);

    Run run;
    run.copy.setConfig("mouse/icType", family);
    run.copy.setConfig("mouse/isGun", "false");
    start(run, QStringLiteral("[mouse0]\nfamily=%1\nisGun=false\n").arg(family).toUtf8());
    if (QTest::currentTestFailed())
        return;
    const QString window = run.connectedWindow();
    QVERIFY2(!window.isEmpty(), run.log.constData());
    // The third entry, "500Hz".
    SimRun::pickReportRate(window, 3);

    for (const QString &line : expectedTraffic)
        QTRY_VERIFY2_WITH_TIMEOUT(run.traffic().contains(line), qPrintable("missing: " + line), 8000);
    QSettings profile(run.copy.path("modules/setting/p1.bin"), QSettings::IniFormat);
    QTRY_COMPARE_WITH_TIMEOUT((profile.sync(), profile.value("mouse/reportRate").toString()), QStringLiteral("2"), 3000);
}

QTEST_GUILESS_MAIN(tst_Connection)
#include "tst_connection.moc"
