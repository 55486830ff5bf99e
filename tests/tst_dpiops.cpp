/*
 * Drives the view's DPI operation against the simulated mouse held by a ViewRig, then compares the
 * simulator's firmware state, the view's cached profile blocks and the commands sent. For the 553
 * family it checks the stage count and an 8-byte DPI block. For the 560 family it checks the
 * 128-byte profile blocks, which are read into the cache first so that unchanged bytes can be told
 * apart from written ones. The last test unplugs the mouse to show that only the cache changes.
 */
#include "support/viewrig.h"

#include <QtTest>

// The view's DPI operations through the real device link, the real hidapi
// and the simulated mouse of both firmware families.
class tst_DpiOps : public QObject
{
    Q_OBJECT
private slots:
    void stages553_data();
    void stages553();
    void stages560_data();
    void stages560();
    void withoutDeviceOnlyTheCacheChanges();

private:
    // Wraps raw bytes in a QByteArray so QCOMPARE can compare and print both sides.
    static QByteArray bytes(const uint8_t *data, int count)
    {
        return QByteArray(reinterpret_cast<const char *>(data), count);
    }
    // The profile numbers of the 0CH commands the device received, in order.
    static QList<int> profilesSent(const marlosim::FirmwareState &state)
    {
        QList<int> sent;
        // Each history entry holds one command's bytes: byte 0 is the command and, for 0CH, byte 1
        // is the profile number.
        for (const auto &cmd : state.commandHistory) {
            if (cmd[0] == 0x0C)
                sent << cmd[1];
        }
        return sent;
    }
};

// Shared DPI values for stages 1 to 8; tests copy it before changing an entry.
static const QVariantList kEight{400, 800, 1600, 2400, 3200, 4800, 6400, 12000};

void tst_DpiOps::stages553_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("sentCount");
    QTest::addColumn<QByteArray>("block");

    QTest::newRow("3 of 8 active") << 3 << "3360" << kEight << 3 << QByteArray::fromHex("03070f8080808080");
    // Under "3389" the value 16000 needs the ninth bit, and the 553 block keeps only its low byte
    // 0x40; 800 and 400 give 0x10 and 0x08, which is DPI / 50.
    QTest::newRow("3389 above 12799: the ninth bit is not sent")
        << 8 << "3389" << QVariantList{16000, 800, 400, 400, 400, 400, 400, 400} << 8
        << QByteArray::fromHex("4010080808080808");
    QTest::newRow("count 0 from the scene is sent as 1") << 0 << "3360" << kEight << 1
                                                          << QByteArray::fromHex("0380808080808080");
    QTest::newRow("count 12 is sent as 8") << 12 << "3360" << kEight << 8
                                            << QByteArray::fromHex("03070f171f2f3f77");
}

void tst_DpiOps::stages553()
{
    QFETCH(int, count);
    QFETCH(QString, sensor);
    QFETCH(QVariantList, values);
    QFETCH(int, sentCount);
    QFETCH(QByteArray, block);
    ViewRig rig(553);
    QVERIFY(rig.connected);
    // An ignored message that never arrives fails the test, so a clamped count must produce the
    // warning.
    if (count != sentCount)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("DPI stage count .* outside 1 to 8"));
    rig.view->mouseSetDpi(count, sensor, values);
    const marlosim::FirmwareState state = rig.bed.state();
    QCOMPARE(int(state.dpiStageCount), sentCount);
    QCOMPARE(bytes(state.dpiBlock.data(), 8), block);
    // The 553 family has no profile blocks: the cache stays as it was.
    QCOMPARE(bytes(rig.view->profileBlock(1).data() + 84, 8), QByteArray(8, '\0'));
}

void tst_DpiOps::stages560_data()
{
    QTest::addColumn<bool>("isGun");
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<QList<int>>("sent");
    QTest::addColumn<int>("highBits");

    // Bytes 82 and 83 hold 0x5A on the device; only the "3389" rule writes them.
    QTest::newRow("without recoil function: block 1 only") << false << "3360" << QList<int>{1} << 0x5A;
    QTest::newRow("with recoil function: blocks 1 to 4 in order") << true << "3360" << QList<int>{1, 2, 3, 4}
                                                                  << 0x5A;
    QTest::newRow("3389 writes the high-bit mask") << false << "3389" << QList<int>{1} << 0x80;
}

void tst_DpiOps::stages560()
{
    QFETCH(bool, isGun);
    QFETCH(QString, sensor);
    QFETCH(QList<int>, sent);
    QFETCH(int, highBits);
    ViewRig rig(560, isGun);
    QVERIFY(rig.connected);
    // Filling every device profile with 0x5A and then reading profiles 0 to 4 makes the cache
    // match the device, so any byte still 0x5A afterwards was not written.
    rig.bed.editState([](marlosim::FirmwareState &s) {
        for (auto &profile : s.profiles) {
            profile.fill(0x5A);
        }
    });
    for (int n = 0; n < 5; ++n)
        rig.view->mouseReadProfile(uint(n));

    QVariantList values = kEight;
    // Stage 8 at 16000 is the only value above 12799, so under "3389" bit 0x80 is set in bytes 82
    // and 83.
    values[7] = 16000;
    rig.view->mouseSetDpi(3, sensor, values);

    const marlosim::FirmwareState state = rig.bed.state();
    QCOMPARE(profilesSent(state), sent);
    for (int n = 1; n <= 4; ++n) {
        const uint8_t *cached = rig.view->profileBlock(n).data();
        // The cache holds the new fields for every profile, sent or not.
        QCOMPARE(int(cached[100]), 0x07);
        // Bytes 84 to 91 and 92 to 99 hold the same eight codes.
        QCOMPARE(bytes(cached + 84, 8), bytes(cached + 92, 8));
        QCOMPARE(int(cached[82]), highBits);
        QCOMPARE(int(cached[83]), highBits);
        QCOMPARE(int(cached[101]), 0x5A); // the rest as read from the device
        const bool onDevice = sent.contains(n);
        // Sent profiles match the cache byte for byte; the others still hold the filler.
        QCOMPARE(bytes(state.profiles[size_t(n)].data(), 128), onDevice ? bytes(cached, 128) : QByteArray(128, 0x5A));
    }
    // Stages beyond the active count keep their real codes on this family.
    QCOMPARE(int(rig.view->profileBlock(1)[84 + 3]), sensor == "3389" ? 2400 / 50 : 0x17);
    // Profile 0 is not part of a DPI write.
    QCOMPARE(bytes(state.profiles[0].data(), 128), QByteArray(128, 0x5A));
}

void tst_DpiOps::withoutDeviceOnlyTheCacheChanges()
{
    ViewRig rig(560, true);
    QVERIFY(rig.connected);
    rig.bed.unplug();
    rig.view->mouseSetDpi(2, "3360", kEight);
    // Two active stages give the mask 0x03 in profile 4's cached block, although nothing was sent.
    QCOMPARE(int(rig.view->profileBlock(4)[100]), 0x03);
    QCOMPARE(profilesSent(rig.bed.state()), QList<int>());
}

QTEST_MAIN(tst_DpiOps)
#include "tst_dpiops.moc"
