/*
 * Calls the view's gun functions against a ViewRig's simulated mouse and reads the firmware state
 * back. It checks the recoil slot on the 553 family, the profile block on the 560 family, and the
 * command count when the mouse has no recoil function. It also checks that sensitivity and weapon
 * settings are kept per profile. The last test checks that a script array handed in by the scene
 * is stored and read back as a list.
 */
#include "support/viewrig.h"

#include "store/guardedsettings.h"

#include <QJSEngine>
#include <QtTest>

// mouseSendGundata against the simulated mouse: what reaches the device of
// each family, and that nothing does without the recoil function.
class tst_GunSend : public QObject
{
    Q_OBJECT
private slots:
    void send553_data();
    void send553();
    void send560_data();
    void send560();
    void nothingWithoutRecoilFunction_data();
    void nothingWithoutRecoilFunction();
    void perProfileKeys();
    void scriptArraysAreStoredAsLists();
};

void tst_GunSend::send553_data()
{
    QTest::addColumn<int>("optionByte3");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QByteArray>("kept");   // times, X, Y of the slot on the device
    // Y 10 arrives as 0xf6, its negation in one byte, when the option bit is set, and as 0x0a when
    // it is clear.
    QTest::newRow("option byte 3 set: Y negated") << 1 << 1 << QByteArray::fromHex("0000f6");
    QTest::newRow("option byte 3 clear") << 0 << 3 << QByteArray::fromHex("00000a");
}

void tst_GunSend::send553()
{
    QFETCH(int, optionByte3);
    QFETCH(int, slot);
    QFETCH(QByteArray, kept);
    ViewRig rig(553);
    QVERIFY(rig.connected);
    // keyboardOptions[2] is the third option byte.
    rig.bed.editState([&](marlosim::FirmwareState &s) { s.keyboardOptions[2] = uchar(optionByte3); });
    rig.view->mouseSendGundata(slot, {0, 0, 10});
    const marlosim::FirmwareState state = rig.bed.state();
    // Slots count from 1, while recoil is indexed from 0.
    const auto &recoil = state.recoil[slot - 1];
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(recoil.data()), 3), kept);
    // Read the options first, then the recoil command.
    const auto &last = state.commandHistory.back();
    QCOMPARE(int(last[0]), 0x04);
    // The options read, 0x83, comes just before the recoil command 0x04 that ends the history.
    QCOMPARE(int(state.commandHistory[state.commandHistory.size() - 2][0]), 0x83);
}

void tst_GunSend::send560_data()
{
    QTest::addColumn<int>("byte65");
    QTest::newRow("bit 0x04 set before") << 0xff;
    QTest::newRow("bit 0x04 clear before") << 0x00;
}

void tst_GunSend::send560()
{
    QFETCH(int, byte65);
    ViewRig rig(560);
    QVERIFY(rig.connected);
    // Bytes 65 and 10 are changed only in the view's cache, so their values on the device show
    // that the cached block was sent.
    rig.view->profileBlock(3)[65] = uchar(byte65);
    rig.view->profileBlock(3)[10] = 0x5a;
    // Values may arrive as strings: "7", "1" and "20" appear as 07, 01 and 0x14 after the leading
    // f0.
    rig.view->mouseSendGundata(2, {"7", "1", "20"});
    const marlosim::FirmwareState state = rig.bed.state();
    const auto &block = state.profiles[3];
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(block.data()) + 78, 4), QByteArray::fromHex("f0070114"));
    QCOMPARE(int(block[65]) & 0x04, 0);
    // Only bit 0x04 of byte 65 is cleared; every other bit keeps its cached value.
    QCOMPARE(int(block[65]), byte65 & ~0x04);
    QCOMPARE(int(block[10]), 0x5a);
    // No other on-device profile was written.
    for (int other : {0, 1, 2, 4})
        QCOMPARE(int(state.profiles[other][78]), 0);
}

void tst_GunSend::nothingWithoutRecoilFunction_data()
{
    QTest::addColumn<int>("family");
    QTest::newRow("553") << 553;
    QTest::newRow("560") << 560;
}

void tst_GunSend::nothingWithoutRecoilFunction()
{
    QFETCH(int, family);
    // The second argument turns the recoil function off.
    ViewRig rig(family, false);
    QVERIFY(rig.connected);
    const size_t before = rig.bed.state().commandHistory.size();
    rig.view->mouseSendGundata(1, {0, 0, 10});
    QCOMPARE(rig.bed.state().commandHistory.size(), before);
}

void tst_GunSend::perProfileKeys()
{
    ViewRig rig(553);
    // The defaults for profile 0 are sensitivity 4 and an empty weapon.
    QCOMPARE(rig.view->getXYSensitive(0), QVariant(4));
    QCOMPARE(rig.view->getselectGun(1), QVariant(QString()));
    rig.view->setCurrentProfile(3);
    rig.view->setXYSensitive(0, 7);
    rig.view->setSelectGun(1, 5);
    QCOMPARE(rig.view->getXYSensitive(0), QVariant(7));
    QCOMPARE(rig.view->getselectGun(1), QVariant(5));
    rig.view->setCurrentProfile(0);
    // Profile 0 still shows its old value, so the set calls above wrote only profile 3's keys.
    QCOMPARE(rig.view->getXYSensitive(0), QVariant(4));
    // Slots and values out of range are refused; nothing is sent.
    const size_t before = rig.bed.state().commandHistory.size();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No gun slot 4"));
    rig.view->mouseSendGundata(4, {0, 0, 10});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("nothing sent"));
    // A value list of one entry is refused, just like a bad slot.
    rig.view->mouseSendGundata(1, {0});
    QCOMPARE(rig.bed.state().commandHistory.size(), before);
}

void tst_GunSend::scriptArraysAreStoredAsLists()
{
    // The scene hands the slot weapons over as a script array.
    ViewRig rig(553);
    QJSEngine engine;
    // The array holds 2, 1, 0, the same form the scene passes.
    QJSValue weapons = engine.newArray(3);
    for (int i = 0; i < 3; ++i)
        weapons.setProperty(quint32(i), 2 - i);
    rig.view->setGlobalData("mouse/selectGun", QVariant::fromValue(weapons));
    rig.view->setData("selectGun/0", QVariant::fromValue(weapons));
    QVERIFY(rig.view->stores().appStore()->flush());
    // The ini line shows a list of three numbers, and reading it back yields plain ints rather
    // than a script value.
    QVERIFY(rig.folder.read("modules/setting/apConfig.bin").contains("selectGun=2, 1, 0"));
    QCOMPARE(rig.view->getDataList("selectGun/0", false), (QVariantList{2, 1, 0}));
}

QTEST_MAIN(tst_GunSend)
#include "tst_gunsend.moc"
