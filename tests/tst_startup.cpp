#include "support/simrun.h"

#include <QtTest>

// The real program's start under Xvfb with a simulated mouse: the start-up
// picture first, then the working screen, also when something is wrong.
class tst_Startup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void workingScreenDespiteBadInput_data();
    void workingScreenDespiteBadInput();
};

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

    const QByteArray never;
    QTest::newRow("all well") << QByteArray() << "English" << never << QByteArray("Device Connect");
    QTest::newRow("tray icon unreadable")
        << QByteArray("not a picture") << "English" << never << QByteArray("Tray icon file unreadable");
    QTest::newRow("tray icon missing") << QByteArray("-") << "English" << never
                                       << QByteArray("Tray icon file missing");
    // No translation file and no font of its own: the built-in texts in a Latin face.
    QTest::newRow("language without its files") << QByteArray() << "Klingon" << never
                                                << QByteArray("Device Connect");
    // The device goes while the start-up picture shows: before the device
    // check or once the listener runs, whichever comes first.
    QTest::newRow("device gone while loading")
        << QByteArray() << "ChineseSimplified" << QByteArray("loading picture shown")
        << QByteArray("Device DisConnect|Device removed");
    QTest::newRow("device gone while listening")
        << QByteArray() << "ChineseSimplified" << QByteArray("Device Connect") << QByteArray("Device removed");
}

void tst_Startup::workingScreenDespiteBadInput()
{
    QFETCH(QByteArray, trayIcon);
    QFETCH(QString, language);
    QFETCH(QByteArray, unplugAfter);
    QFETCH(QByteArray, diagnostic);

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
    // Not a single QML warning on the way.
    QVERIFY2(!run.log.contains("qrc:/") && !run.log.contains("QML "), run.log.constData());
}

QTEST_GUILESS_MAIN(tst_Startup)
#include "tst_startup.moc"
