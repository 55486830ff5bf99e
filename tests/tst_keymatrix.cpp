/*
 * Tests the key matrix functions as data tables. keymatrix::translate is checked for 4-byte stored
 * entries against the device form for both families. blockFromValues is checked through entries 0
 * and 15 of the block it builds from a value list. buildGunMatrices gets a made-up firmware block
 * and a first matrix, and the test checks the gun button's entry in that matrix and in each
 * generated matrix, the optional profile mask, and entry 0. The helpers hexOf and entry convert
 * between entries and space-separated hex so that rows read as bytes.
 */
#include "view/keymatrix.h"

#include <QtTest>

// The key matrix conversions as tables: every assignment type in the
// device's form for both families, the consumer rule, the values the scene
// hands over, and the gun matrices.
class tst_KeyMatrix : public QObject
{
    Q_OBJECT
private slots:
    void translate_data();
    void translate();
    void blockFromValues_data();
    void blockFromValues();
    void gunMatrices_data();
    void gunMatrices();
};

using keymatrix::Family;

namespace {
QByteArray hexOf(const keymatrix::Entry &e)
{
    // Copies the entry's bytes and prints them as lower-case hex pairs with spaces, e.g. "01 00 f0
    // 00".
    return QByteArray(reinterpret_cast<const char *>(e.data()), int(e.size())).toHex(' ');
}
keymatrix::Entry entry(const QByteArray &hex)
{
    const QByteArray b = QByteArray::fromHex(hex);
    // fromHex skips the spaces. Every row supplies four bytes, which fill the entry in order.
    return {uchar(b[0]), uchar(b[1]), uchar(b[2]), uchar(b[3])};
}
} // namespace

void tst_KeyMatrix::translate_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("on553");
    QTest::addColumn<QByteArray>("on560");

    // Adds a row in which both families expect the same device bytes. Only the sniper row below
    // differs between the families.
    auto both = [](const char *name, const char *stored, const char *device) {
        QTest::newRow(name) << QByteArray(stored) << QByteArray(device) << QByteArray(device);
    };
    both("left key", "00 00 f0 00", "01 00 f0 00");
    both("right key", "00 00 f1 00", "01 00 f1 00");
    both("forward key", "00 00 f4 00", "01 00 f4 00");
    both("double fire", "00 f0 1e 02", "0a f0 1e 02");
    both("hidden mouse function", "00 f0 f0 f0", "0b 00 00 00");
    both("unassigned entry is a mouse entry", "00 00 00 00", "01 00 00 00");
    // The same type 01 becomes 0a here but 03 in the next row: there bytes 2–3 are 21 02, a value
    // that the Index/Search rows also turn into type 03.
    both("fire: key A, 10 ms, endless", "01 04 0a 00", "0a 04 0a 00");
    both("fire 33 ms twice meets the consumer rule", "01 04 21 02", "03 04 21 02");
    both("combination LCtrl+LShift+A", "02 03 04 00", "00 03 04 00");
    both("media: player", "03 00 83 01", "03 00 83 01");
    both("media: volume down", "03 00 ea 00", "03 00 ea 00");
    // Byte 2 goes up by one on the device: 03 becomes 04 here, and 00 becomes 01 in the next row.
    both("macro, mode 2, button 4", "04 02 03 00", "09 02 04 00");
    both("macro at button 1", "04 00 00 00", "09 00 01 00");
    both("DPI+", "05 00 01 00", "07 00 01 00");
    both("DPI loop", "05 00 03 00", "07 00 03 00");
    QTest::newRow("sniper") << QByteArray("05 00 04 00") << QByteArray("07 00 04 01") << QByteArray("0b 00 01 01");
    both("My PC", "06 00 94 01", "03 00 94 01");
    both("Index", "06 00 23 02", "03 00 23 02");
    both("Search", "06 00 21 02", "03 00 21 02");
    both("Max: LAlt Space X", "06 04 2c 1b", "00 04 2c 1b");
    both("Min", "06 04 2c 11", "00 04 2c 11");
    both("Desktop", "06 00 e3 07", "00 00 e3 07");
    both("shortcut Copy", "07 00 e0 06", "00 00 e0 06");
    both("shortcut Select All", "07 00 e0 04", "00 00 e0 04");
    both("One Gun", "08 00 01 00", "08 00 01 00");
    both("fixed entry 14", "ff 00 01 00", "04 00 01 00");
    both("fixed entry 15", "ff 00 02 00", "04 00 02 00");
    both("type outside the vocabulary stays", "42 01 02 03", "42 01 02 03");
    // Bytes 2–3 of 94 01 match the My PC row, so the unknown type 42 becomes 03 while byte 1 is
    // kept.
    both("... unless the consumer rule meets it", "42 01 94 01", "03 01 94 01");
}

void tst_KeyMatrix::translate()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, on553);
    QFETCH(QByteArray, on560);
    const keymatrix::Entry in = entry(stored);
    QCOMPARE(hexOf(keymatrix::translate(in, Family::F553)), on553);
    QCOMPARE(hexOf(keymatrix::translate(in, Family::F560)), on560);
}

void tst_KeyMatrix::blockFromValues_data()
{
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QByteArray>("firstEntry");
    QTest::addColumn<QByteArray>("lastEntry");

    QVariantList full;
    for (int i = 0; i < 64; ++i)
        full << i;
    // Entry n takes values 4n to 4n+3, so entry 15 holds 60–63 (3c–3f).
    QTest::newRow("64 numbers") << full << QByteArray("00 01 02 03") << QByteArray("3c 3d 3e 3f");
    QTest::newRow("texts as the profile file gives them")
        << QVariantList{"6", "0", "33", "2"} << QByteArray("06 00 21 02") << QByteArray("00 00 00 00");
    // Only the low byte is kept: 0x1FF gives ff, 256 gives 00, -1 gives ff, 0x134 gives 34.
    QTest::newRow("codes above 0xFF keep their low eight bits")
        << QVariantList{0x1FF, 256, -1, 0x134} << QByteArray("ff 00 ff 34") << QByteArray("00 00 00 00");
    QTest::newRow("non-numbers count 0")
        << QVariantList{"x", QVariant(), "", "12a"} << QByteArray("00 00 00 00") << QByteArray("00 00 00 00");
    QVariantList longer = full;
    longer << 99 << 99;
    // 66 values: the two extras would fall past the last entry, and entry 15 still shows 60–63.
    QTest::newRow("values past 64 are left out") << longer << QByteArray("00 01 02 03") << QByteArray("3c 3d 3e 3f");
}

void tst_KeyMatrix::blockFromValues()
{
    QFETCH(QVariantList, values);
    QFETCH(QByteArray, firstEntry);
    QFETCH(QByteArray, lastEntry);
    const keymatrix::Block block = keymatrix::blockFromValues(values);
    QCOMPARE(hexOf(keymatrix::entryAt(block, 0)), firstEntry);
    // With only four values, as in the text rows, entry 15 stays all zero.
    QCOMPARE(hexOf(keymatrix::entryAt(block, 15)), lastEntry);
}

void tst_KeyMatrix::gunMatrices_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("button");        // 0-based entry holding the gun function
    QTest::addColumn<QByteArray>("gunEntry");
    QTest::addColumn<QStringList>("entries");  // that entry in matrices 1 ... 4
    QTest::addColumn<int>("mask");          // 560: byte 2 of profile 0; -1 none

    // Firmware entry 7 is 0a f0 1e 02 (double fire) in the fixture below.
    QTest::newRow("553 two guns at button 8") << 553 << 7 << QByteArray("08 00 02 00")
        << QStringList{"08 00 01 01", "08 00 01 02", "08 00 01 00", "08 00 01 00"} << -1;
    QTest::newRow("553 three guns") << 553 << 7 << QByteArray("08 00 03 00")
        << QStringList{"08 00 01 01", "08 00 01 02", "08 00 01 03", "08 00 01 00"} << -1;
    QTest::newRow("553 gun count 5: bytes 1 and 2 forced, byte 3 as it was") << 553 << 7 << QByteArray("08 00 05 07")
        << QStringList{"08 00 01 07", "08 00 01 02", "08 00 01 02", "08 00 01 02"} << -1;
    QTest::newRow("560 two guns at button 8") << 560 << 7 << QByteArray("08 00 02 00")
        << QStringList{"08 00 01 00", "08 f0 03 02", "08 f0 00 02", "08 f0 00 02"} << 0x0F;
    QTest::newRow("560 one gun") << 560 << 7 << QByteArray("08 00 01 00")
        << QStringList{"08 00 01 00", "08 f0 00 02", "08 f0 00 02", "08 f0 00 02"} << 0x07;
    QTest::newRow("560 three guns at button 3") << 560 << 2 << QByteArray("08 00 03 00")
        << QStringList{"08 00 01 00", "08 00 03 00", "08 00 03 00", "08 00 00 00"} << 0x1F;
    QTest::newRow("560 gun count 0: no mask, firmware bytes stay") << 560 << 7 << QByteArray("08 00 00 00")
        << QStringList{"08 00 00 00", "08 f0 1e 02", "08 f0 1e 02", "08 f0 1e 02"} << -1;
}

void tst_KeyMatrix::gunMatrices()
{
    QFETCH(int, family);
    QFETCH(int, button);
    QFETCH(QByteArray, gunEntry);
    QFETCH(QStringList, entries);
    QFETCH(int, mask);

    // Entry n is 01 00 (f0 + n%5) 00; for example, entry 3 is 01 00 f3 00.
    keymatrix::Block firmware{};
    for (int n = 0; n < keymatrix::kEntries; ++n)
        keymatrix::setEntry(firmware, n, {0x01, 0, uchar(0xF0 + n % 5), 0});
    keymatrix::setEntry(firmware, 2, entry("01 00 f2 00"));
    // Overrides the pattern so that rows whose gun sits at button 8 can show firmware bytes f0 and
    // 02 reused in the generated matrices.
    keymatrix::setEntry(firmware, 7, entry("0a f0 1e 02"));
    // All other entries of matrix 1 stay zero.
    keymatrix::Block matrix1{};
    keymatrix::setEntry(matrix1, 0, entry("01 00 f0 00"));
    keymatrix::setEntry(matrix1, button, entry(gunEntry));

    const Family f = family == 560 ? Family::F560 : Family::F553;
    // The three values are the slot periods that appear in entry 0 of the generated matrices: 12
    // becomes 0c, 0x34 becomes 34 and 90 becomes 5a.
    keymatrix::GunMatrices guns = keymatrix::buildGunMatrices(matrix1, firmware, f, {12, 0x34, 90});

    // Matrix 1 is read after the build because buildGunMatrices changes it. For example, 08 00 05
    // 07 comes back as 08 00 01 07.
    QStringList got{QString::fromLatin1(hexOf(keymatrix::entryAt(matrix1, button)))};
    for (const keymatrix::Block &m : guns.matrices)
        got << QString::fromLatin1(hexOf(keymatrix::entryAt(m, button)));
    // A four-item list of expected entries means guns.matrices must hold exactly three blocks.
    QCOMPARE(got, entries);
    // -1 stands for no mask, matching the rows for family 553 and for a gun count of 0.
    QCOMPARE(guns.profileMask ? int(*guns.profileMask) : -1, mask);
    // Entry 0 of the gun matrices: slot and that slot's period; matrix 1 keeps its own.
    QCOMPARE(hexOf(keymatrix::entryAt(matrix1, 0)), QByteArray("01 00 f0 00"));
    QCOMPARE(hexOf(keymatrix::entryAt(guns.matrices[0], 0)), QByteArray("0b 00 0c 00"));
    QCOMPARE(hexOf(keymatrix::entryAt(guns.matrices[1], 0)), QByteArray("0b 01 34 00"));
    QCOMPARE(hexOf(keymatrix::entryAt(guns.matrices[2], 0)), QByteArray("0b 02 5a 00"));
    // Entries without a gun function are the firmware's.
    const int other = button == 7 ? 3 : 7;
    QCOMPARE(keymatrix::entryAt(guns.matrices[1], other), keymatrix::entryAt(firmware, other));
}

// No application object is created, because every call under test is a plain function on byte
// blocks.
QTEST_APPLESS_MAIN(tst_KeyMatrix)
#include "tst_keymatrix.moc"
