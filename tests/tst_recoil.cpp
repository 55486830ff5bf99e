/*
 * Tests how recoil values become device bytes for both families, and how gunData.bin weapon
 * records are read, saved and changed. Each test slot is fed rows by its _data partner, fetched
 * with QFETCH. The byte tests call recoilbytes directly on values parsed by valuesOf. The record
 * tests first write a gunData.bin through a DataFolder, then call gundata's load, keys, save and
 * modify, and check what is read back.
 */
#include "store/gundata.h"
#include "support/datafolder.h"
#include "view/recoilbytes.h"

#include <QtTest>

// The recoil bytes of both families and the weapon records of gunData.bin.
class tst_Recoil : public QObject
{
    Q_OBJECT
private slots:
    void command553_data();
    void command553();
    void patch560_data();
    void patch560();
    void refusedValuesAndSlots_data();
    void refusedValuesAndSlots();
    void records_data();
    void records();
    void saveBounds_data();
    void saveBounds();
    void modifyRenames();
    void missingFileIsNeverCreated();
};

using Bytes4 = std::array<uchar, 4>;

void tst_Recoil::command553_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QVariantList>("data");
    QTest::addColumn<int>("optionByte3");
    QTest::addColumn<QByteArray>("expected");

    // Y 10 with option byte 3 set comes out as f6, the two's complement byte of -10. The last byte
    // is the slot minus one: 00 for slot 1, 02 for slot 3.
    QTest::newRow("Y 10 negated when option byte 3 is set") << 1 << QVariantList{0, 0, 10} << 1
                                                          << QByteArray::fromHex("0000f600");
    QTest::newRow("Y 10 as it is with option byte 3 clear") << 1 << QVariantList{0, 0, 10} << 0
                                                           << QByteArray::fromHex("00000a00");
    // Texts are parsed like numbers: "30", "2" and "64" become 1e 02 40, and slot 3 adds the 02.
    QTest::newRow("slot 3, texts from the scene") << 3 << QVariantList{"30", "2", "64"} << 0
                                                 << QByteArray::fromHex("1e024002");
    QTest::newRow("Y 0 negated stays 0") << 2 << QVariantList{255, 64, 0} << 7 << QByteArray::fromHex("ff400001");
    // Only the low byte survives: 300 is 0x12c, so the first byte is 2c.
    QTest::newRow("low eight bits only") << 2 << QVariantList{300, 0, 1} << 0 << QByteArray::fromHex("2c000101");
}

void tst_Recoil::command553()
{
    QFETCH(int, slot);
    QFETCH(QVariantList, data);
    QFETCH(int, optionByte3);
    QFETCH(QByteArray, expected);
    const std::optional<recoilbytes::Values> values = recoilbytes::valuesOf(data);
    QVERIFY(values);
    const Bytes4 bytes = recoilbytes::command553(slot, *values, uchar(optionByte3));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes.data()), 4), expected);
}

void tst_Recoil::patch560_data()
{
    QTest::addColumn<int>("byte65");
    QTest::addColumn<int>("expected65");
    QTest::newRow("bit 0x04 set is cleared") << 0xff << 0xfb;
    QTest::newRow("bit 0x04 clear stays clear") << 0x13 << 0x13;
}

void tst_Recoil::patch560()
{
    QFETCH(int, byte65);
    QFETCH(int, expected65);
    // Each byte is filled with i * 7 truncated to a byte, so the loop at the end can tell whether
    // patch560 touched anything beyond bytes 65 and 78 to 81.
    std::array<uchar, 128> block;
    for (int i = 0; i < 128; ++i)
        block[i] = uchar(i * 7);
    block[65] = uchar(byte65);
    const std::array<uchar, 128> before = block;
    // Values 12, 3, 40 are written after an f0 marker, giving f0 0c 03 28 in bytes 78 to 81. Byte
    // 65 loses bit 0x04, so 0xff becomes 0xfb.
    recoilbytes::patch560(block.data(), recoilbytes::Values{12, 3, 40});
    QCOMPARE(int(block[78]), 0xf0);
    QCOMPARE(int(block[79]), 12);
    QCOMPARE(int(block[80]), 3);
    QCOMPARE(int(block[81]), 40);
    QCOMPARE(int(block[65]), expected65);
    for (int i = 0; i < 128; ++i) {
        if (i != 65 && (i < 78 || i > 81))
            QCOMPARE(block[i], before[i]);
    }
}

void tst_Recoil::refusedValuesAndSlots_data()
{
    QTest::addColumn<QVariantList>("data");
    QTest::newRow("two values") << QVariantList{1, 2};
    QTest::newRow("no values") << QVariantList();
    QTest::newRow("a text that is no number") << QVariantList{1, "ten", 3};
}

void tst_Recoil::refusedValuesAndSlots()
{
    QFETCH(QVariantList, data);
    // The expected warning is registered before the call; QTest fails the test if a registered
    // message is never emitted.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("nothing sent"));
    QVERIFY(!recoilbytes::valuesOf(data));
    for (int slot : {0, 4, -1}) {
        // One registration per refused slot, because each isSlot call warns once. Only 1 to 3 are
        // slots.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No gun slot"));
        QVERIFY(!recoilbytes::isSlot(slot));
    }
    QVERIFY(recoilbytes::isSlot(1) && recoilbytes::isSlot(3));
}

void tst_Recoil::records_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariantList>("record");
    QTest::addColumn<QStringList>("keys");

    // A record is split at commas with the blanks around items dropped. Lists longer than six are
    // cut to six items, and a single item yields an empty list.
    QTest::newRow("shipped record") << QByteArray("[gunData]\n0=M416, L-Click, 9, 0, 5, 0\n") << "0"
                                    << QVariantList{"M416", "L-Click", "9", "0", "5", "0"} << QStringList{"0"};
    QTest::newRow("short list") << QByteArray("[gunData]\n1=AKM, L-Click\n") << "1"
                                << QVariantList{"AKM", "L-Click"} << QStringList{"1"};
    QTest::newRow("extra items are cut") << QByteArray("[gunData]\n2=a, b, 1, 2, 3, 4, 5, 6\n") << "2"
                                         << QVariantList{"a", "b", "1", "2", "3", "4"} << QStringList{"2"};
    QTest::newRow("a single text is no record") << QByteArray("[gunData]\n3=oops\n") << "3" << QVariantList()
                                                << QStringList{"3"};
    // keys() lists only the [gunData] section; x under [other] is left out.
    QTest::newRow("extra keys are listed") << QByteArray("[gunData]\n0=a, b\nzz=c, d\n[other]\nx=1\n") << "zz"
                                           << QVariantList{"c", "d"} << QStringList{"0", "zz"};
    QTest::newRow("absent key") << QByteArray("[gunData]\n0=a, b\n") << "5" << QVariantList() << QStringList{"0"};
}

void tst_Recoil::records()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(QVariantList, record);
    QFETCH(QStringList, keys);
    DataFolder folder;
    folder.write("modules/gun/gunData.bin", file);
    QCOMPARE(gundata::load(key), record);
    QCOMPARE(gundata::keys(), keys);
}

void tst_Recoil::saveBounds_data()
{
    QTest::addColumn<QVariant>("index");
    QTest::addColumn<bool>("saved");
    // The index may be a number or a numeric text, from 0 to 5. Outside that range, or a path-like
    // text, save returns false, warns and leaves the file's keys unchanged.
    QTest::newRow("weapon 0") << QVariant(0) << true;
    QTest::newRow("weapon 5 as text") << QVariant("5") << true;
    QTest::newRow("weapon 6") << QVariant(6) << false;
    QTest::newRow("weapon -1") << QVariant(-1) << false;
    QTest::newRow("a name") << QVariant("../p1") << false;
}

void tst_Recoil::saveBounds()
{
    QFETCH(QVariant, index);
    QFETCH(bool, saved);
    DataFolder folder;
    folder.write("modules/gun/gunData.bin", "[gunData]\n0=M416, L-Click, 9, 0, 5, 0\n");
    if (!saved)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No weapon"));
    const QVariantList record{"AKM", "L-Click", "12", "0", "33", "0"};
    QCOMPARE(gundata::save(index, record), saved);
    QCoreApplication::processEvents();
    if (saved)
        QCOMPARE(gundata::load(index), record);
    else
        QCOMPARE(gundata::keys(), QStringList{"0"});
}

void tst_Recoil::modifyRenames()
{
    DataFolder folder;
    folder.write("modules/gun/gunData.bin", "[gunData]\nold=old, L-Click, 9, 0, 5, 0\n");
    // Seven items: the new name, five values and the old key last. The record moves from key old
    // to key new and keeps only the five values.
    QVERIFY(gundata::modify(1, {"new", "L-Click", "9", "0", "5", "0", "old"}));
    QCOMPARE(gundata::load("new"), (QVariantList{"L-Click", "9", "0", "5", "0"}));
    QCOMPARE(gundata::keys(), QStringList{"new"});
    // Mode 0 removes the named key. Mode 2 is refused without a warning.
    QVERIFY(gundata::modify(0, {"new"}));
    QCOMPARE(gundata::keys(), QStringList());
    QVERIFY(!gundata::modify(2, {"x"}));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("needs 7 items"));
    QVERIFY(!gundata::modify(1, {"short"}));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("plain, non-empty name"));
    QVERIFY(!gundata::modify(0, {"a/b"}));
}

void tst_Recoil::missingFileIsNeverCreated()
{
    DataFolder folder;
    // Without gunData.bin every write fails, reads come back empty, and the file stays absent.
    QVERIFY(!gundata::save(0, {"a", "b", "1", "2", "3", "4"}));
    QVERIFY(!gundata::modify(1, {"a", "b", "1", "2", "3", "4", "c"}));
    QCOMPARE(gundata::load(0), QVariantList());
    QCOMPARE(gundata::keys(), QStringList());
    QVERIFY(!QFile::exists(folder.path() + "/modules/gun/gunData.bin"));
}

QTEST_GUILESS_MAIN(tst_Recoil)
#include "tst_recoil.moc"
