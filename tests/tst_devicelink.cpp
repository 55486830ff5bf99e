// The device link against the simulated mouse: discovery, the exact bytes of
// every command of both families on the wire, the handshake with and without
// the report cipher, injected transfer errors and unplugging during each step
// of a transaction. Real Hid_Thread, real hidapi, simulated kernel.
#include "device/hid_thread.h"

#include "testbed.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using marlosim::Operation;

namespace {

// One testbed for the whole run, one mouse per variant; the configuration
// section n describes mouse n.
enum Mouse { M553, M553_64, M560, M560_64, M553Enc, M560Enc, VictimWrite, VictimRead, Absent, MouseCount };

// Every simulated mouse and every generated configuration section uses this vendor id, so only the
// product id tells the mice apart.
const quint16 kVid = 0x1209;
// Product ids follow the enum order: M553 gets 0x0101 and Absent, the ninth value, gets 0x0109.
// Each mouse therefore has its own id, and discovery can pair section n with simulated mouse n.
quint16 pidOf(int mouse) { return quint16(0x0101 + mouse); }

// Builds the simulator's description of one mouse from its enum value. The testbed and the
// configuration file are both derived from this function, so they always describe the same mice.
marlosim::MouseConfig mouseConfig(int mouse)
{
    marlosim::MouseConfig c;
    c.vid = kVid;
    c.pid = pidOf(mouse);
    // VictimRead is a 560 mouse and VictimWrite, which is not listed, is a 553 one. This matches
    // the 560 profile reads and 553 key-matrix writes that the failure tests run on them.
    c.family = (mouse == M560 || mouse == M560_64 || mouse == M560Enc || mouse == VictimRead) ? 560 : 553;
    // Only the two _64 variants use 64-byte reports. Every other mouse, the enciphered and victim
    // ones included, uses 32, which is why a 128-byte profile is expected as four input reports on
    // them.
    c.reportLength = (mouse == M553_64 || mouse == M560_64) ? 64 : 32;
    // Only the two Enc variants encipher command reports; the get and handshake tests compare
    // their wire bytes with the plain report to show that the cipher is applied.
    c.isEncode = (mouse == M553Enc || mouse == M560Enc);
    if (mouse == M553Enc)
        c.sCode = "a1b2c3";
    // Absent is described in the configuration file but never attached, so discovery must leave
    // both of its paths empty and any handshake with it must fail.
    if (mouse == Absent) {
        c.attached = false;
        c.usagePage = 0xff02;
        c.usage = 0x0002;
    }
    return c;
}

// Renders one "[n]" section of the configuration file. Vid and pid go out as four zero-padded hex
// digits (mouse 0: vid=1209, pid=0101), the usage page and usage as unpadded hex, and the second
// usage pair is always ff01/ff01.
QString descriptorSection(int mouse)
{
    const marlosim::MouseConfig c = mouseConfig(mouse);
    QString s = QStringLiteral("[%1]\nvid=%2\npid=%3\nusagePage=%4\nusage=%5\nusagePage2=ff01\nusage2=ff01\n"
                               "reportLength=%6\nisEncode=%7\nsCode=%8\n")
                    .arg(mouse)
                    .arg(c.vid, 4, 16, QLatin1Char('0'))
                    .arg(c.pid, 4, 16, QLatin1Char('0'))
                    .arg(c.usagePage, 0, 16)
                    .arg(c.usage, 0, 16)
                    .arg(c.reportLength)
                    .arg(c.isEncode ? QStringLiteral("true") : QStringLiteral("false"))
                    .arg(QString::fromStdString(c.sCode));
    return s;
}

// Deterministic filler where byte i is (seed + 37 * i) mod 256, so pattern(4, 1) is 01 26 4b 70.
// Different seeds give different blocks, which lets a test tell whose bytes the device ended up
// holding.
QByteArray pattern(int length, int seed)
{
    QByteArray b(length, '\0');
    for (int i = 0; i < length; ++i)
        b[i] = char((seed + i * 37) & 0xFF);
    return b;
}

// Hid_Thread takes raw uchar pointers into the array's own storage, so the array must outlive the
// call and must not be resized while the pointer is in use.
uchar *data(QByteArray &b) { return reinterpret_cast<uchar *>(b.data()); }

// Formats simulator bytes as lower-case hex pairs separated by spaces, the same form as the
// expected strings in the case tables.
QString hexBytes(const marlosim::Bytes &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size())).toHex(' ');
}

// Output reports of a block: report ID 0, one chunk, zero fill to reportLength.
QStringList outputReports(const QByteArray &block, int reportLength)
{
    QStringList lines;
    // The chunk is the report length unless the block is shorter. A 64-byte block gives two
    // reports at report length 32 and one at 64, while a 24-byte block at length 32 gives one
    // report whose last 8 data bytes stay zero. An empty block gives no reports at all.
    const int chunk = qMin(int(block.size()), reportLength);
    for (int offset = 0; offset < block.size(); offset += chunk) {
        // Each report is reportLength + 1 bytes because its first byte is report ID 0; the data
        // starts at offset 1, and the rest of the report stays zero.
        QByteArray report(reportLength + 1, '\0');
        const QByteArray part = block.mid(offset, chunk);
        report.replace(1, part.size(), part);
        lines << QStringLiteral("write ") + QString::fromLatin1(report.toHex(' '));
    }
    return lines;
}

// One row of the command-byte table. run issues the command and may fill block with the bytes it
// passed; features lists the expected command reports in order; stored, when set, checks the
// simulator state afterwards against that block.
struct WireCase
{
    const char *name;
    int family;
    // Applied through setGun before run. The 560 report-rate and DPI rows show that the gun model
    // cuts the four per-profile reports down to the one for profile 1.
    bool gun;
    std::function<void(Hid_Thread &, QByteArray &block)> run;
    QStringList features;   // command reports, hexadecimal
    // Only the first blockLength bytes of block are expected on the wire. The packed colour row
    // fills 24 bytes but expects 4.
    int blockLength;        // block written after the command report (0: none)
    std::function<bool(const marlosim::FirmwareState &, const QByteArray &block)> stored;
};

// In each expected command report here, the last byte is 0xFF minus the low byte of the sum of the
// seven bytes before it, not counting report ID 0. For example, "00 0b 02 ..." ends in 0xFF -
// (0x0b + 0x02) = 0xf2. In every row with a block, the byte after the slot equals blockLength
// (0x40 = 64, 0x80 = 128, 0x18 = 24).
QList<WireCase> wireCases()
{
    using S = marlosim::FirmwareState;
    // Compares the leading len bytes of a simulator array with those of the sent block. n defaults
    // to the array's whole size; the 553 key-matrix row passes 64, so only the part that was sent
    // is compared.
    auto block = [](const auto &array, const QByteArray &b, int n = -1) {
        const int len = n < 0 ? int(array.size()) : n;
        return QByteArray(reinterpret_cast<const char *>(array.data()), len) == b.left(len);
    };
    return {
        {"553 01H report rate", 553, false, [](Hid_Thread &h, QByteArray &) { h.hid553_01H_SetReportRate(2); },
         {"00 01 02 00 00 00 00 00 fc"}, 0, [](const S &s, const QByteArray &) { return s.reportRate == 2; }},
        {"553 0BH current DPI", 553, false, [](Hid_Thread &h, QByteArray &) { h.hid553_0BH_SetCurrentDPI(2); },
         {"00 0b 02 00 00 00 00 00 f2"}, 0, [](const S &s, const QByteArray &) { return s.currentDpiStage == 2; }},
        {"553 03H keyboard options", 553, false,
         [](Hid_Thread &h, QByteArray &) { h.hid553_03H_SetKeyboardoption(1, 2, 3, 4); },
         {"00 03 01 02 03 04 00 00 f2"}, 0,
         [](const S &s, const QByteArray &) { return s.keyboardOptions == std::array<uint8_t, 4>{1, 2, 3, 4}; }},
        {"553 04H gun data", 553, false, [](Hid_Thread &h, QByteArray &) { h.hid553_04H_SetGunData(1, 2, 3, 4); },
         {"00 04 00 01 02 03 04 00 f1"}, 0, nullptr},
        {"553 12H key matrix", 553, false,
         [](Hid_Thread &h, QByteArray &b) { b = pattern(64, 1); h.hid553_12H_SetKeyMatrix(data(b), 3); },
         {"00 12 03 40 08 00 00 00 a2"}, 64, [=](const S &s, const QByteArray &b) { return block(s.keyMatrices[2], b, 64); }},
        {"553 13H macro", 553, false,
         [](Hid_Thread &h, QByteArray &b) { b = pattern(128, 2); h.hid553_13H_SetMacroKey(5, data(b)); },
         {"00 13 05 80 00 00 00 00 67"}, 128, [=](const S &s, const QByteArray &b) { return block(s.macros[4], b); }},
        {"553 11H DPI set", 553, false,
         [](Hid_Thread &h, QByteArray &b) { b = pattern(8, 3); h.hid553_11H_SetDPISet(2, data(b)); },
         {"00 11 02 08 00 00 00 00 e4"}, 8, [=](const S &s, const QByteArray &b) { return block(s.dpiBlock, b); }},
        {"553 02H current key matrix", 553, false,
         [](Hid_Thread &h, QByteArray &) { h.hid553_02H_SetCurrentKeyMatrix(3); }, {"00 02 03 00 00 00 00 00 fa"}, 0,
         [](const S &s, const QByteArray &) { return s.currentKeyMatrix == 3; }},
        {"553 0DH LED effect", 553, false, [](Hid_Thread &h, QByteArray &) { h.hid553_0DH_SetRGBLedEffect(4, 5, 6); },
         {"00 0d 04 05 06 00 00 00 e3"}, 0,
         [](const S &s, const QByteArray &) { return s.ledEffect == 4 && s.ledOption1 == 5 && s.ledOption2 == 6; }},
        {"553 0CH fixed colour", 553, false,
         [](Hid_Thread &h, QByteArray &b) { b = QByteArray::fromHex("102030"); h.hid553_0CH_SetFixLEDColor(data(b)); },
         {"00 0c 10 20 30 00 00 00 93"}, 0, [=](const S &s, const QByteArray &b) { return block(s.fixedColor, b); }},
        {"553 10H eight-stage colours packed", 553, false,
         [](Hid_Thread &h, QByteArray &b) {
             // Eight colour values come first and filler follows. The stored check below shows
             // they reach the device packed two per byte, with the second value in the high
             // nibble, so 01 02 03 04 05 06 07 08 arrive as 21 43 65 87.
             b = QByteArray::fromHex("0102030405060708") + pattern(16, 4);
             // Only the packed 4 bytes are expected on the wire (length byte 04), although block
             // holds 24.
             h.hid553_10H_SetLED8StageColor(2, data(b));
         },
         {"00 10 02 04 00 00 00 00 e9"}, 4,
         [](const S &s, const QByteArray &) {
             // count is checked first, so a slot that was never written fails the check instead of
             // reaching at().
             return s.ledColorBlocks.count(2) && s.ledColorBlocks.at(2) == marlosim::Bytes{0x21, 0x43, 0x65, 0x87};
         }},
        {"553 10H 24 colour bytes", 553, false,
         [](Hid_Thread &h, QByteArray &b) { b = pattern(24, 5); h.hid553_10H_SetLED8StageColor(1, data(b)); },
         {"00 10 01 18 00 00 00 00 d6"}, 24,
         [=](const S &s, const QByteArray &b) { return s.ledColorBlocks.count(1) && block(s.ledColorBlocks.at(1), b); }},
        {"560 01H keyboard options", 560, false,
         [](Hid_Thread &h, QByteArray &) { h.hid560_01H_SetKeyboardoption(9, 1); }, {"00 01 09 01 00 00 00 00 f4"}, 0,
         [](const S &s, const QByteArray &) { return s.keyboardOptions[0] == 9 && s.keyboardOptions[1] == 1; }},
        {"560 03H report rate, four profiles", 560, false,
         [](Hid_Thread &h, QByteArray &) { h.hid560_03H_SetReportRate(2); },
         {"00 03 01 02 00 00 00 00 f9", "00 03 02 02 00 00 00 00 f8", "00 03 03 02 00 00 00 00 f7",
          "00 03 04 02 00 00 00 00 f6"},
         0, [](const S &s, const QByteArray &) { return s.profileReportRate == std::array<uint8_t, 5>{1, 2, 2, 2, 2}; }},
        {"560 03H report rate, gun model", 560, true, [](Hid_Thread &h, QByteArray &) { h.hid560_03H_SetReportRate(2); },
         {"00 03 01 02 00 00 00 00 f9"}, 0,
         [](const S &s, const QByteArray &) { return s.profileReportRate == std::array<uint8_t, 5>{1, 2, 1, 1, 1}; }},
        {"560 04H DPI stage, four profiles", 560, false,
         [](Hid_Thread &h, QByteArray &) { h.hid560_04H_SetCurrentDPI(3); },
         {"00 04 01 03 00 00 00 00 f7", "00 04 02 03 00 00 00 00 f6", "00 04 03 03 00 00 00 00 f5",
          "00 04 04 03 00 00 00 00 f4"},
         0, [](const S &s, const QByteArray &) { return s.profileDpiStage == std::array<uint8_t, 5>{1, 3, 3, 3, 3}; }},
        {"560 04H DPI stage, gun model", 560, true, [](Hid_Thread &h, QByteArray &) { h.hid560_04H_SetCurrentDPI(3); },
         {"00 04 01 03 00 00 00 00 f7"}, 0,
         [](const S &s, const QByteArray &) { return s.profileDpiStage == std::array<uint8_t, 5>{1, 3, 1, 1, 1}; }},
        {"560 0DH key matrix", 560, false,
         [](Hid_Thread &h, QByteArray &b) {
             // The 560 key matrix takes 64 bytes from the caller but sends a 128-byte block
             // (length byte 0x80).
             QByteArray src = pattern(64, 6);
             h.hid560_0DH_SetKeyMatrix(data(src), 2);
             // The expected block is built only after the call: the caller's 64 bytes followed by
             // 64 zero bytes, which is what the device must store in keyMatrices[1] for slot 2.
             b = src + QByteArray(64, '\0');
         },
         {"00 0d 02 80 00 00 00 00 70"}, 128, [=](const S &s, const QByteArray &b) { return block(s.keyMatrices[1], b); }},
        {"560 0CH profile", 560, false,
         [](Hid_Thread &h, QByteArray &b) { b = pattern(128, 7); h.hid560_0CH_setProfile(data(b), 1); },
         {"00 0c 01 80 00 00 00 00 72"}, 128, [=](const S &s, const QByteArray &b) { return block(s.profiles[1], b); }},
        {"560 02H current profile", 560, false,
         [](Hid_Thread &h, QByteArray &) { h.hid560_02H_SetCurrentProfile(1); }, {"00 02 01 00 00 00 00 00 fc"}, 0,
         [](const S &s, const QByteArray &) { return s.currentProfile == 1; }},
        {"560 0FH macro", 560, false,
         [](Hid_Thread &h, QByteArray &b) { b = pattern(128, 8); h.hid560_0FH_SetMacroKey(7, data(b)); },
         {"00 0f 07 80 00 00 00 00 69"}, 128, [=](const S &s, const QByteArray &b) { return block(s.macros[6], b); }},
    };
}

// One get row. seed puts known values into the simulator; run passes sentinel out-parameters (9
// where a value must be overwritten) and returns them after the call; feature is the plain command
// report the device must have seen.
struct GetCase
{
    const char *name;
    int family;
    std::function<void(marlosim::FirmwareState &)> seed;
    std::function<QList<int>(Hid_Thread &)> run;   // the out-parameters after the call
    QString feature;                               // command report
    QList<int> expected;
};

// The 00H row sends its four input bytes and expects them echoed: 0x12 + 0x34 + 0x56 + 0x78 =
// 0x114, so the checksum is 0xFF - 0x14 = 0xeb. The 84H row sends profile 1 as input and gets that
// profile's DPI stage in the second out-parameter.
QList<GetCase> getCases()
{
    using S = marlosim::FirmwareState;
    return {
        {"553 00H secrecy code echo", 553, [](S &) {},
         [](Hid_Thread &h) { uchar a = 0x12, b = 0x34, c = 0x56, d = 0x78; h.hid553_00H_GetSecrecyCode(a, b, c, d); return QList<int>{a, b, c, d}; },
         "00 00 12 34 56 78 00 00 eb", {0x12, 0x34, 0x56, 0x78}},
        {"553 83H keyboard options", 553, [](S &s) { s.keyboardOptions = {0x11, 0x22, 0x33, 0x44}; },
         [](Hid_Thread &h) { uchar a = 9, b = 9, c = 9, d = 9; h.hid553_83H_GetKeyboardoption(a, b, c, d); return QList<int>{a, b, c, d}; },
         "00 83 00 00 00 00 00 00 7c", {0x11, 0x22, 0x33, 0x44}},
        {"553 8BH current DPI", 553, [](S &s) { s.currentDpiStage = 5; },
         [](Hid_Thread &h) { uchar a = 9; h.hid553_8BH_GetCurrentDPI(a); return QList<int>{a}; },
         "00 8b 00 00 00 00 00 00 74", {5}},
        {"560 81H keyboard options", 560, [](S &s) { s.keyboardOptions = {0x0a, 0x0b, 0, 0}; },
         [](Hid_Thread &h) { uchar a = 9, b = 9; h.hid560_81H_GetKeyboardoption(a, b); return QList<int>{a, b}; },
         "00 81 00 00 00 00 00 00 7e", {0x0a, 0x0b}},
        {"560 82H current profile", 560, [](S &s) { s.currentProfile = 3; },
         [](Hid_Thread &h) { uchar a = 9; h.hid560_82H_GetCurrentProfile(a); return QList<int>{a}; },
         "00 82 00 00 00 00 00 00 7d", {3}},
        {"560 84H current DPI", 560, [](S &s) { s.profileDpiStage[1] = 4; },
         [](Hid_Thread &h) { uchar a = 1, b = 9; h.hid560_84H_GetCurrentDPI(a, b); return QList<int>{a, b}; },
         "00 84 01 00 00 00 00 00 7a", {1, 4}},
    };
}

// Counts this process's open file descriptors by listing /proc/self/fd, so the count exists only
// where that directory does. Only comparisons between two calls are used.
int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

// Debug lines collected while captureDebug is installed; tests clear the list before installing
// the handler and compare it after restoring the previous one.
QStringList g_debugLines;
// Keeps qDebug text only. Other message types are neither kept nor passed on to the previous
// handler while this one is installed.
void captureDebug(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtDebugMsg)
        g_debugLines << text;
}

} // namespace

class TestDeviceLink : public QObject
{
    Q_OBJECT

    std::unique_ptr<marlosim::Testbed> m_bed;
    // Holds apConfig.bin and the scratch files of the matching tests; the directory is removed
    // when the test object is destroyed.
    QTemporaryDir m_dir;
    // Path of the full configuration file, written once in initTestCase and read by every
    // discovery.
    QString m_config;

    // Writes a [common] header with deviceCount=9 followed by one section per enum value, then
    // appends extra after the last section. A file that cannot be opened ends the run through
    // qFatal, since no later discovery could succeed.
    void writeConfig(const QString &path, const QString &extra = QString())
    {
        QString text = QStringLiteral("[common]\ndeviceCount=%1\n").arg(int(MouseCount));
        for (int m = 0; m < MouseCount; ++m)
            text += descriptorSection(m);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        f.write((text + extra).toUtf8());
    }

    // A device link that has discovered every mouse and shaken hands with one.
    std::unique_ptr<Hid_Thread> link(int mouse)
    {
        auto hid = std::make_unique<Hid_Thread>();
        hid->discoverDevices(m_config);
        // A failed handshake only warns here; the test goes on and fails at its own comparisons.
        if (!hid->chkDeviceIsEnCode(mouse))
            qWarning("handshake with mouse %d failed", mouse);
        // Drops the discovery and handshake traffic, so wire() shows only what the test itself
        // causes.
        m_bed->clearTraffic();
        return hid;
    }

    // Operations on the command interface of one mouse, open/close left out
    // unless asked for: data-carrying ones with their bytes, reads by length.
    QStringList wire(int mouse, bool withOpenClose = false) const
    {
        QStringList lines;
        for (const marlosim::TrafficRecord &r : m_bed->traffic()) {
            // Skips other mice and the event interface, so only this mouse's command-interface
            // traffic counts.
            if (r.mouse != size_t(mouse) || r.eventInterface)
                continue;
            // operationName yields the names used in the expected lists: open, close, set_feature,
            // write, get_feature and read.
            const QString op = QString::fromLatin1(marlosim::operationName(r.op));
            switch (r.op) {
            case Operation::Open:
            case Operation::Close:
                if (withOpenClose)
                    lines << op;
                break;
            case Operation::SetFeature:
            case Operation::Write:
                lines << op + QLatin1Char(' ') + hexBytes(r.bytes);
                break;
            case Operation::GetFeature:
            case Operation::Read:
                // Reads are listed by length: "get_feature 9" is the 9-byte reply to a command
                // report, and "read 32" is one input report of a 32-byte mouse.
                lines << op + QLatin1Char(' ') + QString::number(r.bytes.size());
                break;
            }
        }
        return lines;
    }

    // Resets the mouse's firmware state to a default-constructed one and returns a copy. The
    // testbed is shared by all tests, so without the reset one test's stored values and counters
    // would carry into the next.
    marlosim::FirmwareState freshState(int mouse)
    {
        m_bed->editState([](marlosim::FirmwareState &s) { s = marlosim::FirmwareState{}; }, size_t(mouse));
        return m_bed->state(size_t(mouse));
    }

private slots:
    void initTestCase()
    {
        // Mice are added in enum order, so testbed index n, configuration section n and enum value
        // n all name the same mouse.
        std::vector<marlosim::MouseConfig> mice;
        for (int m = 0; m < MouseCount; ++m)
            mice.push_back(mouseConfig(m));
        m_bed = std::make_unique<marlosim::Testbed>(mice);
        // Stops the run early if the simulated devices could not be created, showing the testbed's
        // error text.
        QVERIFY2(m_bed->ok(), m_bed->error().c_str());
        QVERIFY(m_dir.isValid());
        m_config = m_dir.filePath(QStringLiteral("apConfig.bin"));
        writeConfig(m_config);
    }

    // Qt Test calls this after every test function and data row. It replugs any mouse a test left
    // unplugged, so later tests start with every mouse present except Absent, which never was.
    void cleanup()
    {
        for (int m = 0; m < MouseCount; ++m)
            if (m != Absent && !m_bed->attached(size_t(m)))
                m_bed->plug(size_t(m));
    }

    // --- discovery ---------------------------------------------------------

    void discoveryFindsBothInterfaces()
    {
        Hid_Thread hid;
        hid.discoverDevices(m_config);
        // One descriptor per configuration section, Absent included, in section order.
        QCOMPARE(int(hid.descriptors().size()), int(MouseCount));
        for (int m = 0; m < MouseCount; ++m) {
            const DeviceDescriptor &d = hid.descriptors()[size_t(m)];
            if (m == Absent) {
                QVERIFY(d.commandPath.isEmpty());
                QVERIFY(d.eventPath.isEmpty());
                continue;
            }
            QCOMPARE(d.commandPath, QString::fromStdString(m_bed->commandNode(size_t(m))));
            QCOMPARE(d.eventPath, QString::fromStdString(m_bed->eventNode(size_t(m))));
        }
        QVERIFY(m_bed->traffic().empty());   // discovery never opens a device
    }

    // Each row is the body of section 0 in a one-mouse file, with mouse 0's ids except the last
    // row. Expected paths name a simulator node as "cmd N" or "evt N" and are resolved to real
    // paths in matching().
    void matching_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("commandNode");   // "cmd N", "evt N" or empty
        QTest::addColumn<QString>("eventNode");
        // The event usage pair ff05/ff05 is carried by no interface, so only the command path is
        // filled.
        QTest::newRow("event pair matches nothing")
            << "vid=1209\npid=0101\nusagePage=ff00\nusage=ff00\nusagePage2=ff05\nusage2=ff05\n" << "cmd 0" << "";
        QTest::newRow("both pairs equal: one interface fills both")
            << "vid=1209\npid=0101\nusagePage=ff00\nusage=ff00\nusagePage2=ff00\nusage2=ff00\n" << "cmd 0" << "cmd 0";
        QTest::newRow("wrong product id")
            << "vid=1209\npid=0fff\nusagePage=ff00\nusage=ff00\nusagePage2=ff01\nusage2=ff01\n" << "" << "";
    }

    void matching()
    {
        QFETCH(QString, section);
        QFETCH(QString, commandNode);
        QFETCH(QString, eventNode);
        const QString path = m_dir.filePath(QStringLiteral("match.bin"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(("[common]\ndeviceCount=1\n[0]\n" + section).toUtf8());
        f.close();
        // Calls the free discovery function rather than Hid_Thread, so parsing and interface
        // matching are exercised without any link state.
        const DeviceList list = marlo::discoverDevices(path);
        QCOMPARE(int(list.size()), 1);
        auto node = [this](const QString &name) {
            if (name.isEmpty())
                return QString();
            // mid(4) skips the "cmd " or "evt " prefix and leaves the mouse index.
            const size_t m = name.mid(4).toUInt();
            return QString::fromStdString(name.startsWith(QLatin1String("cmd")) ? m_bed->commandNode(m)
                                                                               : m_bed->eventNode(m));
        };
        QCOMPARE(list[0].commandPath, node(commandNode));
        QCOMPARE(list[0].eventPath, node(eventNode));
    }

    // Enumerating with a zero vendor or product id lists every HID device of
    // the system: a section without ids would claim whatever interface carries
    // its usage pair, another maker's device included.
    void zeroIdsClaimNothing_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<quint16>("vid");
        QTest::addColumn<quint16>("pid");
        QTest::newRow("section without vid and pid")
            << "usagePage=ff01\nusage=ff01\nusagePage2=ff01\nusage2=ff01\n" << quint16(0) << quint16(0);
        // "zzzz" is no hex number and pid is empty, and the row expects discovery to skip the
        // section just as if both ids were missing.
        QTest::newRow("vid zzzz, pid empty")
            << "vid=zzzz\npid=\nusagePage=ff01\nusage=ff01\nusagePage2=ff01\nusage2=ff01\n" << quint16(0)
            << quint16(0);
        // Rows without a section skip the file and hand a descriptor with these ids straight to
        // the matcher.
        QTest::newRow("descriptor with vid 0") << QString() << quint16(0) << quint16(0x0101);
        QTest::newRow("descriptor with pid 0") << QString() << quint16(0x1209) << quint16(0);
    }

    void zeroIdsClaimNothing()
    {
        QFETCH(QString, section);
        QFETCH(quint16, vid);
        QFETCH(quint16, pid);
        if (!section.isEmpty()) {
            const QString path = m_dir.filePath(QStringLiteral("noids.bin"));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(("[common]\ndeviceCount=1\n[0]\n" + section).toUtf8());
            f.close();
            // Discovery must warn that it skips section 0 because of its ids; Qt Test also fails
            // the row if the expected warning never appears.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("skipping device section 0: vid"));
            QVERIFY(marlo::discoverDevices(path).empty());
            return;
        }
        // A descriptor made some other way: matching still refuses the zero id.
        DeviceDescriptor d;
        d.vid = vid;
        d.pid = pid;
        d.usagePage = d.usagePage2 = 0xff01;
        d.usage = d.usage2 = 0xff01;
        // Calls the matcher directly, so the zero-id refusal is checked apart from parsing.
        marlo::matchDeviceInterfaces(d);
        QVERIFY2(d.commandPath.isEmpty(), qPrintable(d.commandPath));
        QVERIFY(d.eventPath.isEmpty());
    }

    // --- every command's bytes on the wire -----------------------------------

    void commandBytes_data()
    {
        QTest::addColumn<int>("caseIndex");
        QTest::addColumn<int>("mouse");
        const QList<WireCase> cases = wireCases();
        // Each case runs on both report lengths of its family. The command reports stay identical,
        // while a 64-byte block is expected as two output reports on one mouse and as one on the
        // other.
        for (int i = 0; i < cases.size(); ++i) {
            const bool is560 = cases[i].family == 560;
            QTest::addRow("%s, report length 32", cases[i].name) << i << int(is560 ? M560 : M553);
            QTest::addRow("%s, report length 64", cases[i].name) << i << int(is560 ? M560_64 : M553_64);
        }
    }

    void commandBytes()
    {
        QFETCH(int, caseIndex);
        QFETCH(int, mouse);
        // Copied out of a freshly built table, because the data row stores only the case's index.
        const WireCase c = wireCases()[caseIndex];
        // Captures the counters right after the reset, so the checks below show that the command
        // added no bad checksum and no unknown command.
        const marlosim::FirmwareState before = freshState(mouse);
        auto hid = link(mouse);
        // Set on every row, so a gun row cannot leave the gun model on for the next one; only the
        // gun rows pass true.
        hid->setGun(c.gun);

        QByteArray block;
        c.run(*hid, block);

        QStringList expected;
        for (const QString &f : c.features)
            expected << QStringLiteral("set_feature ") + f;
        // The expected block comes from block as run left it, so a case that fills block also
        // defines the bytes expected on the wire.
        if (c.blockLength)
            expected << outputReports(block.left(c.blockLength), m_bed->config(size_t(mouse)).reportLength);
        QCOMPARE(wire(mouse), expected);
        // Each command must release the transport when it finishes, or the next command would find
        // it busy.
        QVERIFY(hid->isTransportFree());

        const marlosim::FirmwareState after = m_bed->state(size_t(mouse));
        QCOMPARE(after.badChecksums, before.badChecksums);
        QCOMPARE(after.unknownCommands, before.unknownCommands);
        // Rows with a null stored check, such as the 553 gun data, are checked on the wire only.
        if (c.stored)
            QVERIFY2(c.stored(after, block), "the device did not store what was sent");
    }

    // Every step opens the command interface afresh, and no handle outlives
    // the transaction: the process holds as many descriptors after it as before.
    void openPerStep_data()
    {
        QTest::addColumn<bool>("read");
        QTest::addColumn<QStringList>("expected");
        // The write transaction: two opens before the command report, then a fresh open before
        // each of the two 32-byte output reports of the 64-byte key matrix.
        QStringList write{"open", "open", "set_feature 00 12 01 40 08 00 00 00 a4", "open"};
        write << outputReports(pattern(64, 9).left(32), 32) << "open" << outputReports(pattern(64, 9).mid(32), 32);
        QTest::newRow("write 64 bytes, report length 32") << false << write;
        // The read of a 128-byte profile: two opens, the command report, an open before the 9-byte
        // reply, then an open before each of the 128 / 32 = 4 input reports.
        QStringList read{"open", "open", "set_feature 00 8c 02 00 00 00 00 00 71", "open", "get_feature 9"};
        for (int i = 0; i < 4; ++i)
            read << "open" << "read 32";
        QTest::newRow("read 128 bytes, report length 32") << true << read;
    }

    void openPerStep()
    {
        QFETCH(bool, read);
        QFETCH(QStringList, expected);
        // Reads are exercised with the 560 profile read and writes with the 553 key matrix, each
        // on a mouse of its own family.
        const int mouse = read ? M560 : M553;
        // Counted before the link exists. The link stays alive through the final check, so it may
        // hold no handle between transactions.
        const int descriptorsBefore = openDescriptors();
        auto hid = link(mouse);
        QByteArray block = pattern(64, 9);
        QByteArray profile(128, '\0');
        if (read)
            hid->hid560_8CH_readProfile(data(profile), 2);
        else
            hid->hid553_12H_SetKeyMatrix(data(block), 1);
        QStringList seen = wire(mouse, true);
        seen.removeAll(QStringLiteral("close"));   // the simulator notices closes late
        QCOMPARE(seen, expected);
        // No handle stays open. The simulator closes its side of a handle when
        // it notices the close, and may close one of an earlier step meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(openDescriptors() <= descriptorsBefore, 3000);
    }

    void gets_data()
    {
        QTest::addColumn<int>("caseIndex");
        QTest::addColumn<int>("mouse");
        const QList<GetCase> cases = getCases();
        for (int i = 0; i < cases.size(); ++i) {
            const bool is560 = cases[i].family == 560;
            QTest::addRow("%s", cases[i].name) << i << int(is560 ? M560 : M553);
            // Each get runs on a plain and an enciphered mouse of its family with the same
            // expected values, because the device deciphers the command before answering.
            QTest::addRow("%s, enciphered", cases[i].name) << i << int(is560 ? M560Enc : M553Enc);
        }
    }

    void gets()
    {
        QFETCH(int, caseIndex);
        QFETCH(int, mouse);
        const GetCase c = getCases()[caseIndex];
        // Seeds are applied to a reset state, so only the seeded fields differ from the default.
        freshState(mouse);
        m_bed->editState(c.seed, size_t(mouse));
        auto hid = link(mouse);
        const QList<int> values = c.run(*hid);
        QCOMPARE(values, c.expected);

        const marlosim::FirmwareState s = m_bed->state(size_t(mouse));
        QVERIFY(!s.commandHistory.empty());
        const auto &seen = s.commandHistory.back();   // deciphered by the device
        // Compares the 8 command bytes the device recorded with the expected report minus its
        // leading "00 ", the report ID.
        QCOMPARE(QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(seen.data()), 8).toHex(' ')),
                 c.feature.mid(3));
        const QStringList onWire = wire(mouse);
        // A get is exactly one command report followed by one 9-byte reply.
        QCOMPARE(onWire.size(), 2);
        QCOMPARE(onWire[1], QStringLiteral("get_feature 9"));
        const bool enciphered = m_bed->config(size_t(mouse)).isEncode;
        // The wire bytes differ from the plain report exactly when the mouse enciphers, so this
        // also checks that plain mice receive the plain report unchanged.
        QCOMPARE(onWire[0] != QStringLiteral("set_feature ") + c.feature, enciphered);
        QVERIFY(hid->isTransportFree());
    }

    void readProfile_data()
    {
        QTest::addColumn<int>("mouse");
        QTest::addColumn<int>("reports");
        // reports is 128 divided by the report length: 4 at 32 bytes and 2 at 64. The enciphered
        // mouse still returns its block in four plain input reports.
        QTest::newRow("report length 32") << int(M560) << 4;
        QTest::newRow("report length 64") << int(M560_64) << 2;
        QTest::newRow("enciphered command, plain block") << int(M560Enc) << 4;
    }

    void readProfile()
    {
        QFETCH(int, mouse);
        QFETCH(int, reports);
        const QByteArray stored = pattern(128, 10);
        // Profile 3 gets known bytes, and the read of slot 3 must return exactly those.
        m_bed->editState([&](marlosim::FirmwareState &s) { std::memcpy(s.profiles[3].data(), stored.constData(), 128); },
                         size_t(mouse));
        auto hid = link(mouse);
        // Prefilled with 0x77, so any byte the read leaves untouched shows up as a mismatch.
        QByteArray block(128, '\x77');
        hid->hid560_8CH_readProfile(data(block), 3);
        QCOMPARE(block, stored);
        const QStringList onWire = wire(mouse);
        // The command report and its reply, followed by the input reports.
        QCOMPARE(onWire.size(), 2 + reports);
        // Every input report is a full report of the mouse's configured length.
        QCOMPARE(onWire.count(QStringLiteral("read %1").arg(m_bed->config(size_t(mouse)).reportLength)), reports);
    }

    // --- handshake -----------------------------------------------------------

    void handshake_data()
    {
        QTest::addColumn<int>("mouse");
        QTest::addColumn<QString>("sCode");   // empty: the configured one
        QTest::addColumn<bool>("passes");
        QTest::newRow("553 plain") << int(M553) << QString() << true;
        QTest::newRow("560 plain") << int(M560) << QString() << true;
        QTest::newRow("553 cipher") << int(M553Enc) << QString() << true;
        QTest::newRow("560 cipher") << int(M560Enc) << QString() << true;
        QTest::newRow("553 cipher, wrong code") << int(M553Enc) << QStringLiteral("a1b2c4") << false;
        QTest::newRow("560 cipher, wrong code") << int(M560Enc) << QStringLiteral("135793") << false;
        // A plain mouse passes whatever code is configured, since nothing is enciphered with it.
        QTest::newRow("plain device ignores the code") << int(M553) << QStringLiteral("zzzzzz") << true;
        // A fresh key is all zeros; a code that is not six characters leaves it so.
        QTest::newRow("cipher, five-character code") << int(M560Enc) << QStringLiteral("13579") << false;
        // Absent has empty paths, so its handshake must fail; the wire check below is skipped for
        // it.
        QTest::newRow("absent device") << int(Absent) << QString() << false;
    }

    void handshake()
    {
        QFETCH(int, mouse);
        QFETCH(QString, sCode);
        QFETCH(bool, passes);
        Hid_Thread hid;
        hid.discoverDevices(m_config);
        if (!sCode.isEmpty()) {
            // The code is changed in a copy of the descriptors and handed back, standing for a
            // configuration whose code differs from the one the mouse expects.
            DeviceList list = hid.descriptors();
            list[size_t(mouse)].sCode = sCode;
            hid.setDescriptors(list);
        }
        // Discovery opens nothing, but clearing keeps the two-operation count below exact.
        m_bed->clearTraffic();
        QCOMPARE(hid.chkDeviceIsEnCode(mouse), passes);
        // The index is selected even when the handshake fails.
        QCOMPARE(hid.currentDeviceIndex(), mouse);
        QVERIFY(hid.isTransportFree());
        if (mouse != Absent)
            QCOMPARE(wire(mouse).size(), 2);   // one command report, one reply
    }

    // The key from an earlier handshake stays when the code is not six characters.
    void keyKeptForOddCode()
    {
        Hid_Thread hid;
        hid.discoverDevices(m_config);
        // The first handshake builds the key from the configured six-character code.
        QVERIFY(hid.chkDeviceIsEnCode(M553Enc));
        DeviceList list = hid.descriptors();
        // Seven characters, which the link does not take as a code.
        list[M553Enc].sCode = QStringLiteral("a1b2c3d");
        hid.setDescriptors(list);
        QVERIFY(hid.chkDeviceIsEnCode(M553Enc));
        // The key still holds the six characters of the first code between a zero byte at each
        // end, and the second handshake passed with it.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(hid.secrecyKey()), 8), QByteArray("\0a1b2c3\0", 8));
    }

    // The busy transport during a handshake is no echo.
    void handshakeWithBusyTransportFails()
    {
        Hid_Thread hid;
        hid.discoverDevices(m_config);
        // Caps how often the handshake polls the busy transport before giving up, which keeps the
        // test short.
        hid.setBusyPollLimit(2);
        // Marks the transport as taken, as if another transaction were running.
        hid.setTransportFree(false);
        g_debugLines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureDebug);
        const bool passed = hid.chkDeviceIsEnCode(M553);
        qInstallMessageHandler(previous);
        QVERIFY(!passed);
        // The give-up is reported as exactly one debug line carrying a command code, here 00, just
        // as 0B appears for the DPI command in the nested test.
        QCOMPARE(g_debugLines, QStringList{QStringLiteral("cmd Failed 00")});
    }

    // An enciphered set command reaches the device as the plain report.
    void encipheredSetCommand()
    {
        freshState(M553Enc);
        auto hid = link(M553Enc);
        hid->hid553_0BH_SetCurrentDPI(4);
        const marlosim::FirmwareState s = m_bed->state(M553Enc);
        QCOMPARE(int(s.currentDpiStage), 4);
        // The device deciphered a report with a valid checksum and stored stage 4.
        QCOMPARE(s.badChecksums, 0);
        const QStringList onWire = wire(M553Enc);
        QCOMPARE(onWire.size(), 1);
        // The wire bytes are still not the plain report, so the cipher was applied on the way out.
        QVERIFY(onWire[0] != QStringLiteral("set_feature 00 0b 04 00 00 00 00 00 f0"));
    }

    // --- commands started while one is in progress ---------------------------

    // A command started from the event processing of a running transaction
    // finds the transport taken, gives up with its failure line, and the
    // running one completes: nothing interleaves on the wire.
    void nestedCommandGivesUp()
    {
        freshState(M553);
        auto hid = link(M553);
        // Lets the nested DPI command give up after a few polls instead of waiting for the
        // transport.
        hid->setBusyPollLimit(5);
        Hid_Thread *h = hid.get();
        // Queued, so it runs only when the report-rate transaction processes events, that is,
        // while that transaction holds the transport.
        QMetaObject::invokeMethod(h, [h] { h->hid553_0BH_SetCurrentDPI(6); }, Qt::QueuedConnection);
        g_debugLines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureDebug);
        hid->hid553_01H_SetReportRate(3);
        qInstallMessageHandler(previous);
        // 0B is the command code of the DPI command that gave up.
        QCOMPARE(g_debugLines, QStringList{QStringLiteral("cmd Failed 0B")});
        QCOMPARE(wire(M553), QStringList{QStringLiteral("set_feature 00 01 03 00 00 00 00 00 fb")});
        // The outer command completed despite the nested attempt.
        QCOMPARE(int(m_bed->state(M553).reportRate), 3);
        QVERIFY(hid->isTransportFree());
    }

    // The program's window has the pauses of a transaction handle events
    // (not user input), so it repaints: a timer fires within a pause, a
    // command it starts gives up at once (the transaction it would wait for
    // cannot end first), and the pauses keep their full length. Without
    // that the pauses block.
    void pausesLetEventsThrough_data()
    {
        QTest::addColumn<bool>("events");
        QTest::newRow("events during pauses") << true;
        QTest::newRow("blocking pauses") << false;
    }

    void pausesLetEventsThrough()
    {
        QFETCH(bool, events);
        freshState(M553);
        auto hid = link(M553);
        hid->setEventsDuringPauses(events);
        Hid_Thread *h = hid.get();
        // The timer below is tied to h, so if it has not fired by the end of the test, destroying
        // the link drops it instead of letting it fire into a later test.
        bool fired = false;
        // Within the first half of the settle delay after the command report.
        QTimer::singleShot(30, h, [h, &fired] {
            fired = true;
            QVERIFY(h->isPausing());
            h->hid553_0BH_SetCurrentDPI(6);
        });
        g_debugLines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureDebug);
        QByteArray block = pattern(64, 7);
        QElapsedTimer took;
        took.start();
        hid->hid553_12H_SetKeyMatrix(data(block), 1);
        // The expected minimum is 128 + 2 * 120 + 128 = 496 ms. A pause cut short by the timer's
        // command would bring the total below that.
        const qint64 ms = took.elapsed();
        qInstallMessageHandler(previous);
        QCOMPARE(fired, events);
        // In blocking mode the timer cannot fire during the call, so there is neither a failure
        // line nor a nested attempt.
        QCOMPARE(g_debugLines, events ? QStringList{"cmd Failed 0B"} : QStringList());
        QCOMPARE(wire(M553).size(), 3); // the command report and two output reports, nothing between
        // settle, two output reports with their gaps, settle
        QVERIFY2(ms >= 128 + 2 * 120 + 128, qPrintable(QString::number(ms)));
        QVERIFY(hid->isTransportFree());
        // The pausing flag must be cleared once the transaction ends.
        QVERIFY(!hid->isPausing());
    }

    // The profile loop takes the transport once; a command started from the
    // event processing of its second report runs completely between two
    // reports, and the loop still sends its own report for that profile.
    void commandBetweenProfileLoopReports()
    {
        freshState(M560);
        auto hid = link(M560);
        Hid_Thread *h = hid.get();
        // Delivered in the first report's event processing (transport taken),
        // it posts the command, which the second report's processing runs.
        QMetaObject::invokeMethod(h, [h] {
            QMetaObject::invokeMethod(h, [h] { h->hid560_02H_SetCurrentProfile(2); }, Qt::QueuedConnection);
        }, Qt::QueuedConnection);
        // The DPI command writes profiles 1 to 4 in turn, so the profile change lands between the
        // reports for profiles 1 and 2, as the expected list shows.
        hid->hid560_04H_SetCurrentDPI(5);
        QCOMPARE(wire(M560), QStringList({"set_feature 00 04 01 05 00 00 00 00 f5",
                                          "set_feature 00 02 02 00 00 00 00 00 fb",
                                          "set_feature 00 04 02 05 00 00 00 00 f4",
                                          "set_feature 00 04 03 05 00 00 00 00 f3",
                                          "set_feature 00 04 04 05 00 00 00 00 f2"}));
        // The profile change that ran between the loop's reports reached the device.
        QCOMPARE(int(m_bed->state(M560).currentProfile), 2);
        QVERIFY(hid->isTransportFree());
    }

    // --- batches of a composite operation ---------------------------------------

    // Nothing goes out before the batch ends; then each target once, with
    // its last bytes, where it was first written. The "553" colours keep
    // their second sending of the same bytes.
    void batchSendsEachTargetOnce_data()
    {
        QTest::addColumn<int>("mouse");
        QTest::addColumn<std::function<void(Hid_Thread &)>>("writes");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("expectedBlocks");
        // Profile 1 is written first with seed 1 and later with seed 3. It is sent once, in its
        // first position, with the seed 3 bytes; the two identical current-profile commands become
        // one.
        QTest::newRow("560 profile blocks") << int(M560) << std::function<void(Hid_Thread &)>([](Hid_Thread &h) {
            QByteArray a = pattern(128, 1), b = pattern(128, 2), c = pattern(128, 3);
            h.hid560_0CH_setProfile(data(a), 1);
            h.hid560_0CH_setProfile(data(b), 2);
            h.hid560_02H_SetCurrentProfile(1);
            h.hid560_0CH_setProfile(data(c), 1);
            h.hid560_02H_SetCurrentProfile(1);
        }) << QStringList{"00 0c 01 80 00 00 00 00 72", "00 0c 02 80 00 00 00 00 71", "00 02 01 00 00 00 00 00 fc"}
           << QStringList{pattern(128, 3).toHex(), pattern(128, 2).toHex()};
        // The colours for set 1 are written first with x and then twice with y. Both colour
        // sendings carry y and come before the effect, which is sent only once.
        QTest::newRow("553 colours twice in a row") << int(M553) << std::function<void(Hid_Thread &)>([](Hid_Thread &h) {
            QByteArray x = pattern(24, 4), y = pattern(24, 5);
            h.hid553_10H_SetLED8StageColor(1, data(x));
            h.hid553_0DH_SetRGBLedEffect(4, 5, 6);
            h.hid553_10H_SetLED8StageColor(1, data(y));
            h.hid553_10H_SetLED8StageColor(1, data(y));
            h.hid553_0DH_SetRGBLedEffect(4, 5, 6);
        }) << QStringList{"00 10 01 18 00 00 00 00 d6", "00 10 01 18 00 00 00 00 d6", "00 0d 04 05 06 00 00 00 e3"}
           << QStringList{pattern(24, 5).toHex(), pattern(24, 5).toHex()};
    }

    void batchSendsEachTargetOnce()
    {
        QFETCH(int, mouse);
        QFETCH(std::function<void(Hid_Thread &)>, writes);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, expectedBlocks);
        freshState(mouse);
        auto hid = link(mouse);
        // The batch is told the mouse's family before it starts collecting.
        hid->setFamily(mouse == M560 ? linkfamily::f560 : linkfamily::f553);
        hid->beginBatch();
        hid->beginBatch(); // nested: the outer end sends
        writes(*hid);
        hid->endBatch();
        // After the inner end nothing has gone out and the transport is free, so collecting writes
        // does not hold the transport.
        QCOMPARE(wire(mouse), QStringList());
        QVERIFY(hid->isTransportFree());
        hid->endBatch();

        QStringList features;
        QStringList blocks;
        QString block;
        // Rebuilds each block by joining the output reports that follow its command report.
        for (const QString &line : wire(mouse)) {
            if (line.startsWith("set_feature ")) {
                features << line.mid(12);
                if (!block.isEmpty())
                    blocks << block;
                block.clear();
            } else if (line.startsWith("write ")) {
                // mid(9) drops "write 00 ", so the zero padding of the last report stays at the
                // end of the block; that is why only a prefix is compared below.
                block += line.mid(9).remove(' '); // without the report id
            }
        }
        if (!block.isEmpty())
            blocks << block;
        QCOMPARE(features, expected);
        for (int i = 0; i < expectedBlocks.size(); ++i)
            QCOMPARE(blocks.value(i).left(expectedBlocks[i].size()), expectedBlocks[i]);
        // Leaving writes out or merging them must not count as a failed transfer.
        QCOMPARE(hid->failedTransfers(), 0);
    }

    // Of the key matrices and macros, a batch leaves out what the mouse took
    // with the same bytes last on this connection; whatever the mouse may
    // change by itself, and whatever it may not hold as sent, goes out.
    void batchLeavesOutWhatTheMouseHas_data()
    {
        using Step = std::function<void(Hid_Thread &)>;
        QTest::addColumn<int>("mouse");
        QTest::addColumn<Step>("before");
        QTest::addColumn<Step>("batch");
        QTest::addColumn<QStringList>("expected");
        // Writes the batch sends (and reports as progress).
        QTest::addColumn<int>("batched");
        // Feature reports for key-matrix slots 2 and 3; only feature reports are compared in this
        // test.
        const QString matrix2 = "00 12 02 40 08 00 00 00 a3";
        const QString matrix3 = "00 12 03 40 08 00 00 00 a2";
        const Step matrixA = [](Hid_Thread &h) { QByteArray a = pattern(64, 1); h.hid553_12H_SetKeyMatrix(data(a), 2); };
        const Step matricesAB = [](Hid_Thread &h) {
            QByteArray a = pattern(64, 1), b = pattern(64, 2);
            h.hid553_12H_SetKeyMatrix(data(a), 2);
            h.hid553_12H_SetKeyMatrix(data(b), 3);
        };
        // Slot 2 already holds pattern(64, 1) from the before step, so only slot 3 goes out: one
        // progress step.
        QTest::newRow("553 key matrix the mouse has") << int(M553) << matrixA << matricesAB << QStringList{matrix3} << 1;
        // Slot 2 gets different bytes from the ones the mouse took, so it must be sent.
        QTest::newRow("553 key matrix changed since") << int(M553) << matrixA << Step([](Hid_Thread &h) {
            QByteArray b = pattern(64, 2);
            h.hid553_12H_SetKeyMatrix(data(b), 2);
        }) << QStringList{matrix2} << 1;
        // Bytes that an earlier batch sent count as held by the mouse, just as a single command's
        // do.
        QTest::newRow("what an earlier batch sent") << int(M553) << Step([=](Hid_Thread &h) {
            h.beginBatch();
            matrixA(h);
            h.endBatch();
        }) << matricesAB << QStringList{matrix3} << 1;
        // Key matrix 1 and macro 2 match what the mouse took and are left out. Macro 3, same bytes
        // but a new slot, and the profile block go out, so there are two progress steps.
        QTest::newRow("560 macro and key matrix the mouse has") << int(M560) << Step([](Hid_Thread &h) {
            QByteArray m = pattern(128, 3), k = pattern(64, 4);
            h.hid560_0FH_SetMacroKey(2, data(m));
            h.hid560_0DH_SetKeyMatrix(data(k), 1);
        }) << Step([](Hid_Thread &h) {
            QByteArray m = pattern(128, 3), k = pattern(64, 4), other = pattern(128, 5);
            h.hid560_0DH_SetKeyMatrix(data(k), 1);
            h.hid560_0FH_SetMacroKey(3, data(m)); // the same bytes in another slot
            h.hid560_0FH_SetMacroKey(2, data(m));
            h.hid560_0CH_setProfile(data(other), 1);
        }) << QStringList{"00 0f 03 80 00 00 00 00 6d", "00 0c 01 80 00 00 00 00 72"} << 2;
        // The DPI button, the gun buttons and the profile buttons change
        // these on the mouse; a profile block holds more than is sent.
        QTest::newRow("553 DPI stage and active key matrix") << int(M553) << Step([](Hid_Thread &h) {
            // Both values are sent again even though the before step sent the same ones.
            h.hid553_0BH_SetCurrentDPI(2);
            h.hid553_02H_SetCurrentKeyMatrix(1);
        }) << Step([](Hid_Thread &h) {
            h.hid553_0BH_SetCurrentDPI(2);
            h.hid553_02H_SetCurrentKeyMatrix(1);
        }) << QStringList{"00 0b 02 00 00 00 00 00 f2", "00 02 01 00 00 00 00 00 fc"} << 2;
        // The profile block and the active profile are sent again despite matching bytes.
        QTest::newRow("560 profile block, active profile") << int(M560) << Step([](Hid_Thread &h) {
            QByteArray p = pattern(128, 6);
            h.hid560_0CH_setProfile(data(p), 2);
            h.hid560_02H_SetCurrentProfile(2);
        }) << Step([](Hid_Thread &h) {
            QByteArray p = pattern(128, 6);
            h.hid560_0CH_setProfile(data(p), 2);
            h.hid560_02H_SetCurrentProfile(2);
        }) << QStringList{"00 0c 02 80 00 00 00 00 71", "00 02 02 00 00 00 00 00 fb"} << 2;
        // Single commands send as always.
        QTest::newRow("outside a batch") << int(M553) << matrixA << Step([=](Hid_Thread &h) {
            h.endBatch(); // the batch the test began ends at once: nothing collected
            matrixA(h);
            h.beginBatch();
        }) << QStringList{matrix2} << 0;
        // A failed write may have left part of a block: the target is unknown.
        QTest::newRow("after a failed write") << int(M553) << Step([=](Hid_Thread &h) {
            // After a good write of slot 2, a failing write of other bytes into the same slot
            // leaves what slot 2 holds unknown, so the batch must send matrixA again.
            matrixA(h);
            m_bed->fail(Operation::Write, 1, M553);
            QByteArray b = pattern(64, 2);
            h.hid553_12H_SetKeyMatrix(data(b), 2);
            m_bed->clearTraffic();
        }) << matrixA << QStringList{matrix2} << 1;
        // The first write of matrixA fails, so the link must not record slot 2 as holding it.
        QTest::newRow("a failed write is not taken") << int(M553) << Step([=](Hid_Thread &h) {
            m_bed->fail(Operation::Write, 1, M553);
            matrixA(h);
            m_bed->clearTraffic();
        }) << matrixA << QStringList{matrix2} << 1;
        // A new connection starts from nothing known.
        QTest::newRow("after a reconnect") << int(M553) << Step([=](Hid_Thread &h) {
            // Unplugging and replugging with a new discovery and handshake starts a new connection
            // that knows nothing.
            matrixA(h);
            m_bed->unplug(M553);
            m_bed->plug(M553);
            h.discoverDevices(m_config);
            QVERIFY(h.chkDeviceIsEnCode(M553));
            m_bed->clearTraffic();
        }) << matrixA << QStringList{matrix2} << 1;
        // A handshake alone, on the same node, also forgets what was sent.
        QTest::newRow("after a handshake on the same node") << int(M553) << Step([=](Hid_Thread &h) {
            matrixA(h);
            QVERIFY(h.chkDeviceIsEnCode(M553));
        }) << matrixA << QStringList{matrix2} << 1;
    }

    void batchLeavesOutWhatTheMouseHas()
    {
        using Step = std::function<void(Hid_Thread &)>;
        QFETCH(int, mouse);
        QFETCH(Step, before);
        QFETCH(Step, batch);
        QFETCH(QStringList, expected);
        QFETCH(int, batched);
        freshState(mouse);
        auto hid = link(mouse);
        hid->setFamily(mouse == M560 ? linkfamily::f560 : linkfamily::f553);
        before(*hid);
        // A QVERIFY inside a step returns only from the lambda, so the test stops here if the
        // before step recorded a failure.
        if (QTest::currentTestFailed())
            return;
        // Drops the before step's traffic so only the batch is compared.
        m_bed->clearTraffic();
        // Created after the before step, so only the batch's progress signals are counted.
        QSignalSpy progress(hid.get(), &Hid_Thread::transferProgress);
        hid->beginBatch();
        batch(*hid);
        hid->endBatch();
        QStringList features;
        for (const QString &line : wire(mouse))
            if (line.startsWith("set_feature "))
                features << line.mid(12);
        QCOMPARE(features, expected);
        // Progress counts what goes out, not what was left out.
        QCOMPARE(progress.size(), batched);
        for (int i = 0; i < progress.size(); ++i) {
            // Each signal carries the zero-based index of the write and the total number sent, for
            // example 0/2 and then 1/2.
            QCOMPARE(progress[i][0].toInt(), i);
            QCOMPARE(progress[i][1].toInt(), batched);
        }
    }

    // A get command inside a batch reads what the device holds after the
    // writes collected so far: they go out first. A write that fails when the
    // batch is sent counts as failed.
    void batchReadsAfterWhatCameBefore()
    {
        freshState(M560);
        auto hid = link(M560);
        hid->setFamily(linkfamily::f560);
        hid->beginBatch();
        hid->hid560_02H_SetCurrentProfile(3);
        uchar current = 0;
        // The get sends the collected profile-3 command first, so it reads 3.
        hid->hid560_82H_GetCurrentProfile(current);
        QCOMPARE(int(current), 3);
        // Collected only: the device still holds 3 until the batch ends.
        hid->hid560_02H_SetCurrentProfile(2);
        QCOMPARE(int(m_bed->state(M560).currentProfile), 3);
        // Makes the next feature report fail, which is the collected profile-2 command sent by
        // endBatch.
        m_bed->fail(Operation::SetFeature, 1, M560);
        hid->endBatch();
        // The failed report does not reach the device.
        QCOMPARE(wire(M560), QStringList({"set_feature 00 02 03 00 00 00 00 00 fa", "set_feature 00 82 00 00 00 00 00 00 7d",
                                          "get_feature 9"}));
        QCOMPARE(int(m_bed->state(M560).currentProfile), 3);
        // Exactly that one write counts as failed.
        QCOMPARE(hid->failedTransfers(), 1);
        QVERIFY(hid->isTransportFree());
    }

    // --- failures --------------------------------------------------------------

    // A transfer error ends the transaction and frees the transport; the path
    // is kept (the device is still there), so the next command works. A
    // failed open is tried twice more (the node is still there); one that
    // keeps failing empties the path until the next discovery.
    void injectedFailure_data()
    {
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("failures");
        QTest::addColumn<bool>("completes");
        QTest::addColumn<bool>("pathKept");
        // A single failed open is retried, so the command completes and the path stays.
        QTest::newRow("write: open once") << false << int(Operation::Open) << 1 << true << true;
        // Three failed opens use up the first try and both retries: the command fails and the path
        // is emptied.
        QTest::newRow("write: open three times") << false << int(Operation::Open) << 3 << false << false;
        QTest::newRow("write: set feature") << false << int(Operation::SetFeature) << 1 << false << true;
        QTest::newRow("write: output report") << false << int(Operation::Write) << 1 << false << true;
        QTest::newRow("read: open once") << true << int(Operation::Open) << 1 << true << true;
        QTest::newRow("read: open three times") << true << int(Operation::Open) << 3 << false << false;
        QTest::newRow("read: set feature") << true << int(Operation::SetFeature) << 1 << false << true;
        QTest::newRow("read: get feature") << true << int(Operation::GetFeature) << 1 << false << true;
        QTest::newRow("read: input report") << true << int(Operation::Read) << 1 << false << true;
    }

    void injectedFailure()
    {
        QFETCH(bool, read);
        QFETCH(int, op);
        QFETCH(int, failures);
        QFETCH(bool, completes);
        QFETCH(bool, pathKept);
        // The victim mice take the injected failures, so the state of the other mice is never
        // disturbed.
        const int mouse = read ? VictimRead : VictimWrite;
        freshState(mouse);
        auto hid = link(mouse);
        // The next failures operations of kind op on this mouse fail.
        m_bed->fail(Operation(op), failures, size_t(mouse));
        // 64 bytes for the key matrix and 128 for a profile.
        QByteArray block = pattern(read ? 128 : 64, 11);
        const QByteArray original = block;
        const bool took = read ? hid->hid560_8CH_readProfile(data(block), 0)
                               : hid->hid553_12H_SetKeyMatrix(data(block), 1);
        QCOMPARE(took, completes);   // the command answers whether the mouse took it
        QVERIFY(hid->isTransportFree());
        // A completed read returns profile 0 exactly as the device holds it after the reset.
        if (completes && read) {
            const auto profile = m_bed->state(size_t(mouse)).profiles[0];
            QCOMPARE(block, QByteArray(reinterpret_cast<const char *>(profile.data()), int(profile.size())));
        } else {
            QCOMPARE(block, original);   // a failed read gives the caller's block back
            // A completed write stores exactly one block and a failed one none; a failed read also
            // leaves the count at zero.
            QCOMPARE(m_bed->state(size_t(mouse)).blocksCompleted, completes ? 1 : 0);
        }
        QCOMPARE(hid->descriptors()[size_t(mouse)].commandPath.isEmpty(), !pathKept);

        // The next command runs if the path was kept, and fails at once otherwise.
        m_bed->clearTraffic();
        // A command without a block from each family; it must fail without traffic once the path
        // is empty.
        const bool nextTook = read ? hid->hid560_02H_SetCurrentProfile(3) : hid->hid553_02H_SetCurrentKeyMatrix(3);
        QCOMPARE(nextTook, pathKept);
        // One feature report if the path was kept, and nothing at all otherwise.
        QCOMPARE(wire(mouse).size(), pathKept ? 1 : 0);
        QVERIFY(hid->isTransportFree());
    }

    // Unplugging during each step of a write and a read transaction.
    void unplugDuringTransaction_data()
    {
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("op");
        // The mouse disappears at the nth operation of kind op within the transaction.
        QTest::addColumn<int>("nth");
        // Write: 64-byte key matrix, report length 32: opens 1-4, one command report, two output reports.
        for (int n = 1; n <= 4; ++n)
            QTest::addRow("write: open %d", n) << false << int(Operation::Open) << n;
        QTest::newRow("write: set feature") << false << int(Operation::SetFeature) << 1;
        for (int n = 1; n <= 2; ++n)
            QTest::addRow("write: output report %d", n) << false << int(Operation::Write) << n;
        // Read: 128-byte profile, report length 32: opens 1-7, command, reply, four input reports.
        for (int n = 1; n <= 7; ++n)
            QTest::addRow("read: open %d", n) << true << int(Operation::Open) << n;
        QTest::newRow("read: set feature") << true << int(Operation::SetFeature) << 1;
        QTest::newRow("read: get feature") << true << int(Operation::GetFeature) << 1;
        for (int n = 1; n <= 4; ++n)
            QTest::addRow("read: input report %d", n) << true << int(Operation::Read) << n;
    }

    void unplugDuringTransaction()
    {
        QFETCH(bool, read);
        QFETCH(int, op);
        QFETCH(int, nth);
        const int mouse = read ? VictimRead : VictimWrite;
        freshState(mouse);
        auto hid = link(mouse);
        // The unplug happens at that operation, which itself is not recorded, as the count of nth
        // - 1 below shows.
        m_bed->unplugAt(Operation(op), nth, size_t(mouse));

        QByteArray block = pattern(read ? 128 : 64, 12);
        const QByteArray original = block;
        if (read)
            hid->hid560_8CH_readProfile(data(block), 0);
        else
            hid->hid553_12H_SetKeyMatrix(data(block), 1);
        QVERIFY(!m_bed->attached(size_t(mouse)));
        // The steps before the unplugged one reached the device.
        int reached = 0;
        // Counts the recorded operations of the unplugged kind on this mouse's command interface.
        for (const marlosim::TrafficRecord &r : m_bed->traffic())
            reached += (r.mouse == size_t(mouse) && !r.eventInterface && r.op == Operation(op));
        QCOMPARE(reached, nth - 1);
        QVERIFY(hid->isTransportFree());
        // An interrupted read gives the caller's block back unchanged.
        QCOMPARE(block, original);
        // No block reached the device in full.
        QCOMPARE(m_bed->state(size_t(mouse)).blocksCompleted, 0);

        // The next command fails fast: nothing reaches the device and the
        // path is empty afterwards, so later ones do not even try.
        m_bed->clearTraffic();
        // A failing get must leave its out-parameter alone, so 0x55 has to survive.
        uchar stage = 0x55;
        if (read)
            hid->hid560_82H_GetCurrentProfile(stage);
        else
            hid->hid553_8BH_GetCurrentDPI(stage);
        QCOMPARE(int(stage), 0x55);
        QStringList seen = wire(mouse, true);
        seen.removeAll(QStringLiteral("close"));   // closes of earlier handles, noticed late
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(QLatin1Char('|'))));
        // The failed attempt emptied the path, so no further command tries the missing node.
        QVERIFY(hid->descriptors()[size_t(mouse)].commandPath.isEmpty());
        QVERIFY(hid->isTransportFree());

        // Plugged in again and rediscovered, everything works.
        m_bed->plug(size_t(mouse));
        hid->discoverDevices(m_config);
        // A new discovery finds the replugged mouse's nodes again, and the handshake succeeds on
        // them.
        QVERIFY(hid->chkDeviceIsEnCode(mouse));
        if (read) {
            hid->hid560_8CH_readProfile(data(block), 0);
            // The replugged mouse returns 128 zero bytes for profile 0, as in its reset state, and
            // the caller's block is overwritten this time.
            QCOMPARE(block, QByteArray(128, '\0'));
        } else {
            hid->hid553_12H_SetKeyMatrix(data(block), 1);
            QCOMPARE(m_bed->state(size_t(mouse)).blocksCompleted, 1);
        }
        QVERIFY(hid->isTransportFree());
    }
};

// Runs the tests under a QCoreApplication with no GUI. The moc include is needed because the
// Q_OBJECT test class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDeviceLink)
#include "tst_devicelink.moc"
