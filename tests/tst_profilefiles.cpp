/*
 * Tests the whole-profile operations of profilefiles against a temporary data folder that holds
 * ten slot files and a defaults file pD.bin. Each test writes those files before it builds its
 * SettingsStores, so the stores start from known values. The checks compare two things after each
 * operation: the raw bytes of the slot file, through slotFile, and what the slot's store reports,
 * through rateOf. That way a file replaced on disk but not seen by its store is caught as a
 * failure.
 */
#include "store/guardedsettings.h"
#include "store/profilefiles.h"
#include "store/settingsstores.h"
#include "support/datafolder.h"

#include <QtTest>

#include <sys/mount.h>
#include <unistd.h>

using Problem = marlo::Failure;

namespace {

QByteArray shippedProfile()
{
    // The profile shipped in the source tree; as the first slot's file it is a real, complete
    // profile.
    QFile file(QStringLiteral(MARLO_SOURCE_DIR "/modules/setting/p1.bin"));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QByteArray profileWithRate(int rate)
{
    // For example, rate 2 gives "[mouse]\nreportRate=2\n". Any single-digit rate gives the same
    // length, which sameSizeReplacementIsRead relies on.
    return QStringLiteral("[mouse]\nreportRate=%1\n").arg(rate).toUtf8();
}

// Ten slot files p1 ... p10 each holding its own report rate (slot i: rate
// i), and defaults with rate 3.
void writeSlots(const DataFolder &folder)
{
    // Slot indexes count from zero while file names count from one, so p1.bin holds rate 0 and
    // p10.bin holds rate 9.
    for (int slot = 0; slot < 10; ++slot)
        folder.write(QStringLiteral("modules/setting/p%1.bin").arg(slot + 1), profileWithRate(slot));
    // The dpiCount line makes pD.bin differ in bytes from every slot file, so a reset can be told
    // apart from a copy.
    folder.write("modules/setting/pD.bin", "[mouse]\nreportRate=3\ndpiCount=8\n");
}

QByteArray slotFile(const DataFolder &folder, int slot)
{
    // Raw bytes, for byte-for-byte comparisons with what an operation should have written.
    return folder.read(QStringLiteral("modules/setting/p%1.bin").arg(slot + 1));
}

QString rateOf(SettingsStores &stores, int slot)
{
    // Reads through the slot's store rather than the file, so it shows what the program would see.
    return stores.profileStore(slot)->value("mouse/reportRate").toString();
}

}

// Whole-profile operations: reset, import, export and copy replace a slot's
// file whole or not at all, and the slot's store follows at once.
class tst_ProfileFiles : public QObject
{
    Q_OBJECT
private slots:
    void importCheck_data();
    void importCheck();
    void refusedImportChangesNothing_data();
    void refusedImportChangesNothing();
    void operationsReplaceTheRightSlot_data();
    void operationsReplaceTheRightSlot();
    void slotsOutsideTheRangeAreRefused_data();
    void slotsOutsideTheRangeAreRefused();
    void pendingChangesNeverReachTheNewFile();
    void exportCarriesPendingChanges();
    void sameSizeReplacementIsRead();
    void exportResetImportGivesTheSameBytes();
    void missingDefaultsKeepTheSlot();
    void failedWriteKeepsFileAndStore();
};

void tst_ProfileFiles::importCheck_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Problem>("expected");

    QTest::newRow("shipped profile") << shippedProfile() << Problem::None;
    QTest::newRow("one key of a profile") << profileWithRate(2) << Problem::None;
    QTest::newRow("empty file") << QByteArray() << Problem::NotAProfile;
    QTest::newRow("binary with NUL bytes") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                           << Problem::NotAProfile;
    QTest::newRow("another program's keys") << QByteArray("[General]\ngeometry=1\n[Recent]\nfile=a\n")
                                            << Problem::NotAProfile;
    // Holds a [mouse] section yet is still refused, so a [mouse] section alone does not make a
    // profile.
    QTest::newRow("application settings") << QByteArray("[common]\nname=x\n[mouse]\nicType=553\n[0]\nvid=1209\n")
                                          << Problem::NotAProfile;
    // Keys before the first section are refused even though a [mouse] section follows.
    QTest::newRow("keys outside any section") << QByteArray("reportRate=2\n[mouse]\ndpiCount=8\n")
                                              << Problem::NotAProfile;
    QTest::newRow("profile sections without [mouse]") << QByteArray("[mouseKeyMatrix]\n0=0, 0, 240, 0\n")
                                                      << Problem::NotAProfile;
    QTest::newRow("plain text") << QByteArray("Dear user,\nthis is a letter.\n") << Problem::NotAProfile;

    const QByteArray head = shippedProfile() + "\n[mouseMacroKey]\n16=";
    // The length is head.size() + (maxFileBytes - head.size() - 1) + 1 = maxFileBytes. The filler
    // is the value of key 16 under [mouseMacroKey], so the content stays a valid profile and only
    // its size is under test.
    QByteArray atCap = head + QByteArray(profilefiles::maxFileBytes - head.size() - 1, 'x') + "\n";
    QTest::newRow("exactly at the size cap") << atCap << Problem::None;
    QTest::newRow("one byte past the cap") << atCap + "x" << Problem::TooLarge;
}

void tst_ProfileFiles::importCheck()
{
    QFETCH(QByteArray, content);
    QFETCH(Problem, expected);
    QCOMPARE(profilefiles::checkProfileContent(content), expected);
}

void tst_ProfileFiles::refusedImportChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Problem>("expected");

    QTest::newRow("binary") << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0", 10) << Problem::NotAProfile;
    // Three MiB of '[' is expected to be refused as TooLarge rather than NotAProfile.
    QTest::newRow("huge") << QByteArray(3 * 1024 * 1024, '[') << Problem::TooLarge;
    QTest::newRow("keys of another program") << QByteArray("[Desktop Entry]\nExec=rm -rf ~\n")
                                             << Problem::NotAProfile;
}

void tst_ProfileFiles::refusedImportChangesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(Problem, expected);

    DataFolder folder;
    writeSlots(folder);
    folder.write("hostile.pf", content);
    SettingsStores stores;
    // Slot 4 is p5.bin; its bytes are kept to prove a refused import leaves them untouched.
    const QByteArray before = slotFile(folder, 4);

    // The warning is required: an import that refuses without logging it fails the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Not imported:"));
    QCOMPARE(profilefiles::importFile(stores, 4, folder.path() + "/hostile.pf"), expected);
    QCOMPARE(slotFile(folder, 4), before);
    QCOMPARE(rateOf(stores, 4), QStringLiteral("4"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Not imported:"));
    // A source file that does not exist gives Missing and again leaves the slot as it was.
    QCOMPARE(profilefiles::importFile(stores, 4, folder.path() + "/absent.pf"), Problem::Missing);
    QCOMPARE(slotFile(folder, 4), before);
}

void tst_ProfileFiles::operationsReplaceTheRightSlot_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("otherSlot");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("rate");

    // copyProfile takes the destination first and the source second: copying 7 onto 2 writes
    // p8.bin's content (rate 7) into p3.bin. A reset brings in the defaults' rate 3.
    QTest::newRow("reset 5 rewrites p6.bin from pD.bin") << "reset" << 5 << -1 << "p6.bin" << "3";
    QTest::newRow("copy 7 onto 2 gives p3.bin the content of p8.bin") << "copy" << 2 << 7 << "p3.bin" << "7";
    QTest::newRow("import into the last slot") << "import" << 9 << -1 << "p10.bin" << "2";
}

void tst_ProfileFiles::operationsReplaceTheRightSlot()
{
    QFETCH(QString, operation);
    QFETCH(int, slot);
    QFETCH(int, otherSlot);
    QFETCH(QString, file);
    QFETCH(QString, rate);

    DataFolder folder;
    writeSlots(folder);
    folder.write("in.pf", profileWithRate(2));
    SettingsStores stores;
    // Making the target slot current lets getData with false read that slot's store directly.
    QVERIFY(stores.setCurrentProfile(slot));

    Problem problem = Problem::Missing;
    if (operation == "reset")
        problem = profilefiles::resetProfile(stores, slot);
    else if (operation == "copy")
        problem = profilefiles::copyProfile(stores, slot, otherSlot);
    else
        problem = profilefiles::importFile(stores, slot, folder.path() + "/in.pf");
    QCOMPARE(problem, Problem::None);

    // The current slot's store reads the new values at once; the others keep theirs.
    QCOMPARE(stores.getData("mouse/reportRate", false).toString(), rate);
    for (int other = 0; other < 10; ++other) {
        if (other != slot)
            QCOMPARE(rateOf(stores, other), QString::number(other));
    }
    // Each operation must replace the file whole: with pD.bin for a reset, the source slot's file
    // for a copy, or the imported bytes for an import.
    const QByteArray expected = operation == "reset" ? folder.read("modules/setting/pD.bin")
        : operation == "copy"                        ? slotFile(folder, otherSlot)
                                                     : profileWithRate(2);
    QCOMPARE(folder.read("modules/setting/" + file), expected);
    // Later writes go to the new file, through the new store.
    stores.setData("mouse/dpiCount", 5);
    // The store's write is not flushed at once, so events are processed first. The new key showing
    // in the file proves the store now writes to the replaced file.
    QCoreApplication::processEvents();
    QVERIFY(folder.read("modules/setting/" + file).contains("dpiCount=5"));
}

void tst_ProfileFiles::slotsOutsideTheRangeAreRefused_data()
{
    QTest::addColumn<int>("slot");
    QTest::newRow("-1") << -1;
    QTest::newRow("10") << 10;
    QTest::newRow("far outside") << 30;
}

void tst_ProfileFiles::slotsOutsideTheRangeAreRefused()
{
    QFETCH(int, slot);
    DataFolder folder;
    writeSlots(folder);
    folder.write("in.pf", profileWithRate(2));
    SettingsStores stores;
    // Every operation given a bad slot must log this refusal.
    const QRegularExpression refused("refused: there is no profile slot");

    QTest::ignoreMessage(QtWarningMsg, refused);
    QCOMPARE(profilefiles::resetProfile(stores, slot), Problem::BadSlot);
    QTest::ignoreMessage(QtWarningMsg, refused);
    QCOMPARE(profilefiles::importFile(stores, slot, folder.path() + "/in.pf"), Problem::BadSlot);
    QTest::ignoreMessage(QtWarningMsg, refused);
    QCOMPARE(profilefiles::exportFile(stores, slot, folder.path() + "/out.pf"), Problem::BadSlot);
    QTest::ignoreMessage(QtWarningMsg, refused);
    // A copy is refused whether the bad slot is the destination or, in the next call, the source.
    QCOMPARE(profilefiles::copyProfile(stores, slot, 0), Problem::BadSlot);
    QTest::ignoreMessage(QtWarningMsg, refused);
    QCOMPARE(profilefiles::copyProfile(stores, 0, slot), Problem::BadSlot);

    // A refused export creates no output file, and all ten slots keep their original contents.
    QVERIFY(!QFile::exists(folder.path() + "/out.pf"));
    for (int other = 0; other < 10; ++other)
        QCOMPARE(slotFile(folder, other), profileWithRate(other));
}

void tst_ProfileFiles::pendingChangesNeverReachTheNewFile()
{
    DataFolder folder;
    writeSlots(folder);
    SettingsStores stores;
    // This change sits unflushed in slot 0's store when the reset replaces the file.
    stores.setData("mouse/colorValue", "pending"); // slot 0, not flushed yet
    QCOMPARE(profilefiles::resetProfile(stores, 0), Problem::None);
    // Objects scheduled for deletion are destroyed first, then the remaining events run, so a
    // pending write has every chance to land. The file must still equal pD.bin, and the store must
    // not hold the pending key.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCOMPARE(slotFile(folder, 0), folder.read("modules/setting/pD.bin"));
    QVERIFY(!stores.getData("mouse/colorValue", false).isValid());
}

void tst_ProfileFiles::exportCarriesPendingChanges()
{
    DataFolder folder;
    writeSlots(folder);
    SettingsStores stores;
    QVERIFY(stores.setCurrentProfile(2));
    // No events are processed before the export, so the change is still pending. It must still
    // appear in the exported file and carry over through the copy into slot 7.
    stores.setData("mouse/dpiCount", 6);
    QCOMPARE(profilefiles::exportFile(stores, 2, folder.path() + "/out.pf"), Problem::None);
    QVERIFY(folder.read("out.pf").contains("dpiCount=6"));
    QCOMPARE(profilefiles::copyProfile(stores, 7, 2), Problem::None);
    QCOMPARE(rateOf(stores, 7), QStringLiteral("2"));
    QCOMPARE(stores.profileStore(7)->value("mouse/dpiCount").toString(), QStringLiteral("6"));
}

void tst_ProfileFiles::sameSizeReplacementIsRead()
{
    // Same size, written within the same second: the settings cache of the
    // process must still see the new file.
    DataFolder folder;
    writeSlots(folder);
    folder.write("in.pf", profileWithRate(7));
    SettingsStores stores;
    // Slot 1 alternates three times between two same-length contents (rate 7 and rate 8). A read
    // that trusted an unchanged size and modification time would keep the old rate.
    for (int round = 0; round < 3; ++round) {
        QCOMPARE(profilefiles::importFile(stores, 1, folder.path() + "/in.pf"), Problem::None);
        QCOMPARE(rateOf(stores, 1), QStringLiteral("7"));
        QCOMPARE(profilefiles::copyProfile(stores, 1, 8), Problem::None);
        QCOMPARE(rateOf(stores, 1), QStringLiteral("8"));
    }
}

void tst_ProfileFiles::exportResetImportGivesTheSameBytes()
{
    DataFolder folder;
    writeSlots(folder);
    // Slot 3 (p4.bin) gets the shipped profile before the stores read it, so the round trip covers
    // a full profile.
    folder.write("modules/setting/p4.bin", shippedProfile());
    SettingsStores stores;
    const QByteArray original = slotFile(folder, 3);
    QCOMPARE(profilefiles::exportFile(stores, 3, folder.path() + "/saved.pf"), Problem::None);
    QCOMPARE(folder.read("saved.pf"), original);
    QCOMPARE(profilefiles::resetProfile(stores, 3), Problem::None);
    // The reset writes pD.bin, which differs from the shipped profile, so the following import
    // really has something to restore.
    QVERIFY(slotFile(folder, 3) != original);
    QCOMPARE(profilefiles::importFile(stores, 3, folder.path() + "/saved.pf"), Problem::None);
    QCOMPARE(slotFile(folder, 3), original);
    QCOMPARE(rateOf(stores, 3), QStringLiteral("3"));
    // The comma-separated value reads back as a string list.
    QCOMPARE(stores.profileStore(3)->value("mouseKeyMatrix/0").toStringList(),
             (QStringList{"0", "0", "240", "0"}));
}

void tst_ProfileFiles::missingDefaultsKeepTheSlot()
{
    DataFolder folder;
    writeSlots(folder);
    // The defaults file is removed after the slots are written but before the stores read them.
    QFile::remove(folder.path() + "/modules/setting/pD.bin");
    SettingsStores stores;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not reset: the defaults file"));
    // Without defaults the reset gives Missing, and both the slot file and its store keep rate 2.
    QCOMPARE(profilefiles::resetProfile(stores, 2), Problem::Missing);
    QCOMPARE(slotFile(folder, 2), profileWithRate(2));
    QCOMPARE(rateOf(stores, 2), QStringLiteral("2"));
}

void tst_ProfileFiles::failedWriteKeepsFileAndStore()
{
    // Mounting and remounting need root, so the test is skipped without it.
    if (::geteuid() != 0)
        QSKIP("mounting a read-only tmpfs needs root");
    DataFolder folder;
    const QByteArray settings = QFile::encodeName(folder.path() + "/modules/setting");
    // A small tmpfs over the settings folder, so it can later be made read-only without touching
    // the rest of the data folder.
    if (::mount("tmpfs", settings.constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("cannot mount a tmpfs here");
    // The detached unmount runs on every exit from the test, including a failed QCOMPARE.
    const auto unmount = qScopeGuard([&] { ::umount2(settings.constData(), MNT_DETACH); });
    // The slot files are written after the mount, so they live on the tmpfs.
    writeSlots(folder);
    folder.write("in.pf", profileWithRate(9));
    SettingsStores stores;
    // The store reads slot 0 while the folder is still writable, so it holds rate 0 before the
    // failures.
    QCOMPARE(rateOf(stores, 0), QStringLiteral("0"));
    // After the remount, reads still work but every write into the folder fails.
    QVERIFY(::mount(nullptr, settings.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not write"));
    QCOMPARE(profilefiles::importFile(stores, 0, folder.path() + "/in.pf"), Problem::WriteFailed);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not write"));
    QCOMPARE(profilefiles::resetProfile(stores, 0), Problem::WriteFailed);
    // Neither failed write changed the file or what the store reports.
    QCOMPARE(slotFile(folder, 0), profileWithRate(0));
    QCOMPARE(rateOf(stores, 0), QStringLiteral("0"));
}

QTEST_GUILESS_MAIN(tst_ProfileFiles)
#include "tst_profilefiles.moc"
