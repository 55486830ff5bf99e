#include "support/simrun.h"

#include <QtTest>

#include <unistd.h>

// The real program under Xvfb and marlo-sim when the mouse misbehaves: a
// failure for a moment, a cable pulled right after connecting, a storm of
// replugs, nodes the user may not open.
class tst_DeviceResilience : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void momentaryFailureAtStart_data();
    void momentaryFailureAtStart();
    void momentaryEventReadFailure();
    void unplugRightAfterConnecting();
    void replugStorm();
    void nodesWithoutPermission();

private:
    // Starts the program with one "553" mouse and waits until it is connected;
    // a failed step fails the test.
    static void startConnected(SimRun &run)
    {
        run.start("[mouse0]\nfamily=553\n");
        if (!QTest::currentTestFailed())
            QVERIFY2(run.waitForLog("Device Connect", 1, 15000), run.log.constData());
    }
};

void tst_DeviceResilience::initTestCase()
{
    if (const char *why = SimRun::unavailable())
        QSKIP(why);
}

void tst_DeviceResilience::momentaryFailureAtStart_data()
{
    QTest::addColumn<QByteArray>("failure");
    QTest::newRow("open") << QByteArray("fail open 1\n");
    QTest::newRow("command report") << QByteArray("fail set_feature 1\n");
    QTest::newRow("reply report") << QByteArray("fail get_feature 1\n");
}

// One failed step of the handshake at start must not leave an attached mouse
// disconnected until it is plugged in again.
void tst_DeviceResilience::momentaryFailureAtStart()
{
    QFETCH(QByteArray, failure);
    SimRun run;
    run.start("[mouse0]\nfamily=553\n");
    if (QTest::currentTestFailed())
        return;
    // The program needs well over a second to reach its first device check.
    run.send(failure);
    QVERIFY2(run.waitForLog("Device Connect", 1, 15000), run.log.constData());
    QCOMPARE(run.sim.state(), QProcess::Running);
}

// The listener keeps the event interface open and opens it again after a
// failed read; one failed read is not an unplug. (A failed open is not
// injected here: hidapi 0.13.1 writes into the freed handle when an open fails
// after open(), which a pool thread's heap does not always survive; the
// retried open is shown at start, on the GUI thread.)
void tst_DeviceResilience::momentaryEventReadFailure()
{
    SimRun run;
    startConnected(run);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(run.waitForLog("view enabled true", 1, 5000));
    QTRY_VERIFY_WITH_TIMEOUT(run.traffic().count("evt open") >= 1, 3000);
    QTest::qWait(300);

    // The DPI press wakes the listener; its read fails.
    run.send("fail read 1\ndpi 5\n");
    QVERIFY2(run.waitForLog("setCurrentDPI 5", 1, 5000), run.log.constData());
    QVERIFY2(!run.log.contains("Device removed"), run.log.constData());
    QCOMPARE(run.traffic().count("evt open"), 2);

    // A real unplug is still noticed within a read time-out: the node is gone,
    // so there is nothing to try again.
    run.send("unplug\n");
    QVERIFY2(run.waitForLog("Device removed", 1, 2000), run.log.constData());
}

// The start-up busy guard of the scene ends a second after the scene starts;
// a mouse pulled out before that must still be shown as gone until the next
// device check, whatever the guard's end does to the view.
void tst_DeviceResilience::unplugRightAfterConnecting()
{
    SimRun run;
    startConnected(run);
    if (QTest::currentTestFailed())
        return;
    run.send("unplug\n");
    QVERIFY2(run.waitForLog("Device removed", 1, 3000), run.log.constData());
    // The unplug's device-change messages lead to a device check about two
    // seconds later, which finds no mouse.
    QVERIFY2(run.waitForLog("Device DisConnect", 1, 8000), run.log.constData());
    // The listener logs the removal from its own thread, so the connect's own
    // "true" may still follow that line; what the scene is left with until
    // the next check must be "false".
    const QByteArray afterRemoval = run.log.mid(run.log.indexOf("Device removed"));
    const QByteArray beforeCheck = afterRemoval.left(afterRemoval.indexOf("Device DisConnect"));
    QVERIFY2(beforeCheck.lastIndexOf("device connected ") == beforeCheck.lastIndexOf("device connected false"),
             run.log.constData());
    QVERIFY2(beforeCheck.contains("device connected false"), run.log.constData());
}

// A loose cable: a hundred replugs with DPI presses in between. The program
// and the simulator live through it, and the mouse works afterwards.
void tst_DeviceResilience::replugStorm()
{
    SimRun run;
    startConnected(run);
    if (QTest::currentTestFailed())
        return;
    for (int n = 1; n <= 100; ++n) {
        run.send("unplug\nplug\n");
        run.send(QByteArray("dpi ") + QByteArray::number(n % 8 + 1) + "\n");
        // Every tenth time the program gets to see the mouse go.
        QTest::qWait(n % 10 == 0 ? 700 : 30);
        QCOMPARE(run.sim.state(), QProcess::Running);
    }
    // The sim works through its control lines in order; the last plug is
    // followed by a device check.
    QVERIFY2(run.waitForLog("Device Connect", 2, 60000), run.log.right(2000).constData());
    QTest::qWait(1500);
    run.send("dpi 3\n");
    QVERIFY2(run.waitForLog("setCurrentDPI 3", 1, 5000), run.log.right(2000).constData());
    QVERIFY2(!run.log.contains("overflow"), run.log.right(2000).constData());
    QCOMPARE(run.sim.state(), QProcess::Running);
}

// Without the device-access rule the nodes are there but cannot be opened:
// the user is told which node and what to do, once.
void tst_DeviceResilience::nodesWithoutPermission()
{
    SimRun run;
    // Root opens any node; the program runs without that privilege, as a user does.
    if (::geteuid() == 0) {
        if (QStandardPaths::findExecutable("setpriv").isEmpty())
            QSKIP("needs setpriv to run the program without CAP_DAC_OVERRIDE");
        run.wrapper = {"setpriv", "--inh-caps=-all", "--bounding-set=-dac_override,-dac_read_search", "--"};
    }
    run.start("[mouse0]\nfamily=553\ndenied=true\n");
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(run.waitForLog("Device DisConnect", 1, 15000), run.log.constData());
    QVERIFY(run.waitForLog("notice Info | No permission", 1, 3000));
    // Later device checks (the program looks again after a failed handshake,
    // and after every device change) repeat neither for the same node; the
    // replugged mouse has new nodes, each named once.
    run.send("unplug\nplug\n");
    QVERIFY(run.waitForLog("Device DisConnect", 3, 12000));
    QTest::qWait(500);
    run.log += run.sim.readAll();
    QCOMPARE(run.log.count("notice Info | No permission"), 1);
    QStringList nodes;
    for (const QByteArray &line : run.log.split('\n')) {
        if (!line.startsWith("Cannot open "))
            continue;
        QVERIFY2(line.contains("permission denied") && line.contains("70-marlo.rules"), line.constData());
        nodes << QString::fromUtf8(line.split(' ').at(2));
    }
    QVERIFY2(nodes.size() >= 1, run.log.constData());
    QCOMPARE(nodes.removeDuplicates(), 0);
}

QTEST_GUILESS_MAIN(tst_DeviceResilience)
#include "tst_deviceresilience.moc"
