/*
 * Sets lighting effects and colours through the view on a simulated 553 or 560 mouse, then
 * compares the commands the bed recorded and the bytes it kept with table rows. LightingRig hands
 * the variant flags to ViewRig, so each row starts a view set up as that model. Each test notes
 * the command-history length before the call and compares only what came after. For 553 the effect
 * test stops at the commands, while for 560 it also reads the profile blocks; the colour test
 * reads either the 553 colour block of a type or a 24-byte range of a 560 profile block.
 */
#include "support/viewrig.h"

#include <QtTest>

// The view's lighting operations against the simulated mouse: the commands
// that reach the device, in their order, and what the device then keeps.
class tst_Lighting : public QObject
{
    Q_OBJECT
private slots:
    void effect_data();
    void effect();
    void colours_data();
    void colours();

private:
    // The command reports the device accepted since `from`, as hexadecimal
    // text of their first `length` bytes.
    static QStringList commandsSince(const marlosim::FirmwareState &state, size_t from, int length)
    {
        QStringList out;
        for (size_t i = from; i < state.commandHistory.size(); ++i)
            out << QByteArray(reinterpret_cast<const char *>(state.commandHistory[i].data()), length).toHex(' ');
        return out;
    }
    // Copies count bytes from index first of a 128-byte device block.
    static QByteArray slice(const std::array<uint8_t, 128> &block, int first, int count)
    {
        return QByteArray(reinterpret_cast<const char *>(block.data()) + first, count);
    }
};

namespace {
// The model's variant flags.
struct Flags
{
    // The defaults describe a gun model that is neither colourful nor a 55328; rows set all three
    // in brace order isGun, isColorful, is55328.
    bool isGun = true;
    bool isColorful = false;
    bool is55328 = false;
};

// The view for a mouse of the family and variant flags.
struct LightingRig : ViewRig
{
    // isColorful and is55328 become config text such as "isColorful=true\nis55328=false\n", while
    // isGun goes to ViewRig as its own argument.
    LightingRig(int family, const Flags &flags)
        : ViewRig(family, flags.isGun,
                  QByteArray("isColorful=") + (flags.isColorful ? "true" : "false") + "\nis55328="
                      + (flags.is55328 ? "true" : "false") + "\n")
    {
    }
};
} // namespace
// Registering Flags lets QTest hold it in a data column and lets QFETCH read it back.
Q_DECLARE_METATYPE(Flags)

void tst_Lighting::effect_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<Flags>("flags");   // isGun, isColorful, is55328
    QTest::addColumn<QList<int>>("choice");   // effect, speed step, brightness step
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QByteArray>("block1Bytes");   // 71 ... 73 of on-device profile 1 ("560")

    // The 553 command carries mode, p2 and the third byte after 0d: vertical flipping at speed 2
    // and brightness 3 gives 08 c0 0f.
    QTest::newRow("553 colourful, vertical flipping") << 553 << Flags{true, true, false} << QList<int>{8, 2, 3}
                                                      << QStringList{"0d 08 c0 0f"} << QByteArray();
    // On a plain model that is not a 55328 the fourth byte is 2, as in 0d 02 05 02.
    QTest::newRow("553 plain, breath") << 553 << Flags{true, false, false} << QList<int>{1, 4, 0}
                                       << QStringList{"0d 02 05 02"} << QByteArray();
    QTest::newRow("553 plain 55328, breath loop") << 553 << Flags{true, false, true} << QList<int>{4, 0, 4}
                                                  << QStringList{"0d 02 01 03"} << QByteArray();
    QTest::newRow("553 colourful 55328, breath loop") << 553 << Flags{false, true, true} << QList<int>{11, 1, 4}
                                                      << QStringList{"0d 03 00 07"} << QByteArray();
    // With the gun flag the 560 effect goes to profile blocks 1 to 4 with one 0c n 80 command
    // each; without it only block 1 is sent.
    QTest::newRow("560 colourful with recoil function: profiles 1 ... 4")
        << 560 << Flags{true, true, false} << QList<int>{5, 1, 2}
        << QStringList{"0c 01 80", "0c 02 80", "0c 03 80", "0c 04 80"} << QByteArray::fromHex("058007");
    QTest::newRow("560 colourful: profile 1 alone") << 560 << Flags{false, true, false} << QList<int>{0, 0, 4}
                                                    << QStringList{"0c 01 80"} << QByteArray::fromHex("01ff00");
    QTest::newRow("560 plain with recoil function: profiles 1 ... 4")
        << 560 << Flags{true, false, false} << QList<int>{2, 1, 0}
        << QStringList{"0c 01 80", "0c 02 80", "0c 03 80", "0c 04 80"} << QByteArray::fromHex("031802");
    // Same choice as the row above, but without the gun flag block 1 keeps 3 in byte 73 instead of
    // 2.
    QTest::newRow("560 plain: profile 1 alone, with 3") << 560 << Flags{false, false, false} << QList<int>{2, 1, 0}
                                                        << QStringList{"0c 01 80"} << QByteArray::fromHex("031803");
}

void tst_Lighting::effect()
{
    QFETCH(int, family);
    QFETCH(Flags, flags);
    QFETCH(QList<int>, choice);
    QFETCH(QStringList, commands);
    QFETCH(QByteArray, block1Bytes);

    LightingRig rig(family, flags);
    QVERIFY(rig.connected);
    const size_t before = rig.bed.state().commandHistory.size();
    const int blocksBefore = rig.bed.state().blocksCompleted;
    // The three choices are effect index, speed step and brightness step, narrowed to uchar.
    rig.view->mouseSetRGBEffect(uchar(choice[0]), uchar(choice[1]), uchar(choice[2]));

    const marlosim::FirmwareState state = rig.bed.state();
    // 553 commands are compared on four bytes, which hold the effect bytes, and 560 commands on
    // three, which name the block.
    const int shown = family == 553 ? 4 : 3;
    QCOMPARE(commandsSince(state, before, shown), commands);
    // For 553 only the commands are checked.
    if (family == 553)
        return;
    QCOMPARE(state.blocksCompleted - blocksBefore, commands.size());   // every block arrived whole
    QCOMPARE(slice(state.profiles[1], 71, 3).toHex(' '), block1Bytes.toHex(' '));
    // Profiles 2 ... 4 hold the bytes with 2 or the colourful p3 in byte 73.
    for (int n = 2; n <= commands.size(); ++n) {
        // Runs only for the four-command rows, because with one command the loop bound is 1.
        QCOMPARE(slice(state.profiles[size_t(n)], 71, 2), block1Bytes.left(2));
        QCOMPARE(int(state.profiles[size_t(n)][73]), flags.isColorful ? int(uchar(block1Bytes[2])) : 2);
    }
}

void tst_Lighting::colours_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<bool>("isColorful");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<int>("where");   // 553: the colour type the device kept; 560: the profile block

    // 553 keeps colour blocks by type, and `where` names the type expected; lighting colours go
    // out twice, while DPI colours (type 2) go out once, as type 1.
    QTest::newRow("553 colourful lighting: twice") << 553 << true << 0 << QStringList{"10 00 18", "10 00 18"} << 0;
    QTest::newRow("553 plain lighting: twice") << 553 << false << 1 << QStringList{"10 01 18", "10 01 18"} << 1;
    QTest::newRow("553 DPI colours: once, as type 1") << 553 << true << 2 << QStringList{"10 01 18"} << 1;
    // On 560 the block depends on isColorful alone, so type 2 still lands in block 0.
    QTest::newRow("560 colourful: block 0, whatever the type") << 560 << true << 2 << QStringList{"0c 00 80"} << 0;
    QTest::newRow("560 plain: block 1") << 560 << false << 0 << QStringList{"0c 01 80"} << 1;
}

void tst_Lighting::colours()
{
    QFETCH(int, family);
    QFETCH(bool, isColorful);
    QFETCH(int, type);
    QFETCH(QStringList, commands);
    QFETCH(int, where);

    // The gun flag is off, so rows differ only in family and in colourful or plain.
    LightingRig rig(family, {false, isColorful, false});
    QVERIFY(rig.connected);
    QVariantList colours;
    QByteArray expected;
    // The 24 values 200 to 223 all fit in a byte, so expected holds them unchanged.
    for (int i = 0; i < 24; ++i) {
        colours << 200 + i;   // 256 and above keep their low eight bits
        expected.append(char(200 + i));
    }
    const size_t before = rig.bed.state().commandHistory.size();
    rig.view->mouseSetRGBColor(uchar(type), colours);

    const marlosim::FirmwareState state = rig.bed.state();
    QCOMPARE(commandsSince(state, before, 3), commands);
    QByteArray kept;
    if (family == 553) {
        // ledColorBlocks is searched by the type byte, and a missing type fails the row before any
        // read.
        const auto block = state.ledColorBlocks.find(uint8_t(where));
        QVERIFY(block != state.ledColorBlocks.end());
        kept = QByteArray(reinterpret_cast<const char *>(block->second.data()), int(block->second.size()));
    } else {
        // On 560 the colours sit at bytes 24 to 47 of block 0 for colourful models and at 104 to
        // 127 of block 1 otherwise.
        kept = slice(state.profiles[size_t(where)], isColorful ? 24 : 104, 24);
    }
    QCOMPARE(kept.toHex(' '), expected.toHex(' '));
}

QTEST_MAIN(tst_Lighting)
#include "tst_lighting.moc"
