// The simulated mouse: the firmware model on its own, then the umockdev testbed
// driven by the real hidapi hidraw backend, then the marlo-sim launcher.
// Runs under umockdev-wrapper.
#include "firmwaremodel.h"
#include "testbed.h"

#include <hidapi/hidapi.h>
#include <libudev.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <linux/hidraw.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <thread>

using marlosim::Bytes;
using marlosim::FirmwareModel;
using marlosim::FirmwareState;
using marlosim::MouseConfig;
using marlosim::Operation;
using marlosim::Testbed;

// Registered so that Bytes, mouse lists and the function types below can serve as QTest data
// columns.
Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(std::vector<MouseConfig>)
using StateCheck = std::function<bool(const FirmwareState &)>;
Q_DECLARE_METATYPE(StateCheck)

namespace {

// The table passed to every encipher and decipher call in these tests.
const uint8_t kTable[8] = {'K', 'i', 'M', 'b', 'O', 'r', 'V', 'a'};

// The 9-byte command report: report id, code, six parameters, checksum.
Bytes command(uint8_t code, std::initializer_list<uint8_t> params = {})
{
    // Byte 0 is the report id and stays 0; the parameters fill bytes 2 to 7, so at most six fit.
    Bytes r(9, 0);
    r[1] = code;
    size_t i = 2;
    for (uint8_t p : params)
        r[i++] = p;
    // The checksum starts at the code byte. The rows in checksum_data fit 0xff minus the sum of
    // code and parameters: 0x0b plus 0x02 is 0x0d, which gives 0xf2.
    r[8] = FirmwareModel::checksum(&r[1]);
    return r;
}

// Puts the six characters of sCode in bytes 1 to 6; bytes 0 and 7 stay zero, and a code of any
// other length leaves every byte zero.
Bytes keyFor(const std::string &sCode)
{
    Bytes key(8, 0);
    if (sCode.size() == 6)
        for (size_t i = 0; i < 6; ++i)
            key[i + 1] = uint8_t(sCode[i]);
    return key;
}

// n bytes counting up from start in uint8_t, so they wrap: pattern(4, 0xfe) gives fe ff 00 01.
Bytes pattern(size_t n, uint8_t start)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = uint8_t(start + i);
    return b;
}

// Hex with spaces between bytes, so a failed comparison prints readable bytes.
QByteArray hex(const Bytes &b) { return QByteArray(reinterpret_cast<const char *>(b.data()), int(b.size())).toHex(' '); }

// Sets only family, report length and cipher; every other field keeps MouseConfig's defaults.
MouseConfig mouse(int family = 553, int reportLength = 32, bool isEncode = false)
{
    MouseConfig c;
    c.family = family;
    c.reportLength = reportLength;
    c.isEncode = isEncode;
    return c;
}

// Owns one hidapi handle opened by path; h is null when the open failed, and the destructor closes
// only a non-null handle.
struct Device {
    hid_device *h = nullptr;
    explicit Device(const std::string &path) : h(hid_open_path(path.c_str())) {}
    ~Device()
    {
        if (h)
            hid_close(h);
    }
    // Returns hidapi's result unchanged; the tests expect 9 for a full command report and -1 after
    // an unplug.
    int set(const Bytes &r) { return hid_send_feature_report(h, r.data(), r.size()); }
    // Asks for a 9-byte feature report with report id 0 in byte 0, as hidapi takes the id from the
    // first byte.
    Bytes get()
    {
        Bytes r(9, 0);
        const int n = hid_get_feature_report(h, r.data(), r.size());
        // A failed read becomes an empty vector, so a size check also serves as a failure check.
        r.resize(n < 0 ? 0 : size_t(n));
        return r;
    }
    // Prefixes report id 0 and zero-pads to reportLength, so every output report is reportLength +
    // 1 bytes however short the chunk; the chunk must be no longer than reportLength.
    int writeChunk(const Bytes &chunk, int reportLength)
    {
        Bytes r(size_t(reportLength) + 1, 0);
        std::copy(chunk.begin(), chunk.end(), r.begin() + 1);
        return hid_write(h, r.data(), r.size());
    }
};

// Sends a block the way the host does: command report, then chunks of
// reportLength bytes in output reports.
void sendBlock(Device &dev, const Bytes &cmd, const Bytes &block, int reportLength)
{
    // The 9-byte command report goes first; the chunks that follow are the block it announced.
    QCOMPARE(dev.set(cmd), 9);
    // The last chunk may be short and is padded: an 8-byte block at length 32 goes out as a single
    // 33-byte write.
    for (size_t off = 0; off < block.size(); off += size_t(reportLength)) {
        const size_t n = std::min(block.size() - off, size_t(reportLength));
        QCOMPARE(dev.writeChunk(Bytes(block.begin() + long(off), block.begin() + long(off + n)), reportLength),
                 reportLength + 1);
    }
}

// One enumerated interface: its hidraw path, usage page and usage, and interface number.
struct Found {
    std::string path;
    uint16_t usagePage, usage;
    int interface;
};

// hidapi treats a pid of 0 as any product; the fields are copied out because the list, strings
// included, is freed before returning.
std::vector<Found> enumerate(uint16_t vid, uint16_t pid)
{
    std::vector<Found> out;
    hid_device_info *devs = hid_enumerate(vid, pid);
    for (hid_device_info *d = devs; d; d = d->next)
        out.push_back({d->path, d->usage_page, d->usage, d->interface_number});
    hid_free_enumeration(devs);
    return out;
}

// Drops everything up to and including the first space: "12 cmd open" becomes "cmd open", and a
// line without a space stays whole, since npos + 1 wraps to 0.
QStringList withoutTimes(const std::vector<std::string> &lines)
{
    QStringList out;
    for (const std::string &l : lines)
        out << QString::fromStdString(l.substr(l.find(' ') + 1));
    return out;
}

} // namespace

using Seed = std::function<void(FirmwareState &)>;
using Attempt = std::function<bool(Testbed &, Device &)>; // true: the operation succeeded
Q_DECLARE_METATYPE(Seed)
Q_DECLARE_METATYPE(Attempt)
Q_DECLARE_METATYPE(Operation)

class TestSim : public QObject {
    Q_OBJECT

private slots:
    // Fails at once unless LD_PRELOAD names umockdev, as umockdev-wrapper sets it; every hidraw
    // test below depends on that preload.
    void initTestCase() { QVERIFY2(getenv("LD_PRELOAD") && strstr(getenv("LD_PRELOAD"), "umockdev"), "run under umockdev-wrapper"); }

    // --- firmware model -----------------------------------------------------
    void cipherKnownAnswer_data();
    void cipherKnownAnswer();
    void checksum_data();
    void checksum();
    void modelReplies_data();
    void modelReplies();
    void modelKeepsSettings_data();
    void modelKeepsSettings();
    void modelAssemblesBlocks_data();
    void modelAssemblesBlocks();
    void modelDropsBadReports();
    void modelProfileRead();

    // --- testbed with hidapi ------------------------------------------------
    void enumeration_data();
    void enumeration();
    void handshake_data();
    void handshake();
    void blockWrittenInChunks_data();
    void blockWrittenInChunks();
    void profileReadThroughInputReports();
    void unplugAndPlug();
    void replugStorm();
    void unplugAtOperation_data();
    void unplugAtOperation();
    void blockingReadEndsOnUnplug();
    void reopenAfterUnplugFails();
    void openBeforeUnplugStillOpens();
    void udevEventsOnPlugAndUnplug();
    void injectedFailure_data();
    void injectedFailure();
    void trafficLog();
    void eventReports();

    // --- configuration and launcher ---------------------------------------
    void configFile_data();
    void configFile();
    void launcherExitCode_data();
    void launcherExitCode();
    void launcherControlFifo_data();
    void launcherControlFifo();
};

// The expected values come from a separate implementation of the algorithm.
void TestSim::cipherKnownAnswer_data()
{
    QTest::addColumn<Bytes>("key");
    QTest::addColumn<Bytes>("plain");
    QTest::addColumn<Bytes>("cipher");
    QTest::newRow("sCode 135792") << keyFor("135792") << Bytes{0x00, 0x11, 0x22, 0x33, 0x44, 0x00, 0x00, 0x55}
                                  << Bytes{0xb7, 0x41, 0x05, 0xcf, 0x25, 0xef, 0x6e, 0x26};
    QTest::newRow("zero key") << Bytes(8, 0) << Bytes{0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xfc}
                              << Bytes{0xb4, 0x9d, 0xb4, 0x26, 0x04, 0x2f, 0x65, 0x16};
}

void TestSim::cipherKnownAnswer()
{
    QFETCH(Bytes, key);
    QFETCH(Bytes, plain);
    QFETCH(Bytes, cipher);
    // Works on a copy so plain is still there for the round-trip check.
    Bytes p = plain;
    FirmwareModel::encipher(p.data(), key.data(), kTable);
    QCOMPARE(hex(p), hex(cipher));
    // Deciphering in place must restore the plain bytes exactly.
    FirmwareModel::decipher(p.data(), key.data(), kTable);
    QCOMPARE(hex(p), hex(plain));
    // Key bytes 0 and 7 take no part.
    Bytes otherKey = key;
    // p holds plain again at this point, so enciphering with the altered key must give the same
    // cipher text as before; this is why keyFor can leave those bytes zero.
    otherKey[0] = 0x5a;
    otherKey[7] = 0xa5;
    FirmwareModel::encipher(p.data(), otherKey.data(), kTable);
    QCOMPARE(hex(p), hex(cipher));
}

void TestSim::checksum_data()
{
    QTest::addColumn<Bytes>("report");
    QTest::addColumn<int>("expected");
    QTest::newRow("0B 02") << command(0x0b, {0x02}) << 0xf2;
    // A command of all zeros still carries a checksum of 0xff, not 0.
    QTest::newRow("all zero") << command(0x00) << 0xff;
    QTest::newRow("01 02") << command(0x01, {0x02}) << 0xfc;
}

void TestSim::checksum()
{
    QFETCH(Bytes, report);
    QFETCH(int, expected);
    QCOMPARE(int(report[8]), expected);
}

void TestSim::modelReplies_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<Seed>("seed");
    QTest::addColumn<Bytes>("cmd");
    QTest::addColumn<Bytes>("reply"); // reply bytes 1..5
    // A seed writes firmware state before the command, so each reply can be traced back to it.
    const Seed none = [](FirmwareState &) {};
    // A handshake echoes its four parameters after the code byte 0x00.
    QTest::newRow("553 handshake") << 553 << none << command(0x00, {9, 8, 7, 6}) << Bytes{0x00, 9, 8, 7, 6};
    QTest::newRow("560 handshake") << 560 << none << command(0x00, {1, 2, 3, 4}) << Bytes{0x00, 1, 2, 3, 4};
    QTest::newRow("553 83H options") << 553 << Seed([](FirmwareState &s) { s.keyboardOptions = {1, 2, 3, 0x44}; })
                                     << command(0x83) << Bytes{0x83, 1, 2, 3, 0x44};
    QTest::newRow("553 8BH stage") << 553 << Seed([](FirmwareState &s) { s.currentDpiStage = 5; })
                                   << command(0x8b) << Bytes{0x8b, 5, 0, 0, 0};
    // Only the first two option bytes come back; the 9, 9 seeded into the last two read as zeros.
    QTest::newRow("560 81H options") << 560 << Seed([](FirmwareState &s) { s.keyboardOptions = {0x08, 0x10, 9, 9}; })
                                     << command(0x81) << Bytes{0x81, 0x08, 0x10, 0, 0};
    QTest::newRow("560 82H profile") << 560 << Seed([](FirmwareState &s) { s.currentProfile = 3; })
                                     << command(0x82) << Bytes{0x82, 3, 0, 0, 0};
    // 84H names a profile in its parameter and gets back that profile's stage.
    QTest::newRow("560 84H stage of profile") << 560 << Seed([](FirmwareState &s) { s.profileDpiStage[1] = 4; })
                                              << command(0x84, {1}) << Bytes{0x84, 1, 4, 0, 0};
    // A 553 model sent a code from the other family answers with the code and zeros.
    QTest::newRow("553 code of the other family") << 553 << none << command(0x81) << Bytes{0x81, 0, 0, 0, 0};
}

void TestSim::modelReplies()
{
    QFETCH(int, family);
    QFETCH(Seed, seed);
    QFETCH(Bytes, cmd);
    QFETCH(Bytes, reply);
    // Every row runs once in clear and once with the cipher on, keyed from 135792.
    for (bool isEncode : {false, true}) {
        FirmwareModel model(family == 560 ? FirmwareModel::Family::F560 : FirmwareModel::Family::F553, 32, isEncode);
        seed(model.state());
        const Bytes key = keyFor("135792");
        Bytes sent = cmd;
        // Only bytes 1 to 8 are enciphered; the report id stays in clear.
        if (isEncode)
            FirmwareModel::encipher(&sent[1], key.data(), kTable);
        QVERIFY(model.setFeature(sent.data(), sent.size()));
        Bytes got = model.getFeature(9);
        QCOMPARE(int(got.size()), 9);
        if (isEncode)
            FirmwareModel::decipher(&got[1], key.data(), kTable);
        // Compares the code and the four data bytes; byte 8 is then checked against a fresh
        // checksum of the deciphered reply.
        QCOMPARE(hex(Bytes(got.begin() + 1, got.begin() + 6)), hex(reply));
        QCOMPARE(int(got[8]), int(FirmwareModel::checksum(&got[1])));
    }
}

void TestSim::modelKeepsSettings_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<Bytes>("cmd");
    QTest::addColumn<StateCheck>("check");
    QTest::newRow("553 01H report rate") << 553 << command(0x01, {2})
                                         << StateCheck([](const FirmwareState &s) { return s.reportRate == 2; });
    QTest::newRow("553 02H key matrix") << 553 << command(0x02, {3})
                                        << StateCheck([](const FirmwareState &s) { return s.currentKeyMatrix == 3; });
    QTest::newRow("553 03H options") << 553 << command(0x03, {1, 2, 3, 0x40})
                                     << StateCheck([](const FirmwareState &s) {
                                            return s.keyboardOptions == std::array<uint8_t, 4>{1, 2, 3, 0x40};
                                        });
    // The three values land in the slot named by the fifth parameter, here 2, and slot 0 stays all
    // zero.
    QTest::newRow("553 04H recoil slot 2") << 553 << command(0x04, {0, 5, 0x10, 0xf6, 2})
                                           << StateCheck([](const FirmwareState &s) {
                                                  return s.recoil[2] == std::array<uint8_t, 3>{5, 0x10, 0xf6}
                                                         && s.recoil[0] == std::array<uint8_t, 3>{};
                                              });
    QTest::newRow("553 0BH stage") << 553 << command(0x0b, {4})
                                   << StateCheck([](const FirmwareState &s) { return s.currentDpiStage == 4; });
    QTest::newRow("553 0CH colour") << 553 << command(0x0c, {0x10, 0x20, 0x30})
                                    << StateCheck([](const FirmwareState &s) {
                                           return s.fixedColor == std::array<uint8_t, 3>{0x10, 0x20, 0x30};
                                       });
    QTest::newRow("553 0DH effect") << 553 << command(0x0d, {3, 1, 2})
                                    << StateCheck([](const FirmwareState &s) {
                                           return s.ledEffect == 3 && s.ledOption1 == 1 && s.ledOption2 == 2;
                                       });
    // 560 01H sets only the first two option bytes.
    QTest::newRow("560 01H options") << 560 << command(0x01, {0x08, 0x01})
                                     << StateCheck([](const FirmwareState &s) {
                                            return s.keyboardOptions[0] == 0x08 && s.keyboardOptions[1] == 0x01;
                                        });
    QTest::newRow("560 02H profile") << 560 << command(0x02, {1})
                                     << StateCheck([](const FirmwareState &s) { return s.currentProfile == 1; });
    // Profile 1 must keep the starting value the check expects, 1, while profile 3 takes the new
    // rate.
    QTest::newRow("560 03H rate of profile 3") << 560 << command(0x03, {3, 4})
                                               << StateCheck([](const FirmwareState &s) {
                                                      return s.profileReportRate[3] == 4 && s.profileReportRate[1] == 1;
                                                  });
    QTest::newRow("560 04H stage of profile 2") << 560 << command(0x04, {2, 6})
                                                << StateCheck([](const FirmwareState &s) {
                                                       // Only profile 2's stage changes; profile 1 still
                                                       // reads 1.
                                                       return s.profileDpiStage[2] == 6 && s.profileDpiStage[1] == 1;
                                                   });
}

void TestSim::modelKeepsSettings()
{
    QFETCH(int, family);
    QFETCH(Bytes, cmd);
    QFETCH(StateCheck, check);
    FirmwareModel model(family == 560 ? FirmwareModel::Family::F560 : FirmwareModel::Family::F553, 32, false);
    QVERIFY(model.setFeature(cmd.data(), cmd.size()));
    QVERIFY(check(model.state()));
    // A known command is not counted as unknown and enters the history exactly once.
    QCOMPARE(model.state().unknownCommands, 0);
    QCOMPARE(int(model.state().commandHistory.size()), 1);
}

void TestSim::modelAssemblesBlocks_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("reportLength");
    QTest::addColumn<Bytes>("cmd");
    QTest::addColumn<Bytes>("block");
    QTest::addColumn<StateCheck>("check");
    const Bytes b64 = pattern(64, 1), b128 = pattern(128, 0x80), b8 = pattern(8, 0x10);
    // Matrix 2 is stored at index 1, with 0x40 = 64 bytes, and arrives as two 32-byte reports.
    QTest::newRow("553 12H matrix 2, 64 bytes in 32") << 553 << 32 << command(0x12, {2, 0x40, 0x08}) << b64
        << StateCheck([b64](const FirmwareState &s) { return std::equal(b64.begin(), b64.end(), s.keyMatrices[1].begin()); });
    // Macro 12 lands at index 11; 0x80 = 128 bytes arrive as two 64-byte reports.
    QTest::newRow("553 13H macro 12, 128 bytes in 64") << 553 << 64 << command(0x13, {12, 0x80}) << b128
        << StateCheck([b128](const FirmwareState &s) { return std::equal(b128.begin(), b128.end(), s.macros[11].begin()); });
    QTest::newRow("553 11H DPI block, 3 stages") << 553 << 32 << command(0x11, {3, 0x08}) << b8
        << StateCheck([b8](const FirmwareState &s) {
               return s.dpiStageCount == 3 && std::equal(b8.begin(), b8.end(), s.dpiBlock.begin());
           });
    // Colour blocks are kept in a map keyed by type, here key 2, not by a shifted index.
    QTest::newRow("553 10H type 2 colours") << 553 << 32 << command(0x10, {2, 4}) << Bytes{0x21, 0x43, 0x65, 0x87}
        << StateCheck([](const FirmwareState &s) {
               return s.ledColorBlocks.count(2) && s.ledColorBlocks.at(2) == Bytes{0x21, 0x43, 0x65, 0x87};
           });
    QTest::newRow("560 0DH matrix 4, 128 bytes") << 560 << 32 << command(0x0d, {4, 0x80}) << b128
        << StateCheck([b128](const FirmwareState &s) { return std::equal(b128.begin(), b128.end(), s.keyMatrices[3].begin()); });
    // Profiles are indexed as given: profile 3 is profiles[3], and profile 2's first byte stays 0.
    QTest::newRow("560 0CH profile 3") << 560 << 32 << command(0x0c, {3, 0x80}) << b128
        << StateCheck([b128](const FirmwareState &s) {
               return std::equal(b128.begin(), b128.end(), s.profiles[3].begin()) && s.profiles[2][0] == 0;
           });
    // On 560, macro 1 lands at index 0.
    QTest::newRow("560 0FH macro 1") << 560 << 64 << command(0x0f, {1, 0x80}) << b128
        << StateCheck([b128](const FirmwareState &s) { return std::equal(b128.begin(), b128.end(), s.macros[0].begin()); });
}

void TestSim::modelAssemblesBlocks()
{
    QFETCH(int, family);
    QFETCH(int, reportLength);
    QFETCH(Bytes, cmd);
    QFETCH(Bytes, block);
    QFETCH(StateCheck, check);
    FirmwareModel model(family == 560 ? FirmwareModel::Family::F560 : FirmwareModel::Family::F553, reportLength, false);
    QVERIFY(model.setFeature(cmd.data(), cmd.size()));
    // The chunk is the report length unless the block is shorter: an 8-byte block at 32 goes as
    // one report.
    const size_t chunk = std::min(block.size(), size_t(reportLength));
    for (size_t off = 0; off < block.size(); off += chunk) {
        // Before each chunk the block is still pending and the state does not match yet, so
        // nothing is stored until the last chunk.
        QVERIFY(model.blockPending());
        QVERIFY(!check(model.state()));
        Bytes report(size_t(reportLength) + 1, 0);
        // Report id 0 in byte 0, the payload after it, and zero padding up to reportLength.
        std::copy_n(block.begin() + long(off), chunk, report.begin() + 1);
        QVERIFY(model.writeOutput(report.data(), report.size()));
    }
    QVERIFY(!model.blockPending());
    QVERIFY(check(model.state()));
    // One block completed, counted once even when it took several reports.
    QCOMPARE(model.state().blocksCompleted, 1);
}

void TestSim::modelDropsBadReports()
{
    FirmwareModel model(FirmwareModel::Family::F553, 32, false);
    Bytes bad = command(0x01, {3});
    // Flipping one checksum bit: setFeature still accepts the report, but counts it as a bad
    // checksum and ignores it otherwise.
    bad[8] ^= 1;
    QVERIFY(model.setFeature(bad.data(), bad.size()));
    QCOMPARE(model.state().badChecksums, 1);
    // The rate keeps its starting value of 1 rather than the 3 sent.
    QCOMPARE(int(model.state().reportRate), 1);
    QVERIFY(model.state().commandHistory.empty());

    // A report shorter than nine bytes is refused outright, unlike the bad checksum, which is
    // accepted and counted.
    const Bytes shortReport = {0x00, 0x01, 0x03};
    QVERIFY(!model.setFeature(shortReport.data(), shortReport.size()));
    Bytes numbered = command(0x01, {3});
    // A nonzero report id is refused as well.
    numbered[0] = 5;
    QVERIFY(!model.setFeature(numbered.data(), numbered.size()));

    // Output reports that no command announced are not data.
    const Bytes stray(33, 0x11);
    QVERIFY(!model.writeOutput(stray.data(), stray.size()));

    // With the cipher on, a report sent in clear does not decipher to a command.
    FirmwareModel ciphered(FirmwareModel::Family::F553, 32, true);
    const Bytes clear = command(0x01, {3});
    QVERIFY(ciphered.setFeature(clear.data(), clear.size()));
    QCOMPARE(ciphered.state().badChecksums, 1);
    QCOMPARE(int(ciphered.state().reportRate), 1);

    // A new command abandons an unfinished block.
    const Bytes matrix = command(0x12, {1, 0x40, 0x08});
    QVERIFY(model.setFeature(matrix.data(), matrix.size()));
    // 33 bytes with report id 0: the first half of the 64-byte matrix at report length 32.
    Bytes half(33, 0x22);
    half[0] = 0;
    QVERIFY(model.writeOutput(half.data(), half.size()));
    const Bytes rate = command(0x01, {2});
    QVERIFY(model.setFeature(rate.data(), rate.size()));
    // The second half now has no block to join, so writeOutput refuses it.
    QVERIFY(!model.writeOutput(half.data(), half.size()));
    QCOMPARE(model.state().blocksCompleted, 0);
    // Matrix 1, at index 0, never received even the half that was sent.
    QCOMPARE(int(model.state().keyMatrices[0][0]), 0);
}

void TestSim::modelProfileRead()
{
    // A 560 model with the cipher on: the read command must be enciphered.
    FirmwareModel model(FirmwareModel::Family::F560, 32, true);
    const Bytes profile = pattern(128, 0x40);
    std::copy(profile.begin(), profile.end(), model.state().profiles[2].begin());
    const Bytes cmd = [] {
        Bytes c = command(0x8c, {2});
        const Bytes key = keyFor("135792");
        FirmwareModel::encipher(&c[1], key.data(), kTable);
        return c;
    }();
    QVERIFY(model.setFeature(cmd.data(), cmd.size()));
    // The reply of a block read travels in clear.
    QCOMPARE(hex(model.getFeature(9)).left(8), QByteArray("00 8c 02"));
    Bytes got;
    // The 128-byte profile follows as queued input reports of 32 bytes each, four in all.
    while (model.hasInput()) {
        const Bytes report = model.takeInput();
        QCOMPARE(int(report.size()), 32);
        got.insert(got.end(), report.begin(), report.end());
    }
    QCOMPARE(hex(got), hex(profile));
}

// --- testbed ------------------------------------------------------------------

void TestSim::enumeration_data()
{
    QTest::addColumn<std::vector<MouseConfig>>("mice");
    QTest::addColumn<int>("pid");
    QTest::addColumn<QStringList>("expected"); // "usagePage/usage" per interface, in order

    // A default MouseConfig exposes two interfaces with these usage pairs.
    QTest::newRow("shipped mouse") << std::vector<MouseConfig>{MouseConfig{}} << 0x0001
                                   << QStringList{"ff00/ff00", "ff01/ff01"};
    MouseConfig other;
    other.pid = 0x0002;
    other.usagePage = 0x000c;
    other.usage = 0x0001;
    other.usagePage2 = 0xff12;
    other.usage2 = 0x0080;
    QTest::newRow("second mouse by its pid") << std::vector<MouseConfig>{MouseConfig{}, other} << 0x0002
                                             << QStringList{"000c/0001", "ff12/0080"};
    // With pid 0 hid_enumerate matches any product, so all four interfaces of both mice appear.
    QTest::newRow("both mice with pid 0") << std::vector<MouseConfig>{MouseConfig{}, other} << 0x0000
                                          << QStringList{"ff00/ff00", "ff01/ff01", "000c/0001", "ff12/0080"};
    MouseConfig away;
    away.attached = false;
    // A mouse configured as not attached has no nodes to enumerate.
    QTest::newRow("not attached") << std::vector<MouseConfig>{away} << 0x0001 << QStringList{};
}

void TestSim::enumeration()
{
    QFETCH(std::vector<MouseConfig>, mice);
    QFETCH(int, pid);
    QFETCH(QStringList, expected);
    Testbed bed(mice);
    QVERIFY2(bed.ok(), bed.error().c_str());
    QStringList seen;
    for (const Found &f : enumerate(0x1209, uint16_t(pid)))
        seen << QString::asprintf("%04x/%04x", f.usagePage, f.usage);
    // Both lists are sorted, so the comparison ignores enumeration order.
    seen.sort();
    expected.sort();
    QCOMPARE(seen, expected);
}

void TestSim::handshake_data()
{
    QTest::addColumn<bool>("isEncode");
    QTest::addColumn<QString>("deviceCode");
    QTest::addColumn<QString>("hostCode");
    QTest::addColumn<bool>("passes");
    QTest::newRow("clear") << false << "135792" << "135792" << true;
    QTest::newRow("cipher, shipped code") << true << "135792" << "135792" << true;
    QTest::newRow("cipher, own code") << true << "a1B2c3" << "a1B2c3" << true;
    // Device and host are keyed differently, so the challenge does not come back intact.
    QTest::newRow("cipher, wrong code") << true << "a1B2c3" << "135792" << false;
}

// The host's side of the handshake, written out: challenge in, challenge back.
void TestSim::handshake()
{
    QFETCH(bool, isEncode);
    QFETCH(QString, deviceCode);
    QFETCH(QString, hostCode);
    QFETCH(bool, passes);
    MouseConfig c = mouse(553, 32, isEncode);
    c.sCode = deviceCode.toStdString();
    Testbed bed({c});
    QVERIFY2(bed.ok(), bed.error().c_str());
    Device dev(bed.commandNode());
    QVERIFY(dev.h);
    const Bytes key = keyFor(hostCode.toStdString());
    // The challenge bytes are arbitrary; only their echo in the reply matters.
    Bytes cmd = command(0x00, {0xde, 0xad, 0x01, 0x7f});
    if (isEncode)
        FirmwareModel::encipher(&cmd[1], key.data(), kTable);
    QCOMPARE(dev.set(cmd), 9);
    Bytes reply = dev.get();
    QCOMPARE(int(reply.size()), 9);
    if (isEncode)
        FirmwareModel::decipher(&reply[1], key.data(), kTable);
    // Reply bytes 2 to 5 match the challenge exactly when the codes agree.
    QCOMPARE(hex(Bytes(reply.begin() + 2, reply.begin() + 6)) == "de ad 01 7f", passes);
}

void TestSim::blockWrittenInChunks_data()
{
    QTest::addColumn<int>("reportLength");
    QTest::newRow("32") << 32;
    QTest::newRow("64") << 64;
}

void TestSim::blockWrittenInChunks()
{
    QFETCH(int, reportLength);
    Testbed bed({mouse(553, reportLength)});
    QVERIFY2(bed.ok(), bed.error().c_str());
    Device dev(bed.commandNode());
    QVERIFY(dev.h);
    // 8 DPI bytes and then a 64-byte matrix, both sent through the hidraw node the way the host
    // does.
    const Bytes dpi = {0x03, 0x31, 0x58, 0x80, 0x80, 0x80, 0x80, 0x80};
    sendBlock(dev, command(0x11, {3, 0x08}), dpi, reportLength);
    const Bytes matrix = pattern(64, 0xa0);
    sendBlock(dev, command(0x12, {4, 0x40, 0x08}), matrix, reportLength);

    // A local copy of the state, taken after both blocks have been sent.
    const FirmwareState s = bed.state();
    QCOMPARE(hex(Bytes(s.dpiBlock.begin(), s.dpiBlock.end())), hex(dpi));
    QCOMPARE(int(s.dpiStageCount), 3);
    QCOMPARE(hex(Bytes(s.keyMatrices[3].begin(), s.keyMatrices[3].begin() + 64)), hex(matrix));
    QCOMPARE(s.blocksCompleted, 2);
    // Every output report carried reportLength payload bytes after the report id.
    int writes = 0;
    for (const auto &r : bed.traffic())
        if (r.op == Operation::Write) {
            ++writes;
            QCOMPARE(int(r.bytes.size()), reportLength + 1);
        }
    // One output report for the 8 DPI bytes plus 64 / reportLength rounded up for the matrix: 1 +
    // 2 = 3 at 32, and 1 + 1 = 2 at 64.
    QCOMPARE(writes, 1 + (64 + reportLength - 1) / reportLength);
}

void TestSim::profileReadThroughInputReports()
{
    Testbed bed({mouse(560, 32, true)});
    QVERIFY2(bed.ok(), bed.error().c_str());
    const Bytes profile = pattern(128, 7);
    // editState changes the firmware state of the running testbed before any client opens it.
    bed.editState([&](FirmwareState &s) { std::copy(profile.begin(), profile.end(), s.profiles[1].begin()); });
    Device dev(bed.commandNode());
    QVERIFY(dev.h);
    Bytes cmd = command(0x8c, {1});
    const Bytes key = keyFor("135792");
    FirmwareModel::encipher(&cmd[1], key.data(), kTable);
    // The command is enciphered because this mouse uses the cipher; only the size of the reply is
    // checked.
    QCOMPARE(dev.set(cmd), 9);
    QCOMPARE(int(dev.get().size()), 9);
    Bytes got;
    for (int i = 0; i < 4; ++i) {
        Bytes buf(33, 0);
        QCOMPARE(hid_read(dev.h, buf.data(), buf.size()), 32); // no report id on input reports
        got.insert(got.end(), buf.begin(), buf.begin() + 32);
    }
    QCOMPARE(hex(got), hex(profile));
    Bytes none(33, 0);
    // After four reports nothing more is queued: a 50 ms read returns 0.
    QCOMPARE(hid_read_timeout(dev.h, none.data(), none.size(), 50), 0);
}

void TestSim::unplugAndPlug()
{
    // A default testbed, which these tests expect to show one mouse with two interfaces under pid
    // 0x0001.
    Testbed bed;
    QVERIFY2(bed.ok(), bed.error().c_str());
    bed.editState([](FirmwareState &s) { s.currentDpiStage = 6; });
    const std::string cmdPath = bed.commandNode(), evtPath = bed.eventNode();
    Device cmd(cmdPath), evt(evtPath);
    // Both nodes are opened before the unplug, to see what happens to live handles.
    QVERIFY(cmd.h && evt.h);

    bed.unplug();
    QVERIFY(!bed.attached());
    // After the unplug the mouse neither enumerates nor opens by path.
    QVERIFY(enumerate(0x1209, 0x0001).empty());
    QVERIFY(!Device(cmdPath).h);
    // A live handle's writes fail with -1.
    QCOMPARE(cmd.set(command(0x8b)), -1);
    unsigned char buf[4];
    // The read fails with -1 rather than timing out with 0.
    QCOMPARE(hid_read_timeout(evt.h, buf, 4, 1000), -1);
    bed.sendDpiEvent(2); // nobody presses a button on a mouse that is not there
    // The stage set before the unplug is untouched.
    QCOMPARE(int(bed.state().currentDpiStage), 6);

    bed.plug();
    QVERIFY(bed.attached());
    QCOMPARE(int(enumerate(0x1209, 0x0001).size()), 2);
    // Handles from before the unplug stay dead; a new open works and finds
    // the settings the device kept.
    QCOMPARE(cmd.set(command(0x8b)), -1);
    Device again(bed.commandNode());
    QVERIFY(again.h);
    QCOMPARE(again.set(command(0x8b)), 9);
    // Byte 2 of the 8BH reply is the stage, still 6 from before the unplug.
    QCOMPARE(int(again.get().at(2)), 6);
}

// A long run of unplugging and plugging in, as a user with a loose cable
// makes: each time a client tries the removed node (as a listener does when
// the mouse goes) and then reads a DPI event from the new one. Client and
// simulator must hold out; umockdev keeps per-process tables of 50 entries.
void TestSim::replugStorm()
{
    // 200 cycles, several times the 50-entry tables, so anything left behind per replug would run
    // out.
    constexpr int replugs = 200;
    Testbed bed;
    QVERIFY2(bed.ok(), bed.error().c_str());
    for (int n = 1; n <= replugs; ++n) {
        const std::string gone = bed.eventNode();
        bed.unplug();
        QVERIFY(!Device(gone).h);
        bed.plug();
        Device evt(bed.eventNode());
        QVERIFY2(evt.h, qPrintable(QStringLiteral("replug %1").arg(n)));
        // Stages cycle through 1 to 8: n = 7 gives 8, n = 8 gives 1.
        const uint8_t stage = uint8_t(n % 8 + 1);
        bed.sendDpiEvent(stage);
        unsigned char report[4] = {};
        QCOMPARE(hid_read_timeout(evt.h, report, 4, 1000), 4);
        // The stage is the fourth byte of the 4-byte event report.
        QCOMPARE(int(report[3]), int(stage));
    }
}

void TestSim::unplugAtOperation_data()
{
    QTest::addColumn<Operation>("op");
    QTest::addColumn<int>("nth");
    QTest::addColumn<int>("reached"); // operations of that kind that reached the device
    // Unplugging at the first open makes the open itself fail, so no open reaches the device.
    QTest::newRow("first open") << Operation::Open << 1 << 0;
    // The first output report gets through; the second is where the unplug happens.
    QTest::newRow("second output report") << Operation::Write << 2 << 1;
    QTest::newRow("command report") << Operation::SetFeature << 1 << 0;
}

// A transaction: open, command report, two output reports.
void TestSim::unplugAtOperation()
{
    QFETCH(Operation, op);
    QFETCH(int, nth);
    QFETCH(int, reached);
    Testbed bed;
    QVERIFY2(bed.ok(), bed.error().c_str());
    const std::string path = bed.commandNode();
    // Arms the unplug to happen on the nth operation of that kind.
    bed.unplugAt(op, nth);
    bool failed = false;
    {
        // Closed at the end of this block, before the checks run.
        Device dev(path);
        failed = !dev.h;
        if (dev.h) {
            failed = dev.set(command(0x12, {1, 0x40, 0x08})) != 9;
            // Stops at the first failure, so no later operation is attempted.
            for (int n = 0; n < 2 && !failed; ++n)
                failed = dev.writeChunk(pattern(32, 0), 32) != 33;
        }
    }
    QVERIFY(failed);
    QVERIFY(!bed.attached());
    QVERIFY(!Device(path).h);
    // The 64-byte matrix needed both 32-byte chunks, so no block completes.
    QCOMPARE(bed.state().blocksCompleted, 0);
    int seen = 0;
    // Counts the logged operations of the armed kind; each bool adds 0 or 1.
    for (const auto &r : bed.traffic())
        seen += r.op == op;
    QCOMPARE(seen, reached);
}

void TestSim::blockingReadEndsOnUnplug()
{
    Testbed bed;
    QVERIFY2(bed.ok(), bed.error().c_str());
    Device dev(bed.commandNode());
    QVERIFY(dev.h);
    int result = 0;
    // hid_read here has no timeout, so only the unplug can end it; join waits for that.
    std::thread reader([&] {
        unsigned char buf[33];
        result = hid_read(dev.h, buf, sizeof buf); // blocks: the device has nothing to send
    });
    // 100 ms lets the thread get into the read before the unplug comes.
    QTest::qWait(100);
    bed.unplug();
    reader.join();
    QCOMPARE(result, -1);
}

// The event listener's pattern: read a report, wait for the next, and open
// the interface again at once when the read fails. The unplug wakes the reader
// while it is still announcing the removal; the new open must fail like an
// open of a removed node (hidapi 0.13.1 frees the handle and then writes into
// it when its size query fails after open() got through, which kills the
// reading thread).
void TestSim::reopenAfterUnplugFails()
{
    Testbed bed;
    QVERIFY2(bed.ok(), bed.error().c_str());
    const std::string path = bed.eventNode();
    // One event is queued beforehand, so the first read returns at once.
    bed.sendDpiEvent(3);
    int firstRead = 0, lastRead = 0;
    // Starts true, so the check also fails if the thread never reached the reopen.
    bool reopened = true;
    std::thread listener([&] {
        hid_device *h = hid_open_path(path.c_str());
        if (!h)
            return;
        unsigned char buf[4];
        firstRead = hid_read_timeout(h, buf, sizeof buf, 1000);
        lastRead = hid_read(h, buf, sizeof buf); // waits: nothing more is queued
        hid_close(h);
        hid_device *again = hid_open_path(path.c_str());
        reopened = again != nullptr;
        if (again)
            hid_close(again);
    });
    QTest::qWait(100);
    bed.unplug();
    listener.join();
    QCOMPARE(firstRead, 4);
    QCOMPARE(lastRead, -1);
    QVERIFY(!reopened);
}

// A node opened just before the unplug: its descriptor size query, the rest
// of hid_open_path, still answers; every other operation fails.
void TestSim::openBeforeUnplugStillOpens()
{
    Testbed bed;
    QVERIFY2(bed.ok(), bed.error().c_str());
    // A raw open that bypasses hidapi, so the descriptor stays open across the unplug.
    const int fd = ::open(bed.commandNode().c_str(), O_RDWR | O_CLOEXEC);
    QVERIFY(fd >= 0);
    bed.unplug();
    int size = 0;
    QCOMPARE(::ioctl(fd, HIDIOCGRDESCSIZE, &size), 0);
    QVERIFY(size > 0);
    hidraw_devinfo info{};
    QCOMPARE(::ioctl(fd, HIDIOCGRAWINFO, &info), -1);
    // errno is read straight after the failing ioctl, before another call can change it.
    QCOMPARE(errno, ENODEV);
    ::close(fd);
}

void TestSim::udevEventsOnPlugAndUnplug()
{
    // Starts unplugged, so plugging in produces add events.
    MouseConfig c;
    c.attached = false;
    Testbed bed({c});
    QVERIFY2(bed.ok(), bed.error().c_str());
    udev *u = udev_new();
    udev_monitor *mon = udev_monitor_new_from_netlink(u, "udev");
    QVERIFY(mon);
    // Only hidraw events are collected.
    udev_monitor_filter_add_match_subsystem_devtype(mon, "hidraw", nullptr);
    QCOMPARE(udev_monitor_enable_receiving(mon), 0);
    // Drains events until 500 ms pass with none, so one call gathers everything a plug or unplug
    // produced; they are sorted because the two nodes may come in either order.
    auto collect = [mon] {
        QStringList events;
        pollfd pfd{udev_monitor_get_fd(mon), POLLIN, 0};
        while (poll(&pfd, 1, 500) > 0) {
            udev_device *d = udev_monitor_receive_device(mon);
            if (!d)
                break;
            events << QString("%1 %2").arg(udev_device_get_action(d), udev_device_get_devnode(d));
            udev_device_unref(d);
        }
        events.sort();
        return events;
    };
    bed.plug();
    const QString cmd = QString::fromStdString(bed.commandNode()), evt = QString::fromStdString(bed.eventNode());
    // One add per node, for the command and the event interface.
    QCOMPARE(collect(), QStringList({"add " + cmd, "add " + evt}));
    bed.unplug();
    QCOMPARE(collect(), QStringList({"remove " + cmd, "remove " + evt}));
    udev_monitor_unref(mon);
    udev_unref(u);
}

void TestSim::injectedFailure_data()
{
    QTest::addColumn<Operation>("op");
    QTest::addColumn<Attempt>("attempt");
    // Each attempt reports whether its operation succeeded; the open row opens a fresh handle,
    // while the others reuse the test's.
    QTest::newRow("open") << Operation::Open << Attempt([](Testbed &bed, Device &) {
        return Device(bed.commandNode()).h != nullptr;
    });
    QTest::newRow("set_feature") << Operation::SetFeature << Attempt([](Testbed &, Device &d) {
        return d.set(command(0x01, {4})) == 9;
    });
    QTest::newRow("get_feature") << Operation::GetFeature << Attempt([](Testbed &, Device &d) {
        return d.get().size() == 9;
    });
    QTest::newRow("write") << Operation::Write << Attempt([](Testbed &, Device &d) {
        return d.writeChunk({1, 2, 3}, 32) == 33;
    });
    // Each attempt opens the event node anew and queues one event before reading.
    QTest::newRow("read") << Operation::Read << Attempt([](Testbed &bed, Device &) {
        Device evt(bed.eventNode());
        bed.sendDpiEvent(2);
        unsigned char buf[4];
        return hid_read_timeout(evt.h, buf, 4, 1000) == 4; // a failed read leaves the event queued
    });
}

void TestSim::injectedFailure()
{
    QFETCH(Operation, op);
    QFETCH(Attempt, attempt);
    Testbed bed;
    QVERIFY2(bed.ok(), bed.error().c_str());
    Device dev(bed.commandNode());
    QVERIFY(dev.h);
    // Clears the set-up open from the log, so only the attempts are counted.
    bed.clearTraffic();
    // The next two operations of this kind fail, and the third goes through.
    bed.fail(op, 2);
    QVERIFY(!attempt(bed, dev));
    QVERIFY(!attempt(bed, dev));
    QVERIFY(attempt(bed, dev));
    // Failed operations never reached the device.
    int seen = 0;
    for (const auto &r : bed.traffic())
        seen += r.op == op;
    // Exactly one: the third attempt, which succeeded.
    QCOMPARE(seen, 1);
}

void TestSim::trafficLog()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("traffic.log");
    Testbed bed;
    QVERIFY2(bed.ok(), bed.error().c_str());
    // Traffic also goes to this file, one line per entry.
    QVERIFY(bed.setTrafficFile(file.toStdString()));
    {
        Device dev(bed.commandNode());
        QCOMPARE(dev.set(command(0x8b)), 9);
        QCOMPARE(int(dev.get().size()), 9);
        // A one-byte chunk at report length 4 goes out as five bytes, "00 ab 00 00 00".
        QCOMPARE(dev.writeChunk({0xab}, 4), 5);
    }
    // umockdev notices a close when the client's socket ends: asynchronously.
    QTRY_COMPARE(int(bed.traffic().size()), 5);
    {
        Device evt(bed.eventNode());
        bed.sendDpiEvent(3);
        unsigned char buf[4];
        QCOMPARE(hid_read_timeout(evt.h, buf, 4, 1000), 4);
    }
    // The reply to 8BH carries stage 1, and its checksum 73 is one below the command's 74, as the
    // extra 01 in the sum gives.
    const QStringList expected = {
        "cmd open",
        "cmd set_feature 00 8b 00 00 00 00 00 00 74",
        "cmd get_feature 00 8b 01 00 00 00 00 00 73",
        "cmd write 00 ab 00 00 00",
        "cmd close",
        "evt open",
        "evt read 06 07 00 03",
        "evt close",
    };
    // Also waits for evt close, which arrives asynchronously like cmd close.
    QTRY_COMPARE(int(bed.traffic().size()), 8);
    const std::vector<std::string> lines = bed.trafficLines();
    QCOMPARE(withoutTimes(lines), expected);
    // Each line holds milliseconds, the node (cmd or evt), the operation, and then the bytes as
    // lowercase two-digit hex.
    const QRegularExpression format("^\\d+ (cmd|evt) (open|close|set_feature|get_feature|write|read)( [0-9a-f]{2})*$");
    long long last = 0;
    for (const std::string &l : lines) {
        QVERIFY2(format.match(QString::fromStdString(l)).hasMatch(), l.c_str());
        // stoll reads the leading number and stops at the space.
        const long long ms = std::stoll(l);
        // Times never go backwards from one line to the next.
        QVERIFY(ms >= last);
        last = ms;
    }
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file holds as many lines as the log kept in memory.
    QCOMPARE(QString(f.readAll()).split('\n', Qt::SkipEmptyParts).size(), int(lines.size()));
}

void TestSim::eventReports()
{
    // Both families use the same event report format.
    for (int family : {553, 560}) {
        Testbed bed({mouse(family)});
        QVERIFY2(bed.ok(), bed.error().c_str());
        Device evt(bed.eventNode());
        QVERIFY(evt.h);
        unsigned char buf[8] = {};
        // Nothing is queued yet: a 50 ms read returns 0.
        QCOMPARE(hid_read_timeout(evt.h, buf, 4, 50), 0);
        bed.sendDpiEvent(3);
        // Two events queue up and are read back in order.
        bed.sendDpiEvent(5);
        QCOMPARE(hid_read_timeout(evt.h, buf, 4, 1000), 4);
        QCOMPARE(hex(Bytes(buf, buf + 4)), QByteArray("06 07 00 03"));
        QCOMPARE(hid_read_timeout(evt.h, buf, 4, 1000), 4);
        QCOMPARE(int(buf[3]), 5);
        QCOMPARE(hid_read_timeout(evt.h, buf, 4, 50), 0);
        const FirmwareState s = bed.state();
        // The last event's stage is stored, per current profile on 560 and in currentDpiStage on
        // 553.
        QCOMPARE(int(family == 560 ? s.profileDpiStage[s.currentProfile] : s.currentDpiStage), 5);
    }
}

// --- configuration and launcher ------------------------------------------------

void TestSim::configFile_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("count");
    // Section [0] sets every key, with hex values written without 0x; the empty [1] takes the
    // defaults.
    QTest::newRow("two mice")
        << "[0]\nfamily=560\nvid=25a7\npid=fa70\nusagePage=ff02\nusage=0002\nusagePage2=ff03\nusage2=0003\n"
           "reportLength=64\nisEncode=true\nsCode=a1b2c3\nisGun=false\nattached=false\n[1]\n"
        << true << 2;
    // 554 is refused as a family.
    QTest::newRow("bad family") << "[0]\nfamily=554\n" << false << 0;
    QTest::newRow("bad hex") << "[0]\nvid=12g9\n" << false << 0;
    // Five hex digits do not fit 16 bits.
    QTest::newRow("too wide") << "[0]\npid=12345\n" << false << 0;
    QTest::newRow("bad bool") << "[0]\nisEncode=maybe\n" << false << 0;
    // An empty file has no mouse sections, which counts as an error.
    QTest::newRow("no sections") << "" << false << 0;
}

void TestSim::configFile()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, count);
    QTemporaryDir dir;
    QFile f(dir.filePath("mice.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    f.close();
    std::vector<MouseConfig> mice;
    std::string error;
    // On failure the list stays empty and an error is given; on success the error string stays
    // empty.
    QCOMPARE(marlosim::loadMouseConfigs(f.fileName().toStdString(), mice, &error), ok);
    QCOMPARE(int(mice.size()), count);
    QCOMPARE(error.empty(), ok);
    if (count == 2) {
        const MouseConfig &m = mice[0];
        QCOMPARE(m.family, 560);
        QCOMPARE(m.vid, uint16_t(0x25a7));
        QCOMPARE(m.pid, uint16_t(0xfa70));
        QCOMPARE(m.usagePage, uint16_t(0xff02));
        QCOMPARE(m.usage2, uint16_t(0x0003));
        QCOMPARE(m.reportLength, 64);
        QVERIFY(m.isEncode && !m.isGun && !m.attached);
        QCOMPARE(m.sCode, std::string("a1b2c3"));
        // mice[1] came from an empty section.
        QCOMPARE(mice[1].family, 553); // defaults
        QCOMPARE(mice[1].usagePage2, uint16_t(0xff01));
    }
}

void TestSim::launcherExitCode_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<int>("exitCode");
    // The count probe exits with the number of interfaces it finds: 2 for the default mouse, 4 for
    // two mice, 0 when detached.
    QTest::newRow("shipped mouse: two interfaces") << "" << QStringList{SIM_PROBE_EXE, "count", "1209", "0001"} << 2;
    QTest::newRow("two mice") << "[a]\n[b]\n" << QStringList{SIM_PROBE_EXE, "count", "1209", "0001"} << 4;
    QTest::newRow("detached mouse") << "[a]\nattached=false\n" << QStringList{SIM_PROBE_EXE, "count", "1209", "0001"} << 0;
    // get prints the 8BH reply and exits with 0.
    QTest::newRow("get command") << "" << QStringList{SIM_PROBE_EXE, "get", "1209", "0001"} << 0;
    QTest::newRow("program exit code") << "" << QStringList{"sh", "-c", "exit 42"} << 42;
    // A program killed by SIGTERM shows as 128 + 15.
    QTest::newRow("killed program") << "" << QStringList{"sh", "-c", "kill -TERM $$"} << 128 + 15;
    // 127 for a program that cannot be started.
    QTest::newRow("missing program") << "" << QStringList{"/nonexistent/program"} << 127;
    // 125 for a config that marlo-sim refuses, before the program runs.
    QTest::newRow("bad config") << "[a]\nfamily=1\n" << QStringList{"true"} << 125;
}

void TestSim::launcherExitCode()
{
    QFETCH(QString, config);
    QFETCH(QStringList, program);
    QFETCH(int, exitCode);
    QTemporaryDir dir;
    QStringList args;
    // Without config text no --config is passed, so marlo-sim's defaults apply.
    if (!config.isEmpty()) {
        QFile f(dir.filePath("mice.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(config.toUtf8());
        args << "--config" << f.fileName();
    }
    // -- separates marlo-sim's own options from the program and its arguments.
    args << "--traffic" << dir.filePath("traffic.log") << "--" << program;
    QProcess p;
    p.start(MARLO_SIM_EXE, args);
    // 20 s is the cap on the whole run.
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), exitCode);
    // value(1) is empty for shorter lists, so only the get row checks the output and the traffic.
    if (program.value(1) == "get") {
        QCOMPARE(p.readAllStandardOutput().trimmed(), QByteArray("00 8b 01 00 00 00 00 00 73"));
        QFile traffic(dir.filePath("traffic.log"));
        QVERIFY(traffic.open(QIODevice::ReadOnly));
        QVERIFY(traffic.readAll().contains(" cmd set_feature 00 8b 00 00 00 00 00 00 74\n"));
    }
}

void TestSim::launcherControlFifo_data()
{
    QTest::addColumn<QStringList>("probe");
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QByteArray>("trafficLine");
    // The first control line cannot be parsed; marlo-sim must report it and still act on the dpi
    // line after it.
    QTest::newRow("dpi") << QStringList{"event", "1209", "0001", "3", "10000"}
                         << QByteArray("bogus line\ndpi 3\n") << QByteArray(" evt read 06 07 00 03\n");
    // dpi 7 0 names mouse 0 explicitly.
    QTest::newRow("dpi for mouse 0") << QStringList{"event", "1209", "0001", "7", "10000"}
                                     << QByteArray("dpi 7 0\n") << QByteArray(" evt read 06 07 00 07\n");
    // No traffic line is checked for the unplug row.
    QTest::newRow("unplug") << QStringList{"gone", "1209", "0001", "10000"} << QByteArray("unplug\n") << QByteArray();
}

void TestSim::launcherControlFifo()
{
    QFETCH(QStringList, probe);
    QFETCH(QByteArray, control);
    QFETCH(QByteArray, trafficLine);
    QTemporaryDir dir;
    const QString fifo = dir.filePath("control");
    QProcess p;
    p.start(MARLO_SIM_EXE, QStringList{"--control", fifo, "--traffic", dir.filePath("traffic.log"), "--",
                                       SIM_PROBE_EXE} + probe);
    // The first line of output must be ready, and by then the fifo must exist.
    QVERIFY(p.waitForReadyRead(20000));
    QCOMPARE(p.readLine().trimmed(), QByteArray("ready"));
    struct stat st {};
    QVERIFY(stat(fifo.toLocal8Bit().constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    // With O_NONBLOCK, opening a fifo for writing fails when no reader has it open, so success
    // here shows marlo-sim is listening.
    const int fd = ::open(fifo.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK);
    QVERIFY(fd >= 0);
    // The whole control text goes in a single write.
    QCOMPARE(::write(fd, control.constData(), size_t(control.size())), ssize_t(control.size()));
    ::close(fd);
    QVERIFY(p.waitForFinished(20000));
    // marlo-sim passes on the probe's exit code, so 0 means the probe saw what it waited for.
    QCOMPARE(p.exitCode(), 0);
    if (control.startsWith("bogus"))
        QVERIFY(p.readAllStandardError().contains("ignoring control line \"bogus line\""));
    if (!trafficLine.isEmpty()) {
        QFile traffic(dir.filePath("traffic.log"));
        QVERIFY(traffic.open(QIODevice::ReadOnly));
        QVERIFY(traffic.readAll().contains(trafficLine));
    }
    QVERIFY(!QFile::exists(fifo)); // marlo-sim made it, marlo-sim removes it
}

QTEST_GUILESS_MAIN(TestSim)
#include "tst_sim.moc"
