/*
 * Tests the lighting conversions with no device. effectBytes turns an effect index, speed step and
 * brightness step into mode, p2 and p3 for a model, and thirdByte553 derives the third byte of the
 * 553 command from that result. writeEffect560 and writeColours560 patch a cache of profile blocks
 * and return which blocks to send; the tests prefill the cache with 0xEE, so a byte changed
 * outside the expected range shows up. colourBlock turns a variant list into the 24-byte colour
 * block.
 */
#include "view/lightingbytes.h"

#include <QtTest>

// The lighting conversions as tables: effect bytes of every model variant,
// where the "560" family keeps them and which blocks it is sent, and the
// colour block.
class tst_LightingBytes : public QObject
{
    Q_OBJECT
private slots:
    void effectBytes_data();
    void effectBytes();
    void profileBlocksOf560_data();
    void profileBlocksOf560();
    void colourBlock_data();
    void colourBlock();
    void coloursOf560_data();
    void coloursOf560();
};

namespace {
// Packs ints into bytes, keeping the low eight bits through char.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// Orders an EffectBytes as mode, p2, p3 for hex comparison.
QByteArray bytesOf(const lighting::EffectBytes &b)
{
    return bytes({b.mode, b.p2, b.p3});
}
} // namespace

void tst_LightingBytes::effectBytes_data()
{
    QTest::addColumn<bool>("isColorful");
    QTest::addColumn<bool>("is55328");
    QTest::addColumn<int>("effect");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<QByteArray>("expected");   // mode, p2, p3
    QTest::addColumn<int>("third553");          // third byte of the "553" command

    const bool C = true, P = false;              // colourful, plain
    // Colourful models: every row of the table, with and without "55328".
    for (bool is55328 : {false, true}) {
        // The tag keeps row names unique across the two passes.
        const QByteArray tag = is55328 ? "colourful 55328 " : "colourful ";
        auto row = [&](const char *name, int effect, int s, int b, QByteArray expected) {
            // For colourful models the expected third553 is p3 in every row.
            QTest::newRow(tag + name) << C << is55328 << effect << s << b << expected << int(uchar(expected[2]));
        };
        // On effects that use brightness, steps 0 to 4 give p2 0, 0x40, 0x80, 0xC0 and 0xFF; speed
        // maps to p3 per effect, so wave at speed 1 gives 7 but spotlight at speed 4 gives 20.
        row("static, brightness 4", 0, 0, 4, bytes({1, 0xFF, 0}));
        row("static, brightness 0 is dark", 0, 3, 0, bytes({1, 0, 0}));
        row("breath, speed 0", 1, 0, 2, bytes({3, 0, 10}));
        row("neon, speed 4", 2, 4, 2, bytes({4, 0xFF, 1}));
        // Off is all zeros whatever the steps.
        row("off", 3, 2, 4, bytes({0, 0, 0}));
        row("twinkling, brightness 1", 4, 2, 1, bytes({2, 0x40, 0}));
        row("wave, speed 1 brightness 2", 5, 1, 2, bytes({5, 0x80, 7}));
        row("gliding", 6, 3, 1, bytes({6, 0xFF, 0}));
        row("finger moving, brightness 3", 7, 0, 3, bytes({7, 0xC0, 0}));
        row("vertical flipping, speed 2 brightness 3", 8, 2, 3, bytes({8, 0xC0, 15}));
        row("yo-yo, speed 3 brightness 4", 9, 3, 4, bytes({9, 0xFF, 7}));
        row("spotlight, speed 4 brightness 1", 10, 4, 1, bytes({10, 0x40, 20}));
        // A step outside the table leaves its byte 0 instead of failing: speed 5 makes p3 0, and
        // brightness -1 makes p2 0.
        row("speed step 5 is outside the table", 5, 5, 4, bytes({5, 0xFF, 0}));
        row("brightness step -1 is outside the table", 0, 0, -1, bytes({1, 0, 0}));
        // An unknown index gives the same bytes as off.
        row("index 12 is not in the list", 12, 2, 2, bytes({0, 0, 0}));
    }
    // Index 11 is "Breath Loop" only on a 55328 model; there it breathes.
    QTest::newRow("colourful, index 11 is not in the list") << C << false << 11 << 2 << 2 << bytes({0, 0, 0}) << 0;
    // On a 55328, index 11 is breath mode 3 with p2 0 whatever the brightness and p3 from speed: 5
    // at speed 2, 1 at speed 4.
    QTest::newRow("colourful 55328 breath loop, speed 2") << C << true << 11 << 2 << 4 << bytes({3, 0, 5}) << 5;
    QTest::newRow("colourful 55328 breath loop, speed 4") << C << true << 11 << 4 << 0 << bytes({3, 0, 1}) << 1;

    // Models that are not colourful: the third byte of the "553" command is 2
    // unless the model is a 55328.
    QTest::newRow("plain static, level 0") << P << false << 0 << 0 << 0 << bytes({1, 1, 1}) << 2;
    QTest::newRow("plain static, level 4") << P << false << 0 << 0 << 4 << bytes({1, 10, 1}) << 2;
    QTest::newRow("plain static, level 7 is outside") << P << false << 0 << 0 << 7 << bytes({1, 0, 1}) << 2;
    // On plain models speed goes into p2: breath at speed 4 gives 5, and neon at speed 1 gives 24.
    QTest::newRow("plain breath, speed 4") << P << false << 1 << 4 << 0 << bytes({2, 5, 1}) << 2;
    QTest::newRow("plain neon, speed 1") << P << false << 2 << 1 << 0 << bytes({3, 24, 1}) << 2;
    QTest::newRow("plain neon, speed 9 is outside") << P << false << 2 << 9 << 0 << bytes({3, 0, 1}) << 2;
    // Off and unknown indices give 0, 0, 0 but still the third byte 2 on a model that is not a
    // 55328.
    QTest::newRow("plain off") << P << false << 3 << 1 << 1 << bytes({0, 0, 0}) << 2;
    QTest::newRow("plain index 5 is not in the list") << P << false << 5 << 1 << 1 << bytes({0, 0, 0}) << 2;
    // On a plain 55328 the third byte equals p3: 3 for breath loop, 1 for breath and static, and 0
    // for index 11, whose bytes are all 0.
    QTest::newRow("plain 55328 breath loop, speed 0") << P << true << 4 << 0 << 4 << bytes({2, 1, 3}) << 3;
    QTest::newRow("plain 55328 breath, speed 4") << P << true << 1 << 4 << 4 << bytes({2, 5, 1}) << 1;
    QTest::newRow("plain 55328 static, level 2") << P << true << 0 << 0 << 2 << bytes({1, 5, 1}) << 1;
    QTest::newRow("plain 55328 index 11") << P << true << 11 << 0 << 2 << bytes({0, 0, 0}) << 0;
}

void tst_LightingBytes::effectBytes()
{
    QFETCH(bool, isColorful);
    QFETCH(bool, is55328);
    QFETCH(int, effect);
    QFETCH(int, speed);
    QFETCH(int, brightness);
    QFETCH(QByteArray, expected);
    QFETCH(int, third553);

    // The third Model field is false, so effectBytes is tested without the gun flag.
    const lighting::Model model{isColorful, is55328, false};
    const lighting::EffectBytes result = lighting::effectBytes(effect, speed, brightness, model);
    QCOMPARE(bytesOf(result).toHex(' '), expected.toHex(' '));
    QCOMPARE(int(lighting::thirdByte553(result, model)), third553);
}

void tst_LightingBytes::profileBlocksOf560_data()
{
    QTest::addColumn<bool>("isColorful");
    QTest::addColumn<bool>("isGun");
    QTest::addColumn<QList<int>>("sent");
    QTest::addColumn<QByteArray>("byte73");   // of blocks 1 ... 4

    // The effect (3, 24, 7) in every variant.
    QTest::newRow("colourful, recoil function") << true << true << QList<int>{1, 2, 3, 4} << bytes({7, 7, 7, 7});
    // Every row patches bytes 71 to 73 of all four blocks, even when only block 1 is listed to
    // send.
    QTest::newRow("colourful") << true << false << QList<int>{1} << bytes({7, 7, 7, 7});
    QTest::newRow("plain, recoil function") << false << true << QList<int>{1, 2, 3, 4} << bytes({2, 2, 2, 2});
    // Only a plain model without the gun flag puts 3 in block 1 and 2 in the rest; colourful
    // models copy p3, here 7, into all four.
    QTest::newRow("plain: profile 1 takes 3") << false << false << QList<int>{1} << bytes({3, 2, 2, 2});
}

void tst_LightingBytes::profileBlocksOf560()
{
    QFETCH(bool, isColorful);
    QFETCH(bool, isGun);
    QFETCH(QList<int>, sent);
    QFETCH(QByteArray, byte73);

    // Prefilling with 0xEE shows any byte the call wrote outside 71 to 73.
    lighting::ProfileCache cache{};
    for (auto &block : cache)
        block.fill(0xEE);
    const lighting::Model model{isColorful, false, isGun};
    QCOMPARE(lighting::writeEffect560(cache, {3, 24, 7}, model), sent);
    for (int n = 1; n <= 4; ++n) {
        const auto &block = cache[size_t(n)];
        QCOMPARE(int(block[71]), 3);
        QCOMPARE(int(block[72]), 24);
        QCOMPARE(int(block[73]), int(uchar(byte73[n - 1])));
        QCOMPARE(int(block[70]), 0xEE);   // the neighbours keep the device's bytes
        QCOMPARE(int(block[74]), 0xEE);
    }
    // Block 0 stays all 0xEE in every row.
    QVERIFY(std::all_of(cache[0].begin(), cache[0].end(), [](uchar b) { return b == 0xEE; }));
}

void tst_LightingBytes::colourBlock_data()
{
    QTest::addColumn<QVariantList>("list");
    QTest::addColumn<QByteArray>("expected");

    QVariantList full;
    QByteArray fullBytes;
    for (int i = 0; i < 24; ++i) {
        full << i * 10;
        fullBytes.append(char(i * 10));
    }
    QTest::newRow("24 values") << full << fullBytes;
    // A short list is padded with zeros to 24 bytes, here 3 values plus 21 zeros.
    QTest::newRow("short list: the rest is 0") << QVariantList{255, 1, 2} << bytes({255, 1, 2}) + QByteArray(21, 0);
    // Three values past the 24th must be dropped.
    QVariantList longer = full;
    longer << 7 << 8 << 9;
    QTest::newRow("long list is cut to 24") << longer << fullBytes;
    // An empty list gives 24 zero bytes.
    QTest::newRow("empty list") << QVariantList{} << QByteArray(24, 0);
    // Values read back from a profile file are texts.
    QTest::newRow("texts, low eight bits, not numbers")
        << QVariantList{"17", 256, 300, -1, "abc", QVariant()} << bytes({17, 0, 44, 255, 0, 0}) + QByteArray(18, 0);
}

void tst_LightingBytes::colourBlock()
{
    QFETCH(QVariantList, list);
    QFETCH(QByteArray, expected);
    // For the text row, "17" gives 17, 256 gives 0, 300 gives 44, -1 gives 255, and "abc" and a
    // null variant give 0.
    const lighting::ColourBlock block = lighting::colourBlock(list);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(block.data()), int(block.size())).toHex(' '),
             expected.toHex(' '));
}

void tst_LightingBytes::coloursOf560_data()
{
    QTest::addColumn<bool>("isColorful");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("first");

    // Colourful models write 24 bytes from byte 24 of block 0, plain ones from byte 104 of block
    // 1.
    QTest::newRow("colourful: block 0 from byte 24") << true << 0 << 24;
    QTest::newRow("plain: block 1 from byte 104") << false << 1 << 104;
}

void tst_LightingBytes::coloursOf560()
{
    QFETCH(bool, isColorful);
    QFETCH(int, block);
    QFETCH(int, first);

    lighting::ProfileCache cache{};
    for (auto &b : cache)
        b.fill(0xEE);
    lighting::ColourBlock colours;
    // Colours 1 to 24, so each written byte shows its position: byte first + k must hold k + 1.
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = uchar(i + 1);
    // The returned block to send must be the block that was written.
    QCOMPARE(lighting::writeColours560(cache, colours, {isColorful, false, true}), block);
    for (int i = 0; i < 128; ++i) {
        const bool inside = i >= first && i < first + 24;
        QCOMPARE(int(cache[size_t(block)][size_t(i)]), inside ? i - first + 1 : 0xEE);
    }
    // Every other block must stay all 0xEE.
    for (size_t n = 0; n < cache.size(); ++n) {
        if (int(n) != block)
            QVERIFY(std::all_of(cache[n].begin(), cache[n].end(), [](uchar b) { return b == 0xEE; }));
    }
}

QTEST_APPLESS_MAIN(tst_LightingBytes)
#include "tst_lightingbytes.moc"
