/*
 * Tests the view object and the HID listener against a simulated mouse of family 553 or 560, with
 * one ViewRig per test. Each test sets the firmware state through rig.bed and calls rig.view or
 * rig.hid. It then checks the firmware state, its command history or its traffic lines to see what
 * reached the device. The listener tests record Hid_Thread's dpiSwitched and deviceRemoved signals
 * with QSignalSpy.
 */
#include "device/dpinotice.h"
#include "device/hid_thread.h"
#include "support/viewrig.h"

#include <QJSEngine>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QtTest>

// The view object's device operations and its calls from the scene, through
// the real device link, the real hidapi and the simulated mouse.
class tst_ViewBridge : public QObject
{
    Q_OBJECT
private slots:
    void profileBlocksTravelWhole();
    void profileNumberOutsideTheCacheIsRefused_data();
    void profileNumberOutsideTheCacheIsRefused();
    void readsWithoutDeviceGiveZero();
    void sessionStartsOnTheFirstProfile_data();
    void sessionStartsOnTheFirstProfile();
    void currentDpiStage_data();
    void currentDpiStage();
    void keyboardOptions_data();
    void keyboardOptions();
    void sceneCalls_data();
    void sceneCalls();
    void otherGroupInstallsTheDpiNotices();
    void listenerReportsSwitchesAndRemoval();
    void listenerStopsWhenAsked();
    void listenerKeepsTheEventInterfaceOpen();
    void burstOfSwitchesIsMerged();

private:
    using Rig = ViewRig;
};

// Profile 1 gets all 128 bytes set to i*3 cut to a byte, so i=100 stores 300 & 0xFF = 44. Every
// byte must come back through the view's cache. Then two bytes of block 2, one of them the last
// index 127, are changed in the cache and written back.
void tst_ViewBridge::profileBlocksTravelWhole()
{
    Rig rig(560);
    QVERIFY(rig.connected);
    rig.bed.editState([](marlosim::FirmwareState &s) {
        for (int i = 0; i < 128; ++i)
            s.profiles[1][size_t(i)] = uint8_t(i * 3);
    });
    rig.view->mouseReadProfile(1);
    for (int i = 0; i < 128; ++i)
        QCOMPARE(int(rig.view->profileBlock(1)[size_t(i)]), (i * 3) & 0xFF);
    QCOMPARE(int(rig.view->profileBlock(0)[5]), 0); // other blocks untouched

    rig.view->profileBlock(2)[84] = 0x2A;
    rig.view->profileBlock(2)[127] = 0x55;
    rig.view->mouseSetProfile(2);
    const marlosim::FirmwareState after = rig.bed.state();
    QCOMPARE(int(after.profiles[2][84]), 0x2A);
    QCOMPARE(int(after.profiles[2][127]), 0x55);
}

// 5 is one past the last cached profile. uint(-1) is what a negative scene number turns into,
// 4294967295. 257 has a low byte of 1, so a range check done after cutting to eight bits would
// reach profile 1.
void tst_ViewBridge::profileNumberOutsideTheCacheIsRefused_data()
{
    QTest::addColumn<uint>("profileNo");
    QTest::newRow("one past the last") << 5u;
    QTest::newRow("a negative number from the scene") << uint(-1);
    QTest::newRow("low eight bits would name profile 1") << 257u;
}

void tst_ViewBridge::profileNumberOutsideTheCacheIsRefused()
{
    QFETCH(uint, profileNo);
    Rig rig(560);
    QVERIFY(rig.connected);
    const size_t before = rig.bed.state().commandHistory.size();
    // Each call must log the warning once. QtTest fails the test if an expected message does not
    // come, so the read and the write each need their own ignoreMessage.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No on-device profile"));
    rig.view->mouseReadProfile(profileNo);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No on-device profile"));
    rig.view->mouseSetProfile(profileNo);
    // Comparing the history length covers both calls: a single command from either one fails the
    // test.
    QCOMPARE(rig.bed.state().commandHistory.size(), before); // nothing reached the device
}

void tst_ViewBridge::readsWithoutDeviceGiveZero()
{
    Rig rig(560);
    QVERIFY(rig.connected);
    rig.bed.editState([](marlosim::FirmwareState &s) { s.currentProfile = 3; });
    QCOMPARE(rig.view->mouseReadCurrentProfile(), QVariant(3));
    rig.bed.unplug();
    // After unplug the view returns zero, not the profile 3 it read before.
    QCOMPARE(rig.view->mouseReadCurrentProfile(), QVariant(0));
    QCOMPARE(rig.view->mouseGetCurrentDPI(), QVariant(0));
    QCOMPARE(rig.view->GetKeyboardoption(), (QVariantList{0, 0, 0, 0}));
}

// Each row gives the expected command prefixes in order. A 560 on profile 3 is asked with 82H and
// then set with 02 01. A 560 already on profile 1 is only asked. A 553 gets nothing.
void tst_ViewBridge::sessionStartsOnTheFirstProfile_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("onDevice");
    QTest::addColumn<QList<QByteArray>>("sent");
    QTest::newRow("560 on profile 3 is put on 1") << 560 << 3 << QList<QByteArray>{"\x82", QByteArray("\x02\x01", 2)};
    QTest::newRow("560 on profile 1 is only asked") << 560 << 1 << QList<QByteArray>{"\x82"};
    QTest::newRow("553 has no on-device profiles") << 553 << 3 << QList<QByteArray>{};
}

void tst_ViewBridge::sessionStartsOnTheFirstProfile()
{
    QFETCH(int, family);
    QFETCH(int, onDevice);
    QFETCH(QList<QByteArray>, sent);
    Rig rig(family);
    QVERIFY(rig.connected);
    rig.bed.editState([&](marlosim::FirmwareState &s) { s.currentProfile = uint8_t(onDevice); });
    const size_t before = rig.bed.state().commandHistory.size();
    rig.view->mouseStartOnFirstProfile();
    const marlosim::FirmwareState after = rig.bed.state();
    // The count of new commands must match the row exactly, so an extra query or set fails the
    // test.
    QCOMPARE(after.commandHistory.size() - before, size_t(sent.size()));
    for (qsizetype i = 0; i < sent.size(); ++i) {
        const std::array<uint8_t, 8> &command = after.commandHistory[before + size_t(i)];
        // Only as many leading bytes as the row gives are compared. The rest of each 8-byte
        // command is not checked.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(command.data()), sent[i].size()), sent[i]);
    }
    // A 553 sends nothing, so its firmware profile is not checked.
    if (family == 560)
        QCOMPARE(int(after.currentProfile), 1);
}

void tst_ViewBridge::currentDpiStage_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QByteArray>("setCommand");
    QTest::newRow("553") << 553 << QByteArray("\x0b\x04", 2);
    QTest::newRow("560 answers for profile 1") << 560 << QByteArray("\x04\x01\x04", 3);
}

void tst_ViewBridge::currentDpiStage()
{
    QFETCH(int, family);
    QFETCH(QByteArray, setCommand);
    Rig rig(family);
    QVERIFY(rig.connected);
    rig.bed.editState([](marlosim::FirmwareState &s) {
        s.currentDpiStage = 6;
        // Both stage fields hold 6, and so does index 1 of the per-profile list. The read then
        // gives 6 whichever field the family uses, and for the 560 that is profile 1's entry.
        s.profileDpiStage = {2, 6, 3, 3, 3};
    });
    QCOMPARE(rig.view->mouseGetCurrentDPI(), QVariant(6));
    rig.view->mouseSetCurrentDPI(4);
    const auto &history = rig.bed.state().commandHistory;
    // The whole history is searched for a command that starts with the row's bytes, compared as
    // unsigned. Where the set command sits among other traffic does not matter.
    const auto sent = std::find_if(history.begin(), history.end(), [&](const std::array<uint8_t, 8> &cmd) {
        return std::equal(setCommand.begin(), setCommand.end(), cmd.begin(),
                          [](char a, uint8_t b) { return uint8_t(a) == b; });
    });
    QVERIFY(sent != history.end());
}

void tst_ViewBridge::keyboardOptions_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QVariantList>("readBack");
    QTest::newRow("553 keeps them") << 553 << QVariantList{1, 2, 3, 4};
    // The 560 firmware has its own option commands; the 553 read gets no answer.
    QTest::newRow("560 is asked with the 553 read") << 560 << QVariantList{0, 0, 0, 0};
}

void tst_ViewBridge::keyboardOptions()
{
    QFETCH(int, family);
    QFETCH(QVariantList, readBack);
    Rig rig(family);
    QVERIFY(rig.connected);
    rig.view->mouseSetKeyboardoption(1, 2, 3, 4);
    // The option write starts with 03H for both families.
    QCOMPARE(int(rig.bed.state().commandHistory.back()[0]), 0x03);
    const int unknownBefore = rig.bed.state().unknownCommands;
    QCOMPARE(rig.view->GetKeyboardoption(), readBack);
    // A 553 answers the 83H read with the four values it was given. A 560 counts 83H as an unknown
    // command, and the view then returns zeros.
    if (family == 553)
        QCOMPARE(int(rig.bed.state().commandHistory.back()[0]), 0x83);
    else
        QCOMPARE(rig.bed.state().unknownCommands, unknownBefore + 1); // 83H reached the device
}

// Each row pairs a scene expression with its expected value. The expressions pass surplus
// arguments, missing keys, out-of-range numbers or text where a number belongs. Each call must
// return normally so that the expression ends with its own literal.
void tst_ViewBridge::sceneCalls_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("result");

    QTest::newRow("surplus arguments are ignored")
        << "ui_View.getGlobalData('common/name', 'surplus', 3)" << QVariant(QStringLiteral("Bridge"));
    QTest::newRow("absent key reads as undefined") << "ui_View.getGlobalData('common/url') === undefined"
                                                   << QVariant(true);
    QTest::newRow("list read of a missing key") << "ui_View.getDataList('mouse/none', false).length"
                                                << QVariant(0);
    QTest::newRow("a profile number the cache lacks")
        << "ui_View.mouseReadProfile(9); 'survived'" << QVariant(QStringLiteral("survived"));
    QTest::newRow("a slot outside 0 ... 9 keeps the slot")
        << "ui_View.setCurrentProfile(2); ui_View.setCurrentProfile(40); ui_View.setData('k/v', 1); 'ok'"
        << QVariant(QStringLiteral("ok"));
    QTest::newRow("text where a number belongs") << "ui_View.mouseSetReportRate('fast'); 'ok'"
                                                 << QVariant(QStringLiteral("ok"));
    QTest::newRow("the update operation does nothing") << "ui_View.openUpdateExe() === undefined"
                                                       << QVariant(true);
}

void tst_ViewBridge::sceneCalls()
{
    QFETCH(QString, expression);
    QFETCH(QVariant, result);
    Rig rig(553);
    QVERIFY(rig.connected);
    QQmlEngine engine;
    // The view is exposed under the name the expressions use.
    engine.rootContext()->setContextProperty("ui_View", rig.view.get());
    QQmlExpression call(engine.rootContext(), nullptr, expression);
    // A script error can appear only as a logged warning. Without this line such a row could still
    // pass on its value.
    QTest::failOnWarning(QRegularExpression("TypeError|ReferenceError"));
    bool undefined = false;
    // Undefined results are tested inside the expressions with === undefined, so every row
    // compares a defined value.
    const QVariant value = call.evaluate(&undefined);
    QVERIFY2(!call.hasError(), qPrintable(call.error().toString()));
    QCOMPARE(value, result);
}

// The "other" group holds eight entries. After loading it, forStage(3) gives entry 2, "Three",
// with a space added. Stages 0 and 9, outside the group, both give the last entry, "Other ".
void tst_ViewBridge::otherGroupInstallsTheDpiNotices()
{
    Rig rig(553);
    rig.folder.write("modules/i18n/Test.ini",
                     "[other]\ntotal=8\n0=\"One\"\n1=\"Two\"\n2=\"Three\"\n3=\"Four\"\n4=\"Five\"\n"
                     "5=\"Six\"\n6=\"Seven\"\n7=\"Other\"\n");
    QCOMPARE(rig.view->getLangStrings("other", "Test").size(), 8);
    QCOMPARE(dpinotice::forStage(3), QStringLiteral("Three "));
    QCOMPARE(dpinotice::forStage(0), QStringLiteral("Other "));
    QCOMPARE(dpinotice::forStage(9), QStringLiteral("Other "));
}

void tst_ViewBridge::listenerReportsSwitchesAndRemoval()
{
    Rig rig(553);
    QVERIFY(rig.connected);
    // Both spies are set up before listening starts, so no early signal is lost.
    QSignalSpy switched(&rig.hid, &Hid_Thread::dpiSwitched);
    QSignalSpy removed(&rig.hid, &Hid_Thread::deviceRemoved);
    rig.hid.startListen(0);
    QVERIFY(rig.hid.isListening());
    // The option read-modify-write set bit 0x40 of the fourth byte.
    QCOMPARE(int(rig.bed.state().keyboardOptions[3]) & 0x40, 0x40);

    // One DPI event gives exactly one notice, carrying the stage and a text with a trailing space.
    rig.bed.sendDpiEvent(3);
    QTRY_COMPARE(switched.count(), 1);
    QCOMPARE(switched.at(0).at(0).toInt(), 3);
    QVERIFY(switched.at(0).at(1).toString().endsWith(' '));

    rig.bed.unplug();
    // Removal is detected within two seconds. Listening then ends and descriptor 0 loses its event
    // path.
    QTRY_COMPARE_WITH_TIMEOUT(removed.count(), 1, 2000);
    QTRY_VERIFY(!rig.hid.isListening());
    QVERIFY(rig.hid.descriptors().at(0).eventPath.isEmpty());
}

void tst_ViewBridge::listenerStopsWhenAsked()
{
    Rig rig(560);
    QVERIFY(rig.connected);
    rig.hid.startListen(0);
    // On the 560, starting to listen sets bit 08H of the first option byte instead.
    QCOMPARE(int(rig.bed.state().keyboardOptions[0]) & 0x08, 0x08);
    QVERIFY(rig.hid.isListening());
    rig.hid.stopListeningAndWait(); // what shutdown does before the link goes
    QVERIFY(!rig.hid.isListening());
    // The task has ended: no event interface is opened after it.
    const auto evtOpens = [&] {
        int opens = 0;
        for (const std::string &line : rig.bed.trafficLines())
            opens += line.find(" evt open") != std::string::npos;
        return opens;
    };
    const int before = evtOpens();
    // The count must not change over 700 ms. A task still running after the stop would reopen the
    // interface on its next try.
    QTest::qWait(700);
    QCOMPARE(evtOpens(), before);
}

namespace {

// Counts how often the simulator logged an open of the event interface.
int evtOpens(const ViewRig &rig)
{
    int opens = 0;
    for (const std::string &line : rig.bed.trafficLines())
        opens += line.find(" evt open") != std::string::npos;
    return opens;
}

}

void tst_ViewBridge::listenerKeepsTheEventInterfaceOpen()
{
    Rig rig(553);
    QVERIFY(rig.connected);
    QSignalSpy switched(&rig.hid, &Hid_Thread::dpiSwitched);
    rig.hid.startListen(0);
    // The count reaches 1 once the listener has opened the interface.
    QTRY_COMPARE(evtOpens(rig), 1);
    // Several read time-outs of a quiet device: still the first handle.
    QTest::qWait(1600);
    QCOMPARE(evtOpens(rig), 1);
    rig.bed.sendDpiEvent(2);
    QTRY_COMPARE(switched.count(), 1);
    QCOMPARE(switched.at(0).at(0).toInt(), 2);
    QCOMPARE(evtOpens(rig), 1);
}

void tst_ViewBridge::burstOfSwitchesIsMerged()
{
    Rig rig(560);
    QVERIFY(rig.connected);
    QSignalSpy switched(&rig.hid, &Hid_Thread::dpiSwitched);
    rig.hid.startListen(0);
    QTRY_COMPARE(evtOpens(rig), 1);
    // Forty events cycle through stages 1 to 7. The last is 1 + 39 % 7 = 5.
    const int events = 40;
    for (int i = 0; i < events; ++i)
        rig.bed.sendDpiEvent(uint8_t(1 + i % 7));
    const int last = 1 + (events - 1) % 7;
    // The stage the mouse ended at comes last; far fewer notices than switches.
    QTRY_VERIFY(!switched.isEmpty() && switched.last().at(0).toInt() == last);
    // Fewer than 20 notices for 40 switches shows the burst was merged.
    QVERIFY2(switched.count() < events / 2, qPrintable(QString::number(switched.count())));
    // After two notice intervals, any notice still pending would have arrived. The last one must
    // still name stage 5, so no stale stage follows it.
    QTest::qWait(2 * Hid_Thread::dpiNoticeIntervalMs);
    QCOMPARE(switched.last().at(0).toInt(), last);
    QVERIFY(switched.last().at(1).toString().endsWith(' '));
}

QTEST_MAIN(tst_ViewBridge)
#include "tst_viewbridge.moc"
