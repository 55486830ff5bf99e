#include "support/profilescreen.h"
#include "support/simrun.h"

#include <QSettings>
#include <QtTest>

// Profiles in the real program under Xvfb, started by marlo-sim with a
// simulated mouse: a profile made on the profile page, switched to and from
// in the top drop-down, sends every page of the new slot in order; export,
// reset and import go through the toolkit's file dialogs and give back the
// exported bytes; a file that is no profile is refused and changes nothing.
using namespace profilescreen;

class tst_ProfileScreen : public QObject
{
    Q_OBJECT

    // Window positions of the controls used here alone (the others are in
    // support/profilescreen.h).
    // The report-rate list of a model with the recoil function, and its rows.
    static constexpr QPoint reportRate{188, 481};
    static QPoint reportRateRow(int row) { return {188, 505 + 24 * row}; }
    // The gun editor's entry on the left, and the editor opened centred at
    // (192, 96): its weapon rows, slot selector and close image.
    static constexpr QPoint gunEditorEntry{140, 432};
    static QPoint weaponRow(int row) { return {326, 209 + 58 * row}; }
    static constexpr QPoint slotSelector{756, 164};
    static QPoint slotRow(int row) { return {756, 188 + 24 * row}; }
    static constexpr QPoint gunEditorClose{807, 117};

private slots:
    void initTestCase();
    void switchSendsEveryPageOfTheNewSlot();
    void exportResetImportThroughTheDialogs();
    void gunEditorSendsTheSlotsWhenClosed_data();
    void gunEditorSendsTheSlotsWhenClosed();

private:
    static void startProgram(SimRun &run)
    {
        // The defaults differ from the first profile, so each slot's data
        // can be told apart on the wire.
        QSettings defaults(run.copy.path("modules/setting/pD.bin"), QSettings::IniFormat);
        defaults.setValue("mouse/dpiValueArray", QStringList{"500", "1000", "1500", "2000", "2500", "3000",
                                                             "3500", "4000"});
        defaults.setValue("mouse/reportRate", "1");
        defaults.sync();
        run.start("[mouse0]\nfamily=553\nisGun=true\n");
    }
    // Waits until the view has been enabled `count` times in all.
    static bool waitEnabled(SimRun &run, int count) { return run.waitForLog("view enabled true", count, 15000); }
};

void tst_ProfileScreen::initTestCase()
{
    if (const char *why = SimRun::unavailable())
        QSKIP(why);
}

void tst_ProfileScreen::switchSendsEveryPageOfTheNewSlot()
{
    SimRun run;
    startProgram(run);
    if (QTest::currentTestFailed())
        return;
    const QString window = run.connectedWindow();
    QVERIFY2(!window.isEmpty(), run.log.constData());
    QTest::qWait(300);

    // A new profile: entry 1, its slot file reset from the defaults.
    click(window, configButton);
    click(window, newButton);
    click(window, pageClose);
    QTRY_VERIFY_WITH_TIMEOUT(value(run.copy.path("modules/setting/name.bin"), "profile/profileName")
                                 .contains("profile_01"), 3000);
    QCOMPARE(value(run.copy.path("modules/setting/p2.bin"), "mouse/reportRate"), QStringLiteral("1"));

    int enabled = 1;
    const auto switchTo = [&](int row) {
        const int mark = run.traffic().size();
        click(window, profileDropDown);
        click(window, dropDownRow(row));
        return mark;
    };

    // Slot 1: every page of the new slot goes out, in the pages' order, then
    // the gun matrices get the firmware matrix.
    int mark = switchTo(1);
    QVERIFY2(run.waitForLog("profile switch 1", 1, 5000), run.log.constData());
    QVERIFY(waitEnabled(run, ++enabled));
    QTRY_VERIFY_WITH_TIMEOUT(find(commandsFrom(run.traffic(), mark), "12 04") >= 0, 8000);
    QStringList sent = commandsFrom(run.traffic(), mark);
    const int rate = find(sent, "01 04");                   // 250Hz
    const int dpi = find(sent, "11 08 08", rate);
    const int light = find(sent, "0d", dpi);
    const int switched = find(sent, "02 00", light);
    const int reset = find(sent, "12 02", switched);
    QVERIFY2(rate >= 0 && dpi > rate && light > dpi && switched > light && reset > switched, qPrintable(sent.join('\n')));
    QVERIFY(find(sent, "12 03", reset) > reset && find(sent, "12 04", reset) > reset);
    // A key matrix sent by the button page comes first of all.
    const int matrix1 = find(sent, "12 01");
    QVERIFY(matrix1 < 0 || matrix1 < rate);
    QCOMPARE(dpiBlockFrom(run.traffic(), mark), codesOf({500, 1000, 1500, 2000, 2500, 3000, 3500, 4000}));

    // A setting changed in slot 1 stays in slot 1.
    click(window, reportRate);
    click(window, reportRateRow(2));
    QTRY_COMPARE_WITH_TIMEOUT(value(run.copy.path("modules/setting/p2.bin"), "mouse/reportRate"),
                              QStringLiteral("2"), 5000);

    // Back to slot 0: its own values go out. The gun matrices get the same
    // firmware matrix as before, which the mouse holds already: not sent again.
    mark = switchTo(0);
    QVERIFY2(run.waitForLog("profile switch 0", 1, 5000), run.log.constData());
    QVERIFY(waitEnabled(run, ++enabled));
    QTRY_VERIFY_WITH_TIMEOUT(find(commandsFrom(run.traffic(), mark), "02 00") >= 0, 8000);
    sent = commandsFrom(run.traffic(), mark);
    QVERIFY2(find(sent, "01 01") >= 0, qPrintable(sent.join('\n'))); // 1000Hz
    QVERIFY2(find(sent, "12 02") < 0 && find(sent, "12 03") < 0 && find(sent, "12 04") < 0,
             qPrintable(sent.join('\n')));
    QCOMPARE(dpiBlockFrom(run.traffic(), mark), codesOf({400, 800, 1600, 2400, 3200, 4800, 6400, 12000}));

    // And to slot 1 again: the changed rate.
    mark = switchTo(1);
    QVERIFY2(run.waitForLog("profile switch 1", 2, 5000), run.log.constData());
    QVERIFY(waitEnabled(run, ++enabled));
    QTRY_VERIFY_WITH_TIMEOUT(find(commandsFrom(run.traffic(), mark), "01 02") >= 0, 8000); // 500Hz

    QTRY_COMPARE_WITH_TIMEOUT(value(run.copy.path("modules/setting/apConfig.bin"), "mouse/profileNo"),
                              QStringLiteral("1"), 3000);
    QCOMPARE(value(run.copy.path("modules/setting/p1.bin"), "mouse/reportRate"), QStringLiteral("3"));
    QCOMPARE(value(run.copy.path("modules/setting/p2.bin"), "mouse/reportRate"), QStringLiteral("2"));
    run.log += run.sim.readAll();
    QVERIFY2(!run.log.contains("qrc:/"), run.log.constData());
}

void tst_ProfileScreen::exportResetImportThroughTheDialogs()
{
    SimRun run;
    startProgram(run);
    if (QTest::currentTestFailed())
        return;
    const QString window = run.connectedWindow();
    QVERIFY2(!window.isEmpty(), run.log.constData());
    QTest::qWait(300);
    const auto slotFile = [&](int slot) {
        QFile file(run.copy.path(QStringLiteral("modules/setting/p%1.bin").arg(slot + 1)));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    };
    const QByteArray original = slotFile(0);
    const QString saved = run.work.filePath("saved.pf");

    // Export: the context menu of the first entry, its second row.
    click(window, configButton);
    const QPoint entry = profileRow(0);
    click(window, entry, 3);
    click(window, menuRow(entry, 1));
    QVERIFY(answerDialog("Save File", saved));
    QFile exported(saved);
    QTRY_VERIFY_WITH_TIMEOUT(exported.exists(), 3000);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    QCOMPARE(exported.readAll(), original);
    click(window, pageClose);

    // Reset: the slot in use gets the defaults.
    click(window, resetButton);
    click(window, resetOk);
    QVERIFY(waitEnabled(run, 2));
    QTRY_VERIFY_WITH_TIMEOUT(slotFile(0) != original, 3000);
    QCOMPARE(value(run.copy.path("modules/setting/p1.bin"), "mouse/reportRate"), QStringLiteral("1"));

    // A file that is no profile: refused, the list and every slot as before.
    const QByteArray names = run.copy.path("modules/setting/name.bin").toUtf8();
    QFile nameFile(QString::fromUtf8(names));
    QVERIFY(nameFile.open(QIODevice::ReadOnly));
    const QByteArray namesBefore = nameFile.readAll();
    nameFile.close();
    const QByteArray slot1Before = slotFile(1);
    QFile hostile(run.work.filePath("hostile.pf"));
    QVERIFY(hostile.open(QIODevice::WriteOnly));
    hostile.write(QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0binary", 16));
    hostile.close();
    click(window, configButton);
    click(window, importButton);
    QVERIFY(answerDialog("Open File", hostile.fileName()));
    QVERIFY2(run.waitForLog("Not imported:", 1, 3000), run.log.constData());
    QTest::qWait(300);
    QVERIFY(nameFile.open(QIODevice::ReadOnly));
    QCOMPARE(nameFile.readAll(), namesBefore);
    nameFile.close();
    QCOMPARE(slotFile(1), slot1Before);

    // Import the exported file: a new entry, named after the file, whose slot
    // holds the exported bytes.
    click(window, importButton);
    QVERIFY(answerDialog("Open File", saved));
    QTRY_COMPARE_WITH_TIMEOUT(slotFile(1), original, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(value(run.copy.path("modules/setting/name.bin"), "profile/profileName")
                                 .contains("saved1"), 3000);
    run.log += run.sim.readAll();
    QVERIFY2(!run.log.contains("qrc:/"), run.log.constData());
}

void tst_ProfileScreen::gunEditorSendsTheSlotsWhenClosed_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("keyboardOptions");
    QTest::addColumn<QStringList>("expected");   // 553: the recoil commands; 560: bytes 78 ... 81 of blocks 2 ... 4

    // Slot 1 gets M16A4 (Y 8), slot 2 M416 (Y 5), slot 3 AKM (Y 7).
    QTest::newRow("553, option byte 3 set: Y negated")
        << 553 << "00000100" << QStringList{"04 00 00 00 f8 00", "04 00 00 00 fb 01", "04 00 00 00 f9 02"};
    QTest::newRow("553, option byte 3 clear")
        << 553 << "00000000" << QStringList{"04 00 00 00 08 00", "04 00 00 00 05 01", "04 00 00 00 07 02"};
    QTest::newRow("560: profile blocks 2 ... 4") << 560 << "00000000"
                                                 << QStringList{"f0000008", "f0000005", "f0000007"};
}

void tst_ProfileScreen::gunEditorSendsTheSlotsWhenClosed()
{
    QFETCH(int, family);
    QFETCH(QString, keyboardOptions);
    QFETCH(QStringList, expected);

    SimRun run;
    run.copy.setConfig("mouse/icType", QString::number(family));
    run.start(QStringLiteral("[mouse0]\nfamily=%1\nisGun=true\nkeyboardOptions=%2\n")
                  .arg(family).arg(keyboardOptions).toUtf8());
    if (QTest::currentTestFailed())
        return;
    const QString window = run.connectedWindow();
    QVERIFY2(!window.isEmpty(), run.log.constData());
    QTest::qWait(300);

    click(window, gunEditorEntry);
    const int mark = run.traffic().size();
    click(window, weaponRow(2));
    click(window, slotSelector);
    click(window, slotRow(1));
    click(window, weaponRow(0));
    click(window, slotSelector);
    click(window, slotRow(2));
    click(window, weaponRow(1));
    QTest::qWait(300);
    // Nothing reaches the mouse while the editor is open.
    QVERIFY(commandsFrom(run.traffic(), mark).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(value(run.copy.path("modules/setting/apConfig.bin"), "mouse/selectGun"),
                              QStringLiteral("2, 0, 1"), 3000);

    click(window, gunEditorClose);
    if (family == 553) {
        QTRY_COMPARE_WITH_TIMEOUT(find(commandsFrom(run.traffic(), mark), "04 00 00 00", 0) >= 0, true, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(find(commandsFrom(run.traffic(), mark), expected.last()) >= 0, 5000);
        const QStringList sent = commandsFrom(run.traffic(), mark);
        int last = -1;
        for (const QString &command : expected) {
            const int at = find(sent, command, last + 1);
            QVERIFY2(at > last, qPrintable(command + " in\n" + sent.join('\n')));
            // Each after a fresh read of the option bytes.
            QVERIFY(sent.at(at - 1).startsWith("83"));
            last = at;
        }
    } else {
        for (int slot = 1; slot <= 3; ++slot) {
            const QString command = QStringLiteral(" cmd set_feature 00 0c 0%1 80").arg(slot + 1);
            QTRY_VERIFY2_WITH_TIMEOUT(run.traffic().indexOf(command, mark) >= 0, qPrintable(command), 8000);
            QByteArray block;
            QTRY_COMPARE_WITH_TIMEOUT((block = blockFrom(run.traffic(), run.traffic().indexOf(command, mark))).size(),
                                      128, 3000);
            QCOMPARE(block.mid(78, 4).toHex(), expected.at(slot - 1).toLatin1());
            QCOMPARE(int(block.at(65)) & 0x04, 0);
        }
    }
    run.log += run.sim.readAll();
    QVERIFY2(!run.log.contains("qrc:/"), run.log.constData());
}

QTEST_GUILESS_MAIN(tst_ProfileScreen)
#include "tst_profilescreen.moc"
