/*
 * Drives the view's key matrix calls on a simulated mouse of family 553 or 560 through ViewRig,
 * then reads back the firmware state that the rig's bed records. Each test notes the
 * command-history length before the call, so commandsSince shows only the commands that call
 * caused. The helpers build the 64-value matrix list from the factory assignment with one entry
 * replaced, and print command and matrix bytes as spaced hex so rows compare as text. Tests that
 * check firmware entries on the device call storeFirmwareMatrix first, so its 01 00 n 00 entries
 * are in the profile.
 */
#include "support/viewrig.h"

#include <QtTest>

// The view's key matrix operations against the simulated mouse: the commands
// the device receives, in their order, the matrices it then keeps, and what
// the profile file holds.
class tst_KeyMatrixOps : public QObject
{
    Q_OBJECT
private slots:
    void setKeyMatrix_data();
    void setKeyMatrix();
    void refusedCalls_data();
    void refusedCalls();
    void storeWithoutSending();
    void resetAndSwitch_data();
    void resetAndSwitch();
};

namespace {
// The factory assignment of the shipped profiles, stored form.
const char *const kFactory[16] = {"00 00 f0 00", "00 00 f1 00", "00 00 f2 00", "00 00 f4 00",
                                  "00 00 f3 00", "05 00 01 00", "05 00 02 00", "00 f0 1e 02",
                                  "00 00 00 00", "00 00 00 00", "00 00 00 00", "00 00 00 00",
                                  "00 00 00 00", "00 00 00 00", "ff 00 01 00", "ff 00 02 00"};

// Builds the flat 64-value list that mouseSetKeyMatrix takes: 16 entries of four bytes, each the
// factory entry except entry `button`, which is decoded from `hex`; matrixWith(2, "06 00 21 02")
// puts 6, 0, 33, 2 at values 8 to 11.
QVariantList matrixWith(int button, const QByteArray &hex)
{
    QVariantList values;
    for (int n = 0; n < 16; ++n)
        for (char b : QByteArray::fromHex(n == button ? hex : QByteArray(kFactory[n])))
            values << int(uchar(b));
    return values;
}

// Hex text of the first three bytes of each command the device accepted from index `from` on, one
// string per command, such as "12 01 40".
QStringList commandsSince(const marlosim::FirmwareState &state, size_t from)
{
    QStringList out;
    for (size_t i = from; i < state.commandHistory.size(); ++i)
        out << QByteArray(reinterpret_cast<const char *>(state.commandHistory[i].data()), 3).toHex(' ');
    return out;
}

// Entry n covers bytes 4n to 4n + 3, and n runs 0 to 15 in these tests, so only bytes 0 to 63 of
// the 128 are ever read.
QByteArray entryOf(const std::array<uint8_t, 128> &matrix, int n)
{
    return QByteArray(reinterpret_cast<const char *>(matrix.data()) + 4 * n, 4).toHex(' ');
}

// The firmware key matrix of the profile: entry n is 01 00 n 00.
void storeFirmwareMatrix(myQQuickView &view)
{
    // Each entry goes under its own key mouseFwKeyMatrix/n; setKeyMatrix and resetAndSwitch expect
    // these values in the gun matrices and in the reset matrices.
    for (int n = 0; n < 16; ++n)
        view.setDataList(QStringLiteral("mouseFwKeyMatrix/%1").arg(n), {1, 0, n, 0});
}
} // namespace

void tst_KeyMatrixOps::setKeyMatrix_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("button");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QStringList>("entryInMatrices");   // entry `button` of matrices 1 ... 4 afterwards

    // Empty strings leave matrices 2 to 4 unchecked for the single-block rows.
    const QStringList untouched{"", "", ""};
    // The stored form and the device form differ: stored 06 00 21 02 reaches matrix 1 as 03 00 21
    // 02, and 553 writes that one block with 12 01 40 where 560 uses 0d 01 80.
    QTest::newRow("553 Search: one block as matrix 1") << 553 << 2 << QByteArray("06 00 21 02")
        << QStringList{"12 01 40"} << (QStringList{"03 00 21 02"} + untouched);
    QTest::newRow("560 Search: one block as matrix 1") << 560 << 2 << QByteArray("06 00 21 02")
        << QStringList{"0d 01 80"} << (QStringList{"03 00 21 02"} + untouched);
    // The sniper entry converts differently per family: 07 00 04 01 on 553 but 0b 00 01 01 on 560.
    QTest::newRow("553 sniper") << 553 << 5 << QByteArray("05 00 04 00")
        << QStringList{"12 01 40"} << (QStringList{"07 00 04 01"} + untouched);
    QTest::newRow("560 sniper") << 560 << 5 << QByteArray("05 00 04 00")
        << QStringList{"0d 01 80"} << (QStringList{"0b 00 01 01"} + untouched);
    // Two guns write matrices 1 to 4, each holding 08 00 01 with a different last byte at the
    // button, and then 02 01 00 makes matrix 1 active.
    QTest::newRow("553 two guns at button 8: four matrices, then matrix 1 active")
        << 553 << 7 << QByteArray("08 00 02 00")
        << QStringList{"12 01 40", "12 02 40", "12 03 40", "12 04 40", "02 01 00"}
        << QStringList{"08 00 01 01", "08 00 01 02", "08 00 01 00", "08 00 01 00"};
    // The 560 sequence starts with 0c 00 80 for profile block 0 before the four matrices, and its
    // button entries differ from the 553 row.
    QTest::newRow("560 two guns at button 8: profile 0, four matrices, profile 1")
        << 560 << 7 << QByteArray("08 00 02 00")
        << QStringList{"0c 00 80", "0d 01 80", "0d 02 80", "0d 03 80", "0d 04 80", "02 01 00"}
        << QStringList{"08 00 01 00", "08 00 03 00", "08 00 00 00", "08 00 00 00"};
}

void tst_KeyMatrixOps::setKeyMatrix()
{
    QFETCH(int, family);
    QFETCH(int, button);
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, entryInMatrices);

    ViewRig rig(family);
    QVERIFY(rig.connected);
    storeFirmwareMatrix(*rig.view);
    // History length before the call, so the comparison below sees only what mouseSetKeyMatrix
    // sent.
    const size_t before = rig.bed.state().commandHistory.size();
    // Send is on, and the periods 12, 30 and 300 reappear in entry 0 of the gun matrices in the
    // two-gun rows.
    rig.view->mouseSetKeyMatrix(matrixWith(button, stored), true, {12, 30, 300});

    // Copied once after the call, so every check below reads the same snapshot.
    const marlosim::FirmwareState state = rig.bed.state();
    QCOMPARE(commandsSince(state, before), commands);
    for (int m = 0; m < 4; ++m) {
        // An empty expectation skips that matrix.
        if (!entryInMatrices[m].isEmpty())
            QCOMPARE(QString::fromLatin1(entryOf(state.keyMatrices[size_t(m)], button)), entryInMatrices[m]);
    }
    // The rest of matrix 1 is the factory assignment in the device's form.
    QCOMPARE(entryOf(state.keyMatrices[0], 0), QByteArray("01 00 f0 00"));
    // Factory entry 7 is stored as 00 f0 1e 02 and lands as 0a f0 1e 02, unless this row replaced
    // it.
    if (button != 7)
        QCOMPARE(entryOf(state.keyMatrices[0], 7), QByteArray("0a f0 1e 02"));
    // Factory entry 15 is stored as ff 00 02 00 and lands as 04 00 02 00.
    QCOMPARE(entryOf(state.keyMatrices[0], 15), QByteArray("04 00 02 00"));
    // Only the two-gun rows send more than one command, so this picks the rows that wrote gun
    // matrices.
    if (commands.size() > 1) {
        // Entry 0 of the gun matrices carries the slot and its period (300 keeps 8 bits).
        QCOMPARE(entryOf(state.keyMatrices[1], 0), QByteArray("0b 00 0c 00"));
        QCOMPARE(entryOf(state.keyMatrices[2], 0), QByteArray("0b 01 1e 00"));
        // 300 is 0x12c, so 0x2c is kept; 12 and 30 give the 0x0c and 0x1e above.
        QCOMPARE(entryOf(state.keyMatrices[3], 0), QByteArray("0b 02 2c 00"));
        // Entries the gun does not set come from storeFirmwareMatrix, so entry 3 is 01 00 03 00.
        QCOMPARE(entryOf(state.keyMatrices[1], 3), QByteArray("01 00 03 00"));   // firmware entry
        // On 560 the profile 0 block sent first must carry 0x0F in byte 2.
        if (family == 560)
            QCOMPARE(int(state.profiles[0][2]), 0x0F);
    }
    // The profile keeps the stored form.
    QCOMPARE(rig.view->mouseGetKeydefine(button, false),
             (QVariantList{int(uchar(QByteArray::fromHex(stored)[0])), int(uchar(QByteArray::fromHex(stored)[1])),
                           int(uchar(QByteArray::fromHex(stored)[2])), int(uchar(QByteArray::fromHex(stored)[3]))}));
}

// Rows the call must refuse: 63 or 0 matrix values instead of 64, or two gun periods instead of
// three.
void tst_KeyMatrixOps::refusedCalls_data()
{
    QTest::addColumn<int>("matrixValues");
    QTest::addColumn<int>("gunPeriods");
    QTest::newRow("63 matrix values") << 63 << 3;
    QTest::newRow("no matrix") << 0 << 3;
    QTest::newRow("two gun periods") << 64 << 2;
}

void tst_KeyMatrixOps::refusedCalls()
{
    QFETCH(int, matrixValues);
    QFETCH(int, gunPeriods);
    ViewRig rig(553);
    QVERIFY(rig.connected);
    // Entry 2 before the call; a refused call must leave it and the command history unchanged.
    const QVariantList before = rig.view->mouseGetKeydefine(2, false);
    const size_t commandsBefore = rig.bed.state().commandHistory.size();

    // QTest fails the row if this warning is not emitted, so the refusal must also be logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("mouseSetKeyMatrix refused"));
    // mid cuts the valid 64-value list and the three periods down to the row's counts.
    rig.view->mouseSetKeyMatrix(matrixWith(2, "06 00 21 02").mid(0, matrixValues), true,
                                QVariantList{10, 10, 10}.mid(0, gunPeriods));
    QCOMPARE(rig.bed.state().commandHistory.size(), commandsBefore);
    QCOMPARE(rig.view->mouseGetKeydefine(2, false), before);
}

// With send false the profile is updated but no command reaches the device.
void tst_KeyMatrixOps::storeWithoutSending()
{
    ViewRig rig(560);
    QVERIFY(rig.connected);
    const size_t before = rig.bed.state().commandHistory.size();
    rig.view->mouseSetKeyMatrix(matrixWith(3, "02 03 04 00"), false, {10, 10, 10});
    QCOMPARE(rig.bed.state().commandHistory.size(), before);
    // Each of the 16 buttons reads back four values, while index 16 is past the end and gives an
    // empty list.
    for (int n = 0; n < 16; ++n)
        QCOMPARE(rig.view->mouseGetKeydefine(n, false).size(), 4);
    QCOMPARE(rig.view->mouseGetKeydefine(3, false), (QVariantList{2, 3, 4, 0}));
    QVERIFY(rig.view->mouseGetKeydefine(16, false).isEmpty());
    // The store writes its file when the event loop next runs.
    QTRY_VERIFY(rig.folder.read("modules/setting/p1.bin").contains("3=2, 3, 4, 0"));
}

void tst_KeyMatrixOps::resetAndSwitch_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QStringList>("resetCommands");
    QTest::addColumn<QString>("switchCommand");
    // The same argument 1 sends 02 00 00 on 553 but 02 01 00 on 560; the reset then rewrites
    // matrices 2 to 4 with one command each.
    QTest::newRow("553") << 553 << QStringList{"12 02 40", "12 03 40", "12 04 40"} << "02 00 00";
    QTest::newRow("560") << 560 << QStringList{"0d 02 80", "0d 03 80", "0d 04 80"} << "02 01 00";
}

void tst_KeyMatrixOps::resetAndSwitch()
{
    QFETCH(int, family);
    QFETCH(QStringList, resetCommands);
    QFETCH(QString, switchCommand);
    ViewRig rig(family);
    QVERIFY(rig.connected);
    storeFirmwareMatrix(*rig.view);

    size_t before = rig.bed.state().commandHistory.size();
    rig.view->mouseSwitchKeyMatrix(1);
    QCOMPARE(commandsSince(rig.bed.state(), before), QStringList{switchCommand});

    before = rig.bed.state().commandHistory.size();
    rig.view->mouseResetKeyMatrix();
    const marlosim::FirmwareState state = rig.bed.state();
    QCOMPARE(commandsSince(state, before), resetCommands);
    // Each entry n of matrices 2 to 4 must equal the firmware entry 01 00 n 00; for n = 10 the
    // expression builds "0100" + "0a" + "00", printed as 01 00 0a 00.
    for (int m = 1; m < 4; ++m)
        for (int n = 0; n < 16; ++n)
            QCOMPARE(entryOf(state.keyMatrices[size_t(m)], n),
                     QByteArray::fromHex(QByteArray("0100") + QByteArray::number(n, 16).rightJustified(2, '0') + "00").toHex(' '));
    QCOMPARE(entryOf(state.keyMatrices[0], 0), QByteArray("00 00 00 00"));   // matrix 1 untouched
}

// QTEST_MAIN provides the application object and event loop that QTRY_VERIFY in
// storeWithoutSending relies on.
QTEST_MAIN(tst_KeyMatrixOps)
#include "tst_keymatrixops.moc"
