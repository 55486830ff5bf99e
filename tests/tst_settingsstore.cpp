/*
 * Tests SettingsStores against setting files laid out under modules/setting: p1.bin to p10.bin for
 * the ten profile slots, pD.bin for the defaults that recovery reads, and apConfig.bin with its
 * factory copy apConfigD.bin for global data. Each test builds a DataFolder, writes the files it
 * needs, and only then constructs SettingsStores, so the stores see exactly those bytes. Writes
 * are checked either after QCoreApplication::processEvents(), which lets the queued flush run, or
 * after an explicit flush(). Together the tests pin down that values read back as text, that lists
 * are capped per key, and how slots, recovery and reset pick their files.
 */
#include "store/guardedsettings.h"
#include "store/settingsstores.h"
#include "support/datafolder.h"
#include "support/numberedlist.h"

#include <QProcess>
#include <QtTest>

// Copies the setting files of one folder into a fresh one. Opening the stores
// there reads the bytes anew, as the next start of the program would (the
// settings cache of a process is keyed by the absolute path).
static void copySettings(const DataFolder &from, const DataFolder &to)
{
    // entryList(QDir::Files) lists only plain files, so every setting file the first stores wrote
    // is carried across, profile slots and apConfig.bin alike; a folder that does not exist yields
    // an empty list and nothing is copied.
    const QDir source(from.path() + QStringLiteral("/modules/setting"));
    for (const QString &name : source.entryList(QDir::Files))
        to.write(QStringLiteral("modules/setting/") + name, from.read(QStringLiteral("modules/setting/") + name));
}

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows for the test
// of the same name.
class tst_SettingsStore : public QObject
{
    Q_OBJECT
private slots:
    void readFromFile_data();
    void readFromFile();
    void listsAreBounded_data();
    void listsAreBounded();
    void readBackAfterRestart_data();
    void readBackAfterRestart();
    void writtenTypeHoldsForTheRun();
    void recoveryReadsDefaultsAndNeverWritesThem();
    void writesGoToTheCurrentSlot();
    void slotOutsideRangeIsRefused_data();
    void slotOutsideRangeIsRefused();
    void missingFilesBehaveAsEmptyStores();
    void resetApconfigRestoresFactoryFile();
};

// Each row puts profile into p1.bin and defaults into pD.bin, and isRecovery picks which one is
// read; list is what getDataList returns, which is empty whenever the stored value is not a list.
void tst_SettingsStore::readFromFile_data()
{
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<QByteArray>("defaults");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("isRecovery");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariantList>("list");

    // rate2 is shared by the rows where only the presence of a plain number matters.
    const QByteArray rate2 = "[mouse]\nreportRate=2\n";
    QTest::newRow("number reads as its text")
        << rate2 << QByteArray() << "mouse/reportRate" << false << QVariant(QStringLiteral("2"))
        << QVariantList();
    QTest::newRow("list reads as texts")
        << QByteArray("[mouse]\ndpiValueArray=400, 800, 1600\n") << QByteArray()
        << "mouse/dpiValueArray" << false
        << QVariant(QStringList{"400", "800", "1600"}) << QVariantList{"400", "800", "1600"};
    // One value under a numeric key name is a plain string, so getDataList gives an empty list
    // rather than a list of one.
    QTest::newRow("single text is no list")
        << QByteArray("[mouseMacroKey]\n3=jump\n") << QByteArray() << "mouseMacroKey/3" << false
        << QVariant(QStringLiteral("jump")) << QVariantList();
    QTest::newRow("absent key") << rate2 << QByteArray() << "mouse/dpiCount" << false << QVariant()
                                << QVariantList();
    // p1.bin holds 2 and pD.bin holds 3; reading with isRecovery true yields "3", so the profile
    // file plays no part.
    QTest::newRow("recovery reads the defaults")
        << rate2 << QByteArray("[mouse]\nreportRate=3\n") << "mouse/reportRate" << true
        << QVariant(QStringLiteral("3")) << QVariantList();
    // Text outside any section, a broken header, a bare "=", bytes that are not valid UTF-8 and a
    // line with no "=" are all passed over without losing reportRate under [mouse].
    QTest::newRow("garbage lines around a good key")
        << QByteArray("garbage\n[[[\n=\n\x01\x02\xff\n[mouse]\nreportRate=2\nnoequals\n")
        << QByteArray() << "mouse/reportRate" << false << QVariant(QStringLiteral("2"))
        << QVariantList();
    // 4096 bytes of 0xff contain no section or key, so both reads come back empty.
    QTest::newRow("binary file") << QByteArray(4096, '\xff') << QByteArray() << "mouse/reportRate"
                                 << false << QVariant() << QVariantList();
}

void tst_SettingsStore::readFromFile()
{
    QFETCH(QByteArray, profile);
    QFETCH(QByteArray, defaults);
    QFETCH(QString, key);
    QFETCH(bool, isRecovery);
    QFETCH(QVariant, value);
    QFETCH(QVariantList, list);

    DataFolder folder;
    folder.write("modules/setting/p1.bin", profile);
    folder.write("modules/setting/pD.bin", defaults);
    SettingsStores stores;
    QCOMPARE(stores.getData(key, isRecovery), value);
    QCOMPARE(stores.getDataList(key, isRecovery), list);
}

// The caps are 8 for dpiValueArray, 24 for dpiColorValue and colorValue, 3 for lightValue, 4 for
// each key matrix entry and 64 for any other key, including lists read from apConfig.bin; a list
// at or under its cap is kept whole, for example 8 of 8.
void tst_SettingsStore::listsAreBounded_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("kept");

    QTest::newRow("stage list of 9") << "p1.bin" << "mouse/dpiValueArray" << 9 << 8;
    QTest::newRow("stage list of 8 is whole") << "p1.bin" << "mouse/dpiValueArray" << 8 << 8;
    QTest::newRow("stage list of 100000") << "p1.bin" << "mouse/dpiValueArray" << 100000 << 8;
    QTest::newRow("stage colours of 25") << "p1.bin" << "mouse/dpiColorValue" << 25 << 24;
    QTest::newRow("lighting colours of 1000") << "p1.bin" << "mouse/colorValue" << 1000 << 24;
    QTest::newRow("lighting colours of 24 are whole") << "p1.bin" << "mouse/colorValue" << 24 << 24;
    QTest::newRow("lighting values of 4") << "p1.bin" << "mouse/lightValue" << 4 << 3;
    QTest::newRow("key matrix entry of 100") << "p1.bin" << "mouseKeyMatrix/15" << 100 << 4;
    QTest::newRow("firmware matrix entry of 5") << "p1.bin" << "mouseFwKeyMatrix/0" << 5 << 4;
    QTest::newRow("any other list of 65") << "p1.bin" << "XYSensitive/1" << 65 << 64;
    QTest::newRow("factory values are bounded too") << "pD.bin" << "mouse/colorValue" << 30 << 24;
    QTest::newRow("application list of 100000") << "apConfig.bin" << "mouse/keyCount" << 100000 << 64;
}

// A hand-edited or hostile file never hands a page a list longer than its key
// can hold; the cut is said once per read.
void tst_SettingsStore::listsAreBounded()
{
    QFETCH(QString, file);
    QFETCH(QString, key);
    QFETCH(int, stored);
    QFETCH(int, kept);

    // Any warning that ignoreMessage does not expect fails the row, so a cut list must warn
    // exactly once and a whole list must not warn at all.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    DataFolder folder;
    const QByteArray group = key.section('/', 0, 0).toLatin1();
    const QByteArray name = key.section('/', 1).toLatin1();
    folder.write("modules/setting/" + file, "[" + group + "]\n" + name + "=" + numberedValue("v", stored));
    SettingsStores stores;
    // The expected text names the key, the file, the stored count and the cap, for example "holds
    // 4 values; only the first 3 are read" for lightValue; the file name is escaped because the
    // "." in "p1.bin" would otherwise match any character.
    if (stored > kept)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^List %1 in .*/modules/setting/%2 holds %3 values; "
                                                               "only the first %4 are read$")
                                                    .arg(key, QRegularExpression::escape(file))
                                                    .arg(stored)
                                                    .arg(kept)));
    // apConfig.bin is reached through getGlobalData, pD.bin through a recovery read, and p1.bin
    // through a normal profile read.
    const QVariantList read = file == "apConfig.bin" ? stores.getGlobalData(key).toList()
                                                     : stores.getDataList(key, file == "pD.bin");
    // The head of the list survives the cut: the first kept values, in their stored order.
    QCOMPARE(read, numberedList("v", kept));
}

// Writing and then reading in a fresh process loses the written type: numbers and booleans come
// back as text, a string list of one collapses to a plain string while a general list of one stays
// a list, and an empty list reads as absent.
void tst_SettingsStore::readBackAfterRestart_data()
{
    QTest::addColumn<bool>("asList");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("readBack");
    QTest::addColumn<QVariantList>("readBackList");

    QTest::newRow("number comes back as text") << false << QVariant(2) << QVariant(QStringLiteral("2"))
                                               << QVariantList();
    QTest::newRow("boolean comes back as text")
        << false << QVariant(true) << QVariant(QStringLiteral("true")) << QVariantList();
    QTest::newRow("string list of two")
        << false << QVariant(QStringList{"a", "b"}) << QVariant(QStringList{"a", "b"})
        << QVariantList{"a", "b"};
    QTest::newRow("string list of one is a plain text")
        << false << QVariant(QStringList{"a"}) << QVariant(QStringLiteral("a")) << QVariantList();
    QTest::newRow("general list of one stays a list")
        << true << QVariant(QVariantList{5}) << QVariant(QVariantList{5}) << QVariantList{5};
    QTest::newRow("list of numbers comes back as texts")
        << true << QVariant(QVariantList{1, 2, 3}) << QVariant(QStringList{"1", "2", "3"})
        << QVariantList{"1", "2", "3"};
    QTest::newRow("empty list") << true << QVariant(QVariantList()) << QVariant() << QVariantList();
    QTest::newRow("text outside ASCII")
        << false << QVariant(QStringLiteral("宏 één")) << QVariant(QStringLiteral("宏 één"))
        << QVariantList();
}

void tst_SettingsStore::readBackAfterRestart()
{
    QFETCH(bool, asList);
    QFETCH(QVariant, written);
    QFETCH(QVariant, readBack);
    QFETCH(QVariantList, readBackList);

    DataFolder before;
    {
        SettingsStores stores;
        if (asList)
            stores.setDataList("group/key", written.toList());
        else
            stores.setData("group/key", written);
        QVERIFY(stores.currentProfileStore()->flush());
    }
    DataFolder after;
    copySettings(before, after);
    SettingsStores stores;
    // The values are read in the copied folder, so they come from the file bytes rather than from
    // what the first stores held.
    QCOMPARE(stores.getData("group/key", false), readBack);
    QCOMPARE(stores.getDataList("group/key", false), readBackList);
}

// Within one run, a written value keeps its C++ type: after setData(2) getData returns the int 2
// rather than the text "2", even after the flush has written "reportRate=2" to p1.bin.
void tst_SettingsStore::writtenTypeHoldsForTheRun()
{
    DataFolder folder;
    folder.write("modules/setting/p1.bin", "[mouse]\nreportRate=1\n");
    SettingsStores stores;
    // Before any write, the value is the text read from the file.
    QCOMPARE(stores.getData("mouse/reportRate", false), QVariant(QStringLiteral("1")));
    stores.setData("mouse/reportRate", 2);
    QCOMPARE(stores.getData("mouse/reportRate", false), QVariant(2));
    QCoreApplication::processEvents(); // the flush on the event loop keeps the type
    QCOMPARE(stores.getData("mouse/reportRate", false), QVariant(2));
    QVERIFY(folder.read("modules/setting/p1.bin").contains("reportRate=2"));
}

// setData only ever touches the profile store: recovery reads keep returning pD.bin's "3", and
// after the flush pD.bin is byte-for-byte unchanged.
void tst_SettingsStore::recoveryReadsDefaultsAndNeverWritesThem()
{
    DataFolder folder;
    const QByteArray defaults = "[mouse]\nreportRate=3\n";
    folder.write("modules/setting/pD.bin", defaults);
    folder.write("modules/setting/p1.bin", "[mouse]\nreportRate=0\n");
    SettingsStores stores;
    QCOMPARE(stores.getData("mouse/reportRate", true), QVariant(QStringLiteral("3")));
    stores.setData("mouse/reportRate", 1);
    QCOMPARE(stores.getData("mouse/reportRate", true), QVariant(QStringLiteral("3")));
    QCOMPARE(stores.getData("mouse/reportRate", false), QVariant(1));
    QCoreApplication::processEvents();
    QCOMPARE(folder.read("modules/setting/pD.bin"), defaults);
}

// Slots count from zero while the files count from one, so slot 3 writes to p4.bin and p1.bin is
// never created; global data goes to apConfig.bin whatever the slot.
void tst_SettingsStore::writesGoToTheCurrentSlot()
{
    DataFolder folder;
    SettingsStores stores;
    QVERIFY(stores.setCurrentProfile(3));
    stores.setData("mouse/reportRate", 2);
    stores.setGlobalData("mouse/profileNo", 3);
    QCoreApplication::processEvents();
    QVERIFY(folder.read("modules/setting/p4.bin").contains("reportRate=2"));
    QVERIFY(!QFile::exists(folder.path() + "/modules/setting/p1.bin"));
    QVERIFY(folder.read("modules/setting/apConfig.bin").contains("profileNo=3"));
}

void tst_SettingsStore::slotOutsideRangeIsRefused_data()
{
    // Slots 0 to 9 are accepted, so -1, 10 and 2^30 all fall outside the range.
    QTest::addColumn<int>("slot");
    QTest::newRow("negative") << -1;
    QTest::newRow("one past the last") << 10;
    QTest::newRow("huge") << (1 << 30);
}

void tst_SettingsStore::slotOutsideRangeIsRefused()
{
    QFETCH(int, slot);
    DataFolder folder;
    SettingsStores stores;
    // Moving to slot 9 first shows that a refused change keeps the current slot instead of falling
    // back to 0.
    QVERIFY(stores.setCurrentProfile(9));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not exist"));
    QVERIFY(!stores.setCurrentProfile(slot));
    QCOMPARE(stores.currentProfile(), 9);
    stores.setData("mouse/reportRate", 1); // still reaches a real slot
    QCOMPARE(stores.getData("mouse/reportRate", false), QVariant(1));
}

// With no setting files at all, global, recovery and profile reads return empty values, and the
// first global write creates apConfig.bin when it is flushed.
void tst_SettingsStore::missingFilesBehaveAsEmptyStores()
{
    DataFolder folder;
    SettingsStores stores;
    QCOMPARE(stores.getGlobalData("common/url"), QVariant());
    QCOMPARE(stores.getData("mouse/reportRate", true), QVariant());
    QCOMPARE(stores.getDataList("mouse/dpiValueArray", false), QVariantList());
    stores.setGlobalData("common/language", "English");
    QCoreApplication::processEvents();
    QVERIFY(folder.read("modules/setting/apConfig.bin").contains("language=English"));
}

// Resetting drops the unflushed global write and serves the factory value, read back as the text
// "0", then rewrites apConfig.bin to match the factory bytes exactly.
void tst_SettingsStore::resetApconfigRestoresFactoryFile()
{
    DataFolder folder;
    const QByteArray factory = "[mouse]\nprofileNo=0\nicType=553\n";
    folder.write("modules/setting/apConfigD.bin", factory);
    folder.write("modules/setting/apConfig.bin", "[mouse]\nprofileNo=4\nicType=560\n");
    // Only the owner may read the factory file, so the reset meets a file it can read but not
    // write.
    QFile::setPermissions(folder.path() + "/modules/setting/apConfigD.bin", QFile::ReadOwner);
    SettingsStores stores;
    stores.setGlobalData("mouse/profileNo", 5); // pending, never flushed
    stores.resetApconfig();
    QCOMPARE(stores.getGlobalData("mouse/profileNo"), QVariant(QStringLiteral("0")));
    // Pending deferred deletions are delivered first, and then the remaining posted events, so
    // everything queued by the reset has run before the file is compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCOMPARE(folder.read("modules/setting/apConfig.bin"), factory);
    // The copy stays writable although the factory file is read-only.
    stores.setGlobalData("mouse/profileNo", 2);
    // A successful flush shows that the restored file accepts writes.
    QVERIFY(stores.appStore()->flush());
    QVERIFY(folder.read("modules/setting/apConfig.bin").contains("profileNo=2"));
}

QTEST_GUILESS_MAIN(tst_SettingsStore)
#include "tst_settingsstore.moc"
