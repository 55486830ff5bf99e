/*
 * Table-driven checks of the conversion functions. ruleFor picks a sensor rule, and stageCode
 * turns one DPI value into a byte and reports whether a ninth bit is needed. convert applies this
 * to a list, and dpiBlock553 and writeProfileFields lay the result out for the two firmware
 * families. speedsteps maps a step to the system's pointer speed and double-click time. No
 * application object is created, so only plain functions are exercised.
 */
#include "view/dpistages.h"
#include "view/speedsteps.h"

#include <QtTest>

// The conversions of DPI values into what the sensors and both firmware
// families take, and of speed steps into the system's values.
class tst_DpiStages : public QObject
{
    Q_OBJECT
private slots:
    void stageCode_data();
    void stageCode();
    void block553_data();
    void block553();
    void profileFields_data();
    void profileFields();
    void systemValues_data();
    void systemValues();
};

using dpistages::StageBytes;

void tst_DpiStages::stageCode_data()
{
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("highBit");

    // The "3050" codes count 250-DPI steps rounded up: 250 gives 1, 251 gives 2, 2000 gives 8.
    QTest::newRow("3050 first step") << "3050" << 250 << 0x01 << false;
    QTest::newRow("3050 one above a step") << "3050" << 251 << 0x02 << false;
    QTest::newRow("3050 2000") << "3050" << 2000 << 0x08 << false;
    QTest::newRow("3050 past 2000 jumps to 0x45") << "3050" << 2001 << 0x45 << false;
    QTest::newRow("3050 3000") << "3050" << 3000 << 0x46 << false;
    QTest::newRow("3050 4000") << "3050" << 4000 << 0x48 << false;
    QTest::newRow("3050 above its range") << "3050" << 4001 << 0x00 << false;
    QTest::newRow("3050 below its range") << "3050" << 0 << 0x01 << false;
    QTest::newRow("4090 400") << "4090" << 400 << 0x03 << false;
    QTest::newRow("4090 5000 still counts by 100") << "4090" << 5000 << 0x31 << false;
    // For "4090" the step is 200 above 5000: 6000 is 0x5D, and 12000 is 30 steps later, at 0x7B.
    QTest::newRow("4090 5050 counts by 200") << "4090" << 5050 << 0x58 << false;
    QTest::newRow("4090 6000") << "4090" << 6000 << 0x5D << false;
    QTest::newRow("4090 12000") << "4090" << 12000 << 0x7B << false;
    QTest::newRow("4090 13000 wraps into the low bits") << "4090" << 13000 << 0x40 << false;
    QTest::newRow("4090 below 100") << "4090" << 50 << 0xFF << false;
    // Unknown or empty sensor text falls back to the "4090" rule.
    QTest::newRow("unknown sensor takes the 4090 rule") << "9999" << 5050 << 0x58 << false;
    QTest::newRow("empty sensor text") << "" << 400 << 0x03 << false;
    // The "3360" codes fit DPI / 100 - 1 cut to a byte: 12000 gives 119 (0x77), 99 gives -1 (0xFF)
    // and -250 gives -3 (0xFD).
    QTest::newRow("3360 100") << "3360" << 100 << 0x00 << false;
    QTest::newRow("3360 12000") << "3360" << 12000 << 0x77 << false;
    QTest::newRow("3360 below 100") << "3360" << 99 << 0xFF << false;
    QTest::newRow("3360 negative") << "3360" << -250 << 0xFD << false;
    // The "3389" codes are DPI / 50: 800 gives 16; 12800 gives 256, whose low byte is 0 and whose
    // ninth bit is reported separately; 16000 gives 320, whose low byte is 0x40.
    QTest::newRow("3389 800") << "3389" << 800 << 0x10 << false;
    QTest::newRow("3389 last value without the ninth bit") << "3389" << 12799 << 0xFF << false;
    QTest::newRow("3389 12800 needs the ninth bit") << "3389" << 12800 << 0x00 << true;
    QTest::newRow("3389 16000") << "3389" << 16000 << 0x40 << true;
}

void tst_DpiStages::stageCode()
{
    QFETCH(QString, sensor);
    QFETCH(int, dpi);
    QFETCH(int, code);
    QFETCH(bool, highBit);
    // Starting the flag at the opposite of the expected value shows that stageCode writes it both
    // ways, true and false.
    bool needsHighBit = !highBit;
    QCOMPARE(int(dpistages::stageCode(dpistages::ruleFor(sensor), dpi, &needsHighBit)), code);
    QCOMPARE(needsHighBit, highBit);
}

void tst_DpiStages::block553_data()
{
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("active");
    QTest::addColumn<QByteArray>("block");

    const QVariantList eight{400, 800, 1600, 2400, 3200, 4800, 6400, 12000};
    // Stages past the active count are 0x80 in the 553 block.
    QTest::newRow("3 of 8 active: fillers from stage 4")
        << "3360" << eight << 3 << QByteArray::fromHex("03070f8080808080");
    QTest::newRow("all 8 active") << "3360" << eight << 8 << QByteArray::fromHex("03070f171f2f3f77");
    // The 553 block carries only the low byte, so 16000 under "3389" is 0x40 with no trace of the
    // ninth bit.
    QTest::newRow("3389 drops the ninth bit") << "3389" << QVariantList{16000, 800} << 8
                                              << QByteArray::fromHex("4010000000000000");
    // A short list: the missing stages stay 0x00, fillers only where values were.
    QTest::newRow("list of 2, 1 active") << "3360" << QVariantList{400, 800} << 1
                                         << QByteArray::fromHex("0380000000000000");
    // A ninth value is ignored; the block is eight bytes.
    QTest::newRow("only the first 8 of 9") << "3360" << (eight + QVariantList{200}) << 8
                                           << QByteArray::fromHex("03070f171f2f3f77");
    // "fast" converts as DPI 0, which "3360" codes as 0xFF.
    QTest::newRow("text in the list reads as 0") << "3360" << QVariantList{"fast", 800} << 8
                                                 << QByteArray::fromHex("ff07000000000000");
}

void tst_DpiStages::block553()
{
    QFETCH(QString, sensor);
    QFETCH(QVariantList, values);
    QFETCH(int, active);
    QFETCH(QByteArray, block);
    const StageBytes bytes = dpistages::dpiBlock553(dpistages::convert(sensor, values), active);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size())), block);
}

void tst_DpiStages::profileFields_data()
{
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("highBits");
    QTest::addColumn<int>("activeMask");

    // Bytes 82 and 83 start as 0xAA: only the "3389" rule writes them.
    QTest::newRow("3360, 3 active") << "3360" << 3 << 0xAA << 0x07;
    QTest::newRow("3389, stage 8 above 12799") << "3389" << 8 << 0x80 << 0xFF;
    // When no stage needs the ninth bit, "3389" writes 0x00 into bytes 82 and 83 rather than
    // leaving them alone.
    QTest::newRow("3389 without high values clears the mask") << "3389" << 1 << 0x00 << 0x01;
}

void tst_DpiStages::profileFields()
{
    QFETCH(QString, sensor);
    QFETCH(int, active);
    QFETCH(int, highBits);
    QFETCH(int, activeMask);
    QVariantList values{400, 800, 1600, 2400, 3200, 4800, 6400, 12000};
    // Only the row that expects 0x80 puts stage 8, the mask's top bit, above 12799.
    if (highBits == 0x80)
        values[7] = 16000;
    std::array<unsigned char, 128> block;
    // 0xAA marks bytes the writer did not touch; bytes 81 and 101 border the fields and must keep
    // it.
    block.fill(0xAA);
    const dpistages::Stages stages = dpistages::convert(sensor, values);
    dpistages::writeProfileFields(block.data(), stages, active);

    QCOMPARE(int(block[82]), highBits);
    QCOMPARE(int(block[83]), highBits);
    for (int i = 0; i < 8; ++i) {
        // Stages beyond the active count keep their real code here.
        QCOMPARE(int(block[size_t(84 + i)]), int(stages.codes[size_t(i)]));
        QCOMPARE(int(block[size_t(92 + i)]), int(stages.codes[size_t(i)]));
    }
    // The active mask has one bit per active stage from bit 0: 3 stages give 0x07, 8 give 0xFF.
    QCOMPARE(int(block[100]), activeMask);
    QCOMPARE(int(block[81]), 0xAA);
    QCOMPARE(int(block[101]), 0xAA);
}

void tst_DpiStages::systemValues_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("pointerSpeed");
    QTest::addColumn<int>("doubleClickMs");

    // The expected pointer speed is twice the step, with 1 as the floor at step 0; the
    // double-click time falls by 70 ms per step from 900.
    QTest::newRow("step 0: slowest, not 0") << 0 << 1 << 900;
    QTest::newRow("step 1") << 1 << 2 << 830;
    QTest::newRow("step 5: the system's default speed") << 5 << 10 << 550;
    QTest::newRow("step 10") << 10 << 20 << 200;
    // Steps are clamped to the range 0 to 10.
    QTest::newRow("step 11 is taken as 10") << 11 << 20 << 200;
    QTest::newRow("a negative step is taken as 0") << -3 << 1 << 900;
}

void tst_DpiStages::systemValues()
{
    QFETCH(int, step);
    QFETCH(int, pointerSpeed);
    QFETCH(int, doubleClickMs);
    QCOMPARE(speedsteps::pointerSpeed(step), pointerSpeed);
    QCOMPARE(speedsteps::doubleClickMs(step), doubleClickMs);
}

QTEST_APPLESS_MAIN(tst_DpiStages)
#include "tst_dpistages.moc"
