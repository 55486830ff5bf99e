#include "support/simrun.h"

#include <QSettings>
#include <QtTest>

// A profile switch of the real program against marlo-sim, per family and
// model: afterwards the simulated mouse holds exactly what it held after the
// switch of earlier versions, which sent the same blocks several times (the
// expected settings were read back from the simulator then and are kept in
// tests/switchstates/), and no block or command goes out twice in one switch.
class tst_SwitchState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void switchLeavesTheMouseAsBeforeAndSendsEachOnce_data();
    void switchLeavesTheMouseAsBeforeAndSendsEachOnce();

private:
    // A second profile that differs from the first in every page, with a
    // "Three Gun" button, so the switch sends gun matrices too.
    static void prepare(ProgramCopy &copy)
    {
        QSettings names(copy.path("modules/setting/name.bin"), QSettings::IniFormat);
        names.setValue("profile/profileName", QStringList{"Standard0", "Gaming1"});
        names.sync();
        QSettings second(copy.path("modules/setting/p2.bin"), QSettings::IniFormat);
        second.setValue("mouse/reportRate", "1");
        second.setValue("mouse/currentDpiCount", "5");
        second.setValue("mouse/dpiValueArray",
                        QStringList{"500", "1000", "1500", "2000", "2500", "3000", "3500", "4000"});
        second.setValue("mouse/dpiColorValue", QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
                                                           "13", "14", "15", "16", "17", "18", "19", "20", "21", "22",
                                                           "23", "24"});
        second.setValue("mouse/lightValue", QStringList{"2", "3", "1"});
        second.setValue("mouse/colorValue", QStringList{"200", "0", "0", "0", "200", "0", "0", "0", "200", "90", "90",
                                                        "0", "0", "90", "90", "90", "0", "90", "30", "30", "30", "60",
                                                        "60", "60"});
        second.setValue("mouseKeyMatrix/5", QStringList{"8", "0", "3", "0"});
        second.sync();
    }

    // What identifies a command's target on the mouse: its code, and for the
    // commands that address a block, key matrix, macro, colour type, gun
    // slot or on-device profile, the byte that says which.
    static QString targetOf(const QStringList &report, const QString &family)
    {
        const QString code = report.value(0);
        static const QStringList addressed553{"10", "12", "13"};
        static const QStringList addressed560{"03", "04", "0c", "0d", "0f"};
        if ((family == "553" ? addressed553 : addressed560).contains(code))
            return code + ' ' + report.value(1);
        if (family == "553" && code == "04")
            return code + ' ' + report.value(5);
        return code;
    }
};

void tst_SwitchState::initTestCase()
{
    if (!QFile::exists(MARLO_RUNTIME_DIR "/marlo-sim"))
        QSKIP("marlo-sim was not built (umockdev missing)");
}

void tst_SwitchState::switchLeavesTheMouseAsBeforeAndSendsEachOnce_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("isGun");
    QTest::addColumn<bool>("isColorful");
    QTest::addColumn<QString>("expectedFile");
    QTest::newRow("553 colourful with recoil function") << "553" << true << true << "553-gun.txt";
    QTest::newRow("553 plain") << "553" << false << false << "553-plain.txt";
    QTest::newRow("560 colourful with recoil function") << "560" << true << true << "560-gun.txt";
    QTest::newRow("560 plain") << "560" << false << false << "560-plain.txt";
}

void tst_SwitchState::switchLeavesTheMouseAsBeforeAndSendsEachOnce()
{
    QFETCH(QString, family);
    QFETCH(bool, isGun);
    QFETCH(bool, isColorful);
    QFETCH(QString, expectedFile);

    SimRun run;
    run.copy.setConfig("mouse/icType", family);
    run.copy.setConfig("mouse/isGun", isGun ? "true" : "false");
    run.copy.setConfig("mouse/isColorful", isColorful ? "true" : "false");
    prepare(run.copy);
    const QString stateFile = run.work.filePath("state.txt");
    run.simOptions = QStringList{"--state", stateFile};
    // The command does the switch on its own, without a window.
    run.arguments = QStringList{"profile", "use", "Gaming"};
    QProcessEnvironment noDisplay;
    noDisplay.insert("DISPLAY", ":999");
    run.start(QStringLiteral("[mouse0]\nfamily=%1\nisGun=%2\n").arg(family, isGun ? "true" : "false").toUtf8(),
              noDisplay);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(run.sim.waitForFinished(90000));
    run.log += run.sim.readAll();
    QCOMPARE(run.sim.exitCode(), 0);
    QCOMPARE(run.log, QByteArray("profile: 2 Gaming\n"));

    QFile state(stateFile);
    QVERIFY2(state.open(QIODevice::ReadOnly), qPrintable(stateFile));
    const QString seen = QString::fromUtf8(state.readAll());
    QFile expected(QStringLiteral(MARLO_SOURCE_DIR "/tests/switchstates/") + expectedFile);
    if (!expected.open(QIODevice::ReadOnly) || expected.readAll() != seen.toUtf8()) {
        // Kept for a look at what differs.
        QFile keep(QDir::current().filePath(expectedFile + ".seen"));
        if (keep.open(QIODevice::WriteOnly))
            keep.write(seen.toUtf8());
        QFAIL(qPrintable("the mouse holds other settings than expected; see " + keep.fileName()));
    }

    // The commands that change the mouse, in order, each with its block:
    // the same bytes to the same target right after each other are one
    // sending (the "553" colours go out twice in a row on purpose).
    QStringList targets;
    QString previous;
    QString bytes;
    const auto endSending = [&] {
        if (previous.isEmpty())
            return;
        const QString target = previous.section('|', 0, 0);
        if (targets.isEmpty() || targets.last() != target || previous != bytes)
            targets << target;
        bytes = previous;
        previous.clear();
    };
    for (const QString &line : run.traffic().split('\n')) {
        const QStringList words = line.split(' ');
        if (words.value(1) != "cmd")
            continue;
        if (words.value(2) == "write" && !previous.isEmpty()) {
            previous += ' ' + words.mid(3).join(' ');
            continue;
        }
        if (words.value(2) != "set_feature")
            continue;
        endSending();
        const QStringList report = words.mid(4);
        if (report.value(0).toInt(nullptr, 16) >= 0x80 || report.value(0) == "00")
            continue; // get commands
        previous = targetOf(report, family) + '|' + report.join(' ');
    }
    endSending();
    QVERIFY2(targets.size() > 3, qPrintable(targets.join(", ")));
    for (const QString &target : targets)
        QVERIFY2(targets.count(target) == 1, qPrintable(target + " sent twice: " + targets.join(", ")));
}

QTEST_GUILESS_MAIN(tst_SwitchState)
#include "tst_switchstate.moc"
