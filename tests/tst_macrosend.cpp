/*
 * Tests the view object's macro calls against a simulated mouse of family 553 or 560.
 * blockReachesTheSlot sends a list of values for a button index and reads back two things from the
 * simulated firmware: the last command on the wire, and the 128-byte macro block it stored.
 * nothingSentOutsideTheSlots checks that out-of-range indexes and over-long lists still return
 * true but add no command. fileOperationsFromTheScene evaluates script text in a QML engine where
 * the view is the context property "ui_View", so arguments arrive with the scene's own types.
 */
#include "support/viewrig.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QtTest>

// The view object's macro operations as the scene calls them: blocks into the
// simulated mouse's macro slots for both families, and the file operations
// through the scene's own argument types.
class tst_MacroSend : public QObject
{
    Q_OBJECT
private slots:
    void blockReachesTheSlot_data();
    void blockReachesTheSlot();
    void nothingSentOutsideTheSlots_data();
    void nothingSentOutsideTheSlots();
    void fileOperationsFromTheScene_data();
    void fileOperationsFromTheScene();
};

namespace {

// Turns a brace list of ints into a QVariantList so rows can be written inline; values are not
// masked here, so out-of-range numbers such as 0x1FF or -1 reach the view as they are.
QVariantList values(std::initializer_list<int> bytes)
{
    QVariantList list;
    for (int b : bytes)
        list.append(b);
    return list;
}

// Length of the simulated firmware's command history; a before/after pair of these proves that a
// call sent nothing.
int commandsSeen(const ViewRig &rig)
{
    return int(rig.bed.state().commandHistory.size());
}

}

void tst_MacroSend::blockReachesTheSlot_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QVariant>("buttonIndex");
    QTest::addColumn<QVariantList>("data");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QByteArray>("expectedStart");

    const QVariantList pressRelease = values({0x00, 0x01, 0x0A, 0x04, 0x81, 0x04, 0x00, 0x00});
    // The explicit length of 8 is needed because the bytes hold zeros, and the constructor without
    // a length stops at the first zero byte.
    const QByteArray pressReleaseBytes("\x00\x01\x0a\x04\x81\x04\x00\x00", 8);
    // Slots are 1-based: button index 0 lands in slot 1, and index 11 in slot 12, the last of the
    // 12 blocks the test checks.
    QTest::newRow("553, button 0 into slot 1") << 553 << QVariant(0) << pressRelease << 1 << pressReleaseBytes;
    QTest::newRow("560, button 0 into slot 1") << 560 << QVariant(0) << pressRelease << 1 << pressReleaseBytes;
    QTest::newRow("553, last slot") << 553 << QVariant(11) << pressRelease << 12 << pressReleaseBytes;
    QTest::newRow("560, last slot") << 560 << QVariant(11) << pressRelease << 12 << pressReleaseBytes;
    // A scene number arrives as a double, so 2.0 must be taken as index 2 and land in slot 3.
    QTest::newRow("index as the scene's double") << 553 << QVariant(2.0) << pressRelease << 3 << pressReleaseBytes;
    // Each value keeps its low eight bits: 0x1FF gives 0xff, 0x100 gives 0x00, 0x181 gives 0x81
    // and -1 gives 0xff.
    QTest::newRow("values cut to eight bits") << 560 << QVariant(4) << values({0x1FF, 0x100, 0x181, -1}) << 5
                                              << QByteArray("\xff\x00\x81\xff", 4);
    QVariantList full;
    QByteArray fullBytes;
    // Values 1 to 128 fill the whole block, so the check for a cleared tail has no bytes left to
    // look at; 128 is the longest list that is accepted.
    for (int i = 0; i < 128; ++i) {
        full.append(i + 1);
        fullBytes.append(char(i + 1));
    }
    QTest::newRow("128 values fill the block") << 553 << QVariant(5) << full << 6 << fullBytes;
}

void tst_MacroSend::blockReachesTheSlot()
{
    QFETCH(int, family);
    QFETCH(QVariant, buttonIndex);
    QFETCH(QVariantList, data);
    QFETCH(int, slot);
    QFETCH(QByteArray, expectedStart);

    ViewRig rig(family);
    QVERIFY(rig.connected);
    // Every block is marked 0xEE first, so the zeroed tail and the untouched other slots can be
    // told apart from the firmware's default zeros.
    rig.bed.editState([](marlosim::FirmwareState &s) {
        for (auto &macro : s.macros)
            macro.fill(0xEE);
    });
    QCOMPARE(rig.view->mouseSendMacroData(data, buttonIndex), QVariant(true));

    const marlosim::FirmwareState state = rig.bed.state();
    // The block write must be the last command, so back() gives it.
    const auto &command = state.commandHistory.back();
    // The command byte depends on the family: 0x0F for 560 and 0x13 for 553.
    QCOMPARE(int(command[0]), family == 560 ? 0x0F : 0x13);
    QCOMPARE(int(command[1]), slot);
    // 0x80 is 128, the length of a full block, even when fewer values were sent.
    QCOMPARE(int(command[2]), 0x80);
    // The block index is slot - 1 because slot numbers start at 1.
    const auto &block = state.macros[size_t(slot - 1)];
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(block.data()), expectedStart.size()), expectedStart);
    for (size_t i = size_t(expectedStart.size()); i < block.size(); ++i)
        QCOMPARE(int(block[i]), 0); // the rest of the block is cleared
    // Every other slot must still start with the 0xEE mark, so the write touched exactly one
    // block.
    for (int other = 0; other < 12; ++other) {
        if (other != slot - 1)
            QCOMPARE(int(state.macros[size_t(other)][0]), 0xEE);
    }
}

void tst_MacroSend::nothingSentOutsideTheSlots_data()
{
    QTest::addColumn<QVariant>("buttonIndex");
    QTest::addColumn<int>("valueCount");

    QTest::newRow("button 12 has no slot") << QVariant(12) << 8;
    QTest::newRow("button 13") << QVariant(13) << 8;
    // If the index were cut to eight bits, 256 would become index 0 and slot 1.
    QTest::newRow("256 must not wrap to slot 1") << QVariant(256) << 8;
    QTest::newRow("268") << QVariant(268) << 8;
    QTest::newRow("negative") << QVariant(-1) << 8;
    QTest::newRow("not a number") << QVariant(QStringLiteral("first")) << 8;
    QTest::newRow("no index") << QVariant() << 8;
    // One value more than a block holds; this row and the next must also log the length warning.
    QTest::newRow("129 values do not fit") << QVariant(0) << 129;
    QTest::newRow("a thousand values") << QVariant(3) << 1000;
}

void tst_MacroSend::nothingSentOutsideTheSlots()
{
    QFETCH(QVariant, buttonIndex);
    QFETCH(int, valueCount);

    ViewRig rig(553);
    QVERIFY(rig.connected);
    QVariantList data;
    for (int i = 0; i < valueCount; ++i)
        data.append(0x41);
    // Counted before the call so that any command it sends would change the count.
    const int before = commandsSeen(rig);
    // ignoreMessage also fails the row if the warning never appears, so over-long lists must warn.
    if (valueCount > 128)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not fit into 128 bytes"));
    QCOMPARE(rig.view->mouseSendMacroData(data, buttonIndex), QVariant(true));
    QCOMPARE(commandsSeen(rig), before);
    // No slot was pre-marked, so a zero first byte in each block shows that nothing was stored.
    for (const auto &macro : rig.bed.state().macros)
        QCOMPARE(int(macro[0]), 0);
}

void tst_MacroSend::fileOperationsFromTheScene_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("result");

    // Load gives back the saved lines followed by the number passed to save as its last item, so
    // the join ends in 65535.
    QTest::newRow("create, save, load")
        << "ui_View.createMacroIni('Macro_0', 0); ui_View.saveMacroIni('Macro_0', ['1,A', '0,100', '2,A'], 65535);"
           " ui_View.loadMacroIni('Macro_0').join('|')"
        << QVariant(QStringLiteral("1,A|0,100|2,A|65535"));
    // A numeric name is accepted; a freshly created macro loads as the single item "1".
    QTest::newRow("a number as the name") << "ui_View.createMacroIni(7, 0); ui_View.loadMacroIni(7).join('|')"
                                          << QVariant(QStringLiteral("1"));
    QTest::newRow("escaping name refused") << "ui_View.createMacroIni('../../x', 0)" << QVariant(false);
    QTest::newRow("save to an escaping name") << "ui_View.saveMacroIni('../p1', ['1,A'], 1)" << QVariant(false);
    // A refused load gives an empty list, so its length is 0 rather than an error.
    QTest::newRow("load of an escaping name") << "ui_View.loadMacroIni('/etc/passwd').length" << QVariant(0);
    QTest::newRow("delete of a missing macro") << "ui_View.deleteMacroIni('Nope')" << QVariant(false);
    // Renaming onto an existing name returns false, reports problem code 6, and leaves A with its
    // one item.
    QTest::newRow("rename onto a taken name changes nothing")
        << "ui_View.createMacroIni('A', 0); ui_View.createMacroIni('B', 0);"
           " [ui_View.modifyMacroNameUpdateProfile('A', 'B'), ui_View.macroFileProblem(),"
           "  ui_View.loadMacroIni('A').length].join('|')"
        << QVariant(QStringLiteral("false|6|1"));
    // A successful rename reports code 0, leaves nothing under A, and gives C the single item.
    QTest::newRow("rename") << "ui_View.createMacroIni('A', 0);"
                               " [ui_View.modifyMacroNameUpdateProfile('A', 'C'), ui_View.macroFileProblem(),"
                               "  ui_View.loadMacroIni('A').length, ui_View.loadMacroIni('C').length].join('|')"
                            << QVariant(QStringLiteral("true|0|0|1"));
    // undefined for the index must be accepted and return true without a script error.
    QTest::newRow("undefined arguments") << "ui_View.mouseSendMacroData([], undefined)" << QVariant(true);
}

void tst_MacroSend::fileOperationsFromTheScene()
{
    QFETCH(QString, expression);
    QFETCH(QVariant, result);

    ViewRig rig(553);
    QQmlEngine engine;
    engine.rootContext()->setContextProperty("ui_View", rig.view.get());
    QQmlExpression call(engine.rootContext(), nullptr, expression);
    // Any warning matching these patterns fails the row, so an argument the scene cannot convert
    // shows up as a failure instead of a silent default.
    QTest::failOnWarning(QRegularExpression("TypeError|ReferenceError|Could not convert"));
    const QVariant value = call.evaluate();
    // The error text is printed when the expression throws.
    QVERIFY2(!call.hasError(), qPrintable(call.error().toString()));
    QCOMPARE(value, result);
    // Checked after every row: neither escaping name may have produced a file outside the places
    // the view writes to.
    QVERIFY(!QFile::exists(rig.folder.path() + "/x.bin"));
    QVERIFY(!QFile::exists(rig.folder.path() + "/modules/p1.bin"));
}

QTEST_MAIN(tst_MacroSend)
#include "tst_macrosend.moc"
