#include "support/profilescreen.h"
#include "support/simrun.h"

#include <QSettings>
#include <QtTest>

#include <memory>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// Ways a user lost profile settings without being told, each done again as
// the user did it: the real program under Xvfb, started by marlo-sim with a
// simulated mouse, driven by clicks and the toolkit's file dialogs; the slot
// files, the name list and the commands on the wire tell what happened, the
// window's pixels what the user was shown.
using namespace profilescreen;

class tst_ProfileFaults : public QObject
{
    Q_OBJECT

    // The lighting page's effect list and its rows, 24 high below its head.
    static constexpr QPoint effectList{931, 350};
    static QPoint effectRow(int row) { return {931, 374 + 24 * row}; }
    // Where the pointer rests while the window is looked at: over nothing
    // that changes colour under it.
    static constexpr QPoint restingPlace{600, 560};
    // Inside the Save button, away from its text.
    static constexpr QPoint saveButtonFill{942, 612};

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void deleteThenSwitchAndNewKeepEverySlot();
    void lightingStaysWithItsProfile();
    void unplugDuringSaveIsSentAgain();
    void fileDialogsLeaveNothingBehind_data();
    void fileDialogsLeaveNothingBehind();

private:
    static QString slotPath(const SimRun &run, int slot)
    {
        return run.copy.path(QStringLiteral("modules/setting/p%1.bin").arg(slot + 1));
    }
    static QString namesPath(const SimRun &run) { return run.copy.path("modules/setting/name.bin"); }
    // The stored list without the filler a one-entry list is stored with.
    static QString names(const SimRun &run)
    {
        return value(namesPath(run), "profile/profileName").remove(QStringLiteral(", listpadtoken"));
    }
    static void setNames(const SimRun &run, const QStringList &names)
    {
        QSettings file(namesPath(run), QSettings::IniFormat);
        file.setValue("profile/profileName", names);
    }
    // The name list and the files of the six slots the pages use.
    static QList<QByteArray> profileFiles(const SimRun &run)
    {
        QList<QByteArray> files{bytesOf(namesPath(run))};
        for (int slot = 0; slot < 6; ++slot)
            files << bytesOf(slotPath(run, slot));
        return files;
    }
    // Starts the program on a mouse of `family` and answers its window once
    // it works; empty (and the test failed) when it does not come.
    static QString start(SimRun &run, int family)
    {
        run.copy.setConfig("mouse/icType", QString::number(family));
        run.start(QStringLiteral("[mouse0]\nfamily=%1\nisGun=true\n").arg(family).toUtf8());
        if (QTest::currentTestFailed())
            return QString();
        const QString window = run.connectedWindow();
        if (window.isEmpty())
            QTest::qFail(run.log.constData(), __FILE__, __LINE__);
        QTest::qWait(300);
        return window;
    }
    // Waits until the view has been enabled `count` times in all.
    static bool waitEnabled(SimRun &run, int count) { return run.waitForLog("view enabled true", count, 20000); }
    // Waits until the program's output holds `first`, and `then` after it.
    static bool waitAfter(SimRun &run, const QByteArray &first, const QByteArray &then)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000) {
            run.waitForLog(first, 1, 100);
            const int at = run.log.indexOf(first);
            if (at >= 0 && run.log.indexOf(then, at) >= 0)
                return true;
        }
        return false;
    }
    static QImage look(const QString &window)
    {
        ProgramCopy::xdotool({"mousemove", "--window", window, QString::number(restingPlace.x()),
                              QString::number(restingPlace.y())});
        QTest::qWait(300);
        return grab(window);
    }
    static void switchTo(const QString &window, int row)
    {
        click(window, profileDropDown);
        click(window, dropDownRow(row));
    }

    // One program for all rows of the file dialogs: each row starts from
    // where the one before left the list.
    std::unique_ptr<SimRun> m_dialogRun;
    QString m_dialogWindow;
};

void tst_ProfileFaults::initTestCase()
{
    if (const char *why = SimRun::unavailable())
        QSKIP(why);
}

void tst_ProfileFaults::init()
{
    if (QLatin1String(QTest::currentTestFunction()) != QLatin1String("fileDialogsLeaveNothingBehind"))
        m_dialogRun.reset();
}

void tst_ProfileFaults::cleanup()
{
    // A failed row may leave a dialog or the page open: the next one starts afresh.
    if (QTest::currentTestFailed())
        m_dialogRun.reset();
}

void tst_ProfileFaults::cleanupTestCase()
{
    m_dialogRun.reset();
}

// Standard, profile_1 on slot 2 and profile_0 on slot 3 with two DPI stages
// of its own. Deleting profile_1 moves profile_0 up the list; picking it
// still opens slot 3 and sends its stages. New then takes the free slots
// 1, 2, 4 and 5 in turn and never touches slot 3 in use nor Standard's; at
// six entries it is refused with a message and changes no file.
void tst_ProfileFaults::deleteThenSwitchAndNewKeepEverySlot()
{
    SimRun run;
    setNames(run, {"Standard0", "profile_12", "profile_03"});
    const QList<int> ownStages{600, 1100, 1700, 2500, 3300, 4900, 6500, 9000};
    {
        QSettings own(slotPath(run, 3), QSettings::IniFormat);
        own.setValue("mouse/dpiValueArray", QStringList{"600", "1100", "1700", "2500", "3300", "4900", "6500", "9000"});
        own.setValue("mouse/currentDpiCount", "2");
    }
    const QString window = start(run, 553);
    if (window.isEmpty())
        return;
    const QList<QByteArray> before = profileFiles(run);

    // Delete profile_1: the first row of its context menu.
    click(window, configButton);
    click(window, profileRow(1), 3);
    click(window, menuRow(profileRow(1), 0));
    ProgramCopy::xdotool({"key", "Return"}); // the question before the delete
    QTest::qWait(400);
    click(window, pageClose);
    QTRY_COMPARE_WITH_TIMEOUT(names(run), QStringLiteral("Standard0, profile_03"), 3000);

    // profile_0, now the second row of the drop-down: slot 3 and its two stages.
    const int mark = run.traffic().size();
    switchTo(window, 1);
    QVERIFY2(run.waitForLog("profile switch 3", 1, 5000), run.log.constData());
    QVERIFY(waitEnabled(run, 2));
    const QStringList sent = commandsFrom(run.traffic(), mark);
    QVERIFY2(find(sent, "11 02 08") >= 0, qPrintable(sent.join('\n')));
    QCOMPARE(dpiBlockFrom(run.traffic(), mark).left(2), codesOf(ownStages.mid(0, 2)));
    QCOMPARE(value(slotPath(run, 3), "mouse/currentDpiCount"), QStringLiteral("2"));
    QCOMPARE(bytesOf(slotPath(run, 2)), before.at(3)); // the deleted entry's file, untouched
    QTRY_COMPARE_WITH_TIMEOUT(value(run.copy.path("modules/setting/apConfig.bin"), "mouse/profileNo"),
                              QStringLiteral("3"), 3000);

    // New four times: the free slots in order, each from the defaults.
    const QByteArray defaults = bytesOf(run.copy.path("modules/setting/pD.bin"));
    const QByteArray inUse = bytesOf(slotPath(run, 3));
    click(window, configButton);
    for (int n = 0; n < 4; ++n)
        click(window, newButton);
    QTRY_COMPARE_WITH_TIMEOUT(names(run),
                              QStringLiteral("Standard0, profile_03, profile_11, profile_22, profile_34, profile_45"),
                              3000);
    QCOMPARE(bytesOf(slotPath(run, 3)), inUse);
    QCOMPARE(bytesOf(slotPath(run, 0)), before.at(1));
    for (int slot : {1, 2, 4, 5})
        QCOMPARE(bytesOf(slotPath(run, slot)), defaults);

    // A seventh: refused, said on the page, no file changed.
    const QList<QByteArray> six = profileFiles(run);
    click(window, newButton);
    QVERIFY2(run.waitForLog("Profile page: Six profiles at most: delete one first.", 1, 3000), run.log.constData());
    QVERIFY(pixelsOf(look(window), profileNoticeArea, orange) > 30);
    QCOMPARE(profileFiles(run), six);
    run.log += run.sim.readAll();
    QVERIFY2(!run.log.contains("qrc:/"), run.log.constData());
}

// Gaming holds Spotlight (effect 10, speed 4, brightness 2). Standard saved
// as Neon, then Gaming picked: Gaming's file and the effect sent keep
// Spotlight. A factory reset of Gaming then resets its lighting too, and
// Standard keeps Neon.
void tst_ProfileFaults::lightingStaysWithItsProfile()
{
    SimRun run;
    setNames(run, {"Standard0", "Gaming1"});
    {
        QSettings gaming(slotPath(run, 1), QSettings::IniFormat);
        gaming.setValue("mouse/lightValue", QStringList{"10", "4", "2"});
    }
    const QString window = start(run, 553);
    if (window.isEmpty())
        return;

    click(window, effectList);
    click(window, effectRow(2)); // Neon
    click(window, saveButton);
    QTRY_COMPARE_WITH_TIMEOUT(value(slotPath(run, 0), "mouse/lightValue"), QStringLiteral("2, 0, 4"), 5000);
    QVERIFY(waitEnabled(run, 2));

    int mark = run.traffic().size();
    switchTo(window, 1);
    QVERIFY2(run.waitForLog("profile switch 1", 1, 5000), run.log.constData());
    QVERIFY(waitEnabled(run, 3));
    QStringList sent = commandsFrom(run.traffic(), mark);
    // Spotlight: mode 10, brightness 0x80, speed 20; Neon would be mode 4.
    QVERIFY2(find(sent, "0d 0a 80 14") >= 0 && find(sent, "0d 04") < 0, qPrintable(sent.join('\n')));
    QCOMPARE(value(slotPath(run, 1), "mouse/lightValue"), QStringLiteral("10, 4, 2"));
    QCOMPARE(value(slotPath(run, 0), "mouse/lightValue"), QStringLiteral("2, 0, 4"));

    mark = run.traffic().size();
    click(window, resetButton);
    click(window, resetOk);
    QVERIFY(waitEnabled(run, 4));
    const QString factory = value(run.copy.path("modules/setting/pD.bin"), "mouse/lightValue");
    QCOMPARE(factory, QStringLiteral("0, 2, 4"));
    QTRY_COMPARE_WITH_TIMEOUT(value(slotPath(run, 1), "mouse/lightValue"), factory, 3000);
    sent = commandsFrom(run.traffic(), mark);
    // Static at full brightness.
    QVERIFY2(find(sent, "0d 01 ff 00") >= 0 && find(sent, "0d 0a") < 0, qPrintable(sent.join('\n')));
    QCOMPARE(value(slotPath(run, 0), "mouse/lightValue"), QStringLiteral("2, 0, 4"));
    run.log += run.sim.readAll();
    QVERIFY2(!run.log.contains("qrc:/"), run.log.constData());
}

// A "560" mouse pulled out while Save sends Neon: profile block 1 is on the
// wire, the rest (blocks 2 to 4, the colours in block 0) never arrive. Save
// stays marked, the window says so; once the mouse is back the profile in
// use goes out whole, and only then Save is clear and the notice gone.
void tst_ProfileFaults::unplugDuringSaveIsSentAgain()
{
    SimRun run;
    const QString window = start(run, 560);
    if (window.isEmpty())
        return;
    click(window, effectList);
    click(window, effectRow(2)); // Neon
    int mark = run.traffic().size();
    click(window, saveButton);
    // Each block takes four output reports 120 ms apart, the next begins a
    // quarter second after: block 1 whole, then the cable goes.
    const QString firstBlock = QStringLiteral("cmd set_feature 00 0c 01 80");
    QTRY_COMPARE_WITH_TIMEOUT(SimRun::writtenAfter(run.traffic().mid(mark), firstBlock, 4).size(), 128, 5000);
    run.send("unplug\n");
    QVERIFY2(waitAfter(run, "The mouse did not take every change: profile 1", "view enabled true"),
             run.log.constData());
    QString traffic = run.traffic();
    const QByteArray neon = blockFrom(traffic, traffic.indexOf(firstBlock, mark));
    QVERIFY2(traffic.indexOf("cmd set_feature 00 0c 00 80", mark) < 0, "the save was not cut off");
    QCOMPARE(value(slotPath(run, 0), "mouse/lightValue"), QStringLiteral("2, 0, 4")); // stored all the same

    // The device check that follows finds no mouse and gives the screen back.
    QVERIFY2(waitAfter(run, "Device DisConnect", "view enabled true"), run.log.constData());
    QImage shot = look(window);
    // Save still red, dimmed with the bottom bar while the mouse is away.
    const QColor save = shot.pixelColor(saveButtonFill);
    QVERIFY2(save.red() > 3 * save.green() && save.red() > 3 * save.blue() && save.red() > 80, qPrintable(save.name()));
    QVERIFY(pixelsOf(shot, transferNoticeArea, orange) > 100);

    mark = run.traffic().size();
    run.send("plug\n");
    QVERIFY2(waitAfter(run, "Sending profile 1 again: a transfer had failed", "view enabled true"),
             run.log.constData());
    traffic = run.traffic();
    for (int block = 0; block <= 4; ++block) {
        const QString command = QStringLiteral("cmd set_feature 00 0c 0%1 80").arg(block);
        QVERIFY2(traffic.indexOf(command, mark) >= 0, qPrintable(command));
    }
    // The last block 1 sent: Neon (bytes 71 to 73: mode 4, 0xff, speed 10), as
    // the cut save began, and now the DPI stages beside it.
    const QByteArray resent = blockFrom(traffic, traffic.lastIndexOf(firstBlock));
    QCOMPARE(neon.mid(71, 3).toHex(' '), QByteArray("04 ff 0a"));
    QCOMPARE(resent.mid(71, 3).toHex(' '), QByteArray("04 ff 0a"));
    QCOMPARE(resent.mid(84, 8), codesOf({400, 800, 1600, 2400, 3200, 4800, 6400, 12000}));
    shot = look(window);
    QVERIFY2(near(shot.pixelColor(saveButtonFill), blue), qPrintable(shot.pixelColor(saveButtonFill).name()));
    QCOMPARE(pixelsOf(shot, transferNoticeArea, orange), 0);
    run.log += run.sim.readAll();
    QVERIFY2(!run.log.contains("qrc:/"), run.log.constData());
}

void tst_ProfileFaults::fileDialogsLeaveNothingBehind_data()
{
    QTest::addColumn<bool>("isImport");
    // The file given to the dialog: a FIFO, a link to /dev/zero, a profile
    // "Gaming.pf", none (the dialog cancelled), "backup.pf" on a full disk,
    // a new file; "-": no dialog may open.
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("entries");    // at least this many entries before
    QTest::addColumn<QString>("notice"); // the page's notice, %1 the file; empty: none
    QTest::addColumn<QString>("entry");  // the entry an import adds; empty: none

    const QString unreadable = QStringLiteral("The file does not exist or cannot be read.");
    QTest::newRow("import a FIFO") << true << "fifo.pf" << 1 << unreadable << "";
    QTest::newRow("import a link to /dev/zero") << true << "zero.pf" << 1 << unreadable << "";
    QTest::newRow("import cancelled") << true << "" << 1 << "" << "";
    QTest::newRow("import a profile: named after its file") << true << "Gaming.pf" << 1 << "" << "Gaming";
    QTest::newRow("import with six entries") << true << "-" << 6 << "Six profiles at most: delete one first." << "";
    QTest::newRow("export over a backup on a full disk")
        << false << "full/backup.pf" << 2 << "Not written: %1: No space left on device" << "";
    QTest::newRow("export the selected entry") << false << "new.pf" << 2 << "Exported to %1" << "";
}

void tst_ProfileFaults::fileDialogsLeaveNothingBehind()
{
    QFETCH(bool, isImport);
    QFETCH(QString, file);
    QFETCH(int, entries);
    QFETCH(QString, notice);
    QFETCH(QString, entry);

    if (!m_dialogRun) {
        m_dialogRun = std::make_unique<SimRun>();
        m_dialogWindow = start(*m_dialogRun, 553);
        if (m_dialogWindow.isEmpty())
            return;
    }
    SimRun &run = *m_dialogRun;
    const QString window = m_dialogWindow;
    const QString path = file.isEmpty() || file == "-" ? QString() : run.work.filePath(file);

    QStringList mounted;
    const auto unmount = qScopeGuard([&] {
        for (const QString &disk : std::as_const(mounted))
            ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH);
    });
    if (file == "fifo.pf") {
        QFile::remove(path);
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else if (file == "zero.pf") {
        QFile::remove(path);
        QVERIFY(QFile::link("/dev/zero", path));
    } else if (file == "Gaming.pf") {
        QFile profile(path);
        QVERIFY(profile.open(QIODevice::WriteOnly));
        // Standard's settings at another report rate.
        profile.write(bytesOf(slotPath(run, 0)).replace("reportRate=3", "reportRate=2"));
    } else if (file.startsWith("full/")) {
        if (::geteuid() != 0)
            QSKIP("mounting a tmpfs needs root");
        const QString disk = run.work.filePath("full");
        QDir().mkpath(disk);
        if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("cannot mount a tmpfs here");
        mounted << disk;
        QFile backup(path);
        QVERIFY(backup.open(QIODevice::WriteOnly));
        backup.write(bytesOf(slotPath(run, 0)));
        backup.close();
        // The disk full to its last byte.
        QFile filler(disk + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        while (filler.write(QByteArray(4096, 'f')) == 4096) {
        }
        filler.write("f");
    }

    click(window, configButton);
    while (names(run).split(", ").size() < entries)
        click(window, newButton);
    const QList<QByteArray> before = profileFiles(run);
    const QByteArray targetBefore = bytesOf(path);
    const int notices = run.log.count("Profile page:");
    const QStringList namesBefore = names(run).split(", ");

    if (isImport) {
        click(window, importButton);
        if (file == "-")
            QVERIFY2(!waitDialog("Open File", 1500), "a file dialog opened");
        else
            QVERIFY(answerDialog("Open File", path));
    } else {
        // The second entry's context menu, its second row.
        click(window, profileRow(1), 3);
        click(window, menuRow(profileRow(1), 1));
        QVERIFY(answerDialog("Save File", path, !targetBefore.isEmpty()));
    }

    if (!notice.isEmpty()) {
        const QByteArray line = "Profile page: " + notice.arg(path).toUtf8();
        QVERIFY2(run.waitForLog(line, run.log.count(line) + 1, 5000), run.log.right(2000).constData());
        QVERIFY(pixelsOf(look(window), profileNoticeArea, orange) > 30);
    } else {
        QTest::qWait(500);
        run.log += run.sim.readAll();
        QCOMPARE(run.log.count("Profile page:"), notices);
    }

    const QList<QByteArray> after = profileFiles(run);
    if (entry.isEmpty()) {
        QCOMPARE(after, before);
    } else {
        const QStringList now = names(run).split(", ");
        QCOMPARE(now.mid(0, namesBefore.size()), namesBefore);
        QCOMPARE(now.size(), namesBefore.size() + 1);
        QCOMPARE(now.last().chopped(1), entry);
        const int slot = now.last().right(1).toInt();
        QCOMPARE(bytesOf(slotPath(run, slot)), bytesOf(path));
        for (int n = 0; n < 6; ++n) {
            if (n != slot)
                QCOMPARE(after.at(n + 1), before.at(n + 1));
        }
    }
    if (!isImport) {
        if (file.startsWith("full/")) {
            QCOMPARE(bytesOf(path), targetBefore);
        } else {
            // The selected entry's slot (after the rows above: Gaming, unlike
            // Standard in use).
            const int slot = namesBefore.at(1).right(1).toInt();
            QCOMPARE(bytesOf(path), bytesOf(slotPath(run, slot)));
        }
    }
    click(window, pageClose);
    run.log += run.sim.readAll();
    QVERIFY2(!run.log.contains("qrc:/"), run.log.constData());
}

QTEST_GUILESS_MAIN(tst_ProfileFaults)
#include "tst_profilefaults.moc"
