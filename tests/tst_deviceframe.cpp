// Checksum, report framing and the report cipher, and what commands do when
// the transport stays busy or no device answers. No device is needed.
#include "device/hid_thread.h"
#include "device/hidframe.h"
#include "device/reportcipher.h"

#include <QRandomGenerator>
#include <QtTest>

#include <functional>

namespace {

// Copies n raw bytes so buffers compare as QByteArray and a failure shows their contents.
QByteArray bytes(const uchar *p, int n) { return QByteArray(reinterpret_cast<const char *>(p), n); }

// Debug lines caught while captureDebug is installed; init clears it before each test.
QStringList g_lines;
void captureDebug(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // Only debug messages are kept; the commands write their failure lines at that level.
    if (type == QtDebugMsg)
        g_lines << text;
}

// The table a Hid_Thread uses while it has no current descriptor, as slotsUseTheDescriptorsTable
// checks.
const uchar kDefaultTable[8] = {'K', 'i', 'M', 'b', 'O', 'r', 'V', 'a'};

// Answers what the slot answered: whether the mouse took the command.
using Command = std::function<bool(Hid_Thread &)>;

// Pairs a call of one command slot with the single debug line it must write when the transport
// stays busy.
struct NamedCommand
{
    const char *failureLine;
    Command run;
};

// One call of every command slot; the arguments are fixed per slot.
QList<NamedCommand> allCommands()
{
    // Static so the lambdas can use it without capturing anything; it is zero-filled and shared by
    // every block command.
    static uchar block[128];
    return {
        {"cmd Failed 00", [](Hid_Thread &h) { uchar a = 1, b = 2, c = 3, d = 4; return h.hid553_00H_GetSecrecyCode(a, b, c, d); }},
        {"cmd Failed 83", [](Hid_Thread &h) { uchar a = 1, b = 2, c = 3, d = 4; return h.hid553_83H_GetKeyboardoption(a, b, c, d); }},
        {"cmd Failed 81", [](Hid_Thread &h) { uchar a = 1, b = 2; return h.hid560_81H_GetKeyboardoption(a, b); }},
        {"cmd Failed 82", [](Hid_Thread &h) { uchar a = 1; return h.hid560_82H_GetCurrentProfile(a); }},
        {"cmd Failed 84", [](Hid_Thread &h) { uchar a = 1, b = 2; return h.hid560_84H_GetCurrentDPI(a, b); }},
        {"cmd Failed 8BH", [](Hid_Thread &h) { uchar a = 1; return h.hid553_8BH_GetCurrentDPI(a); }},
        {"cmd Failed 03", [](Hid_Thread &h) { return h.hid553_03H_SetKeyboardoption(1, 2, 3, 4); }},
        {"cmd Failed 04", [](Hid_Thread &h) { return h.hid553_04H_SetGunData(1, 2, 3, 4); }},
        {"cmd Failed 03", [](Hid_Thread &h) { return h.hid560_01H_SetKeyboardoption(1, 2); }},
        {"cmd Failed 01", [](Hid_Thread &h) { return h.hid553_01H_SetReportRate(2); }},
        {"cmd Failed 01", [](Hid_Thread &h) { return h.hid560_03H_SetReportRate(2); }},
        {"cmd Failed 04", [](Hid_Thread &h) { return h.hid560_04H_SetCurrentDPI(3); }},
        {"cmd Failed 0B", [](Hid_Thread &h) { return h.hid553_0BH_SetCurrentDPI(2); }},
        {"cmd Failed 12", [](Hid_Thread &h) { return h.hid553_12H_SetKeyMatrix(block, 1); }},
        {"cmd Failed 12", [](Hid_Thread &h) { return h.hid560_0DH_SetKeyMatrix(block, 1); }},
        {"cmd Failed 0C", [](Hid_Thread &h) { return h.hid560_0CH_setProfile(block, 1); }},
        {"cmd Failed 8c", [](Hid_Thread &h) { return h.hid560_8CH_readProfile(block, 1); }},
        {"cmd Failed 02", [](Hid_Thread &h) { return h.hid560_02H_SetCurrentProfile(1); }},
        {"cmd Failed 13", [](Hid_Thread &h) { return h.hid553_13H_SetMacroKey(1, block); }},
        {"cmd Failed 0F", [](Hid_Thread &h) { return h.hid560_0FH_SetMacroKey(1, block); }},
        {"cmd Failed 11", [](Hid_Thread &h) { return h.hid553_11H_SetDPISet(1, block); }},
        {"cmd Failed 02", [](Hid_Thread &h) { return h.hid553_02H_SetCurrentKeyMatrix(1); }},
        {"cmd Failed 0D", [](Hid_Thread &h) { return h.hid553_0DH_SetRGBLedEffect(1, 2, 3); }},
        {"cmd Failed 0C", [](Hid_Thread &h) { return h.hid553_0CH_SetFixLEDColor(block); }},
        {"cmd Failed 10", [](Hid_Thread &h) { return h.hid553_10H_SetLED8StageColor(2, block); }},
    };
}

// Counts passes of the event loop: it posts itself again on every delivery,
// and one processEvents() delivers only the events posted before it began.
class PassCounter : public QObject
{
public:
    // Number of User events delivered since start.
    int passes = 0;
    // Cleared by the test once the measured call returns; the next delivery then posts nothing,
    // which ends the chain.
    bool running = false;
    void start()
    {
        running = true;
        // The first event; each delivery posts the next one.
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }

protected:
    void customEvent(QEvent *) override
    {
        if (!running)
            return;
        ++passes;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }
};

} // namespace

class TestDeviceFrame : public QObject
{
    Q_OBJECT

private slots:
    // g_lines is global, so lines from an earlier test would otherwise leak into this one.
    void init() { g_lines.clear(); }

    void checksum_data()
    {
        QTest::addColumn<QByteArray>("codeAndParams");
        QTest::addColumn<int>("expected");
        // The expected values fit 0xFF minus the low byte of the sum of the seven bytes: 0x0B +
        // 0x02 = 0x0D, and 0xFF - 0x0D = 0xF2.
        QTest::newRow("0B 02") << QByteArray::fromHex("0b020000000000") << 0xF2;
        QTest::newRow("all zero") << QByteArray::fromHex("00000000000000") << 0xFF;
        QTest::newRow("01 02") << QByteArray::fromHex("01020000000000") << 0xFC;
        QTest::newRow("02 01") << QByteArray::fromHex("02010000000000") << 0xFC;
        // Seven times 0xFF is 0x6F9; its low byte 0xF9 gives 0xFF - 0xF9 = 0x06.
        QTest::newRow("sum wraps") << QByteArray::fromHex("ffffffffffffff") << 0x06;
        // 0x80 + 0x80 = 0x100 has low byte 0, so the checksum equals the all-zero row's.
        QTest::newRow("sum exactly 256") << QByteArray::fromHex("80800000000000") << 0xFF;
        // 0x12 + 0x01 + 0x40 + 0x08 = 0x5B, and 0xFF - 0x5B = 0xA4.
        QTest::newRow("12 key matrix") << QByteArray::fromHex("12014008000000") << 0xA4;
    }

    void checksum()
    {
        QFETCH(QByteArray, codeAndParams);
        QFETCH(int, expected);
        const uchar *p = reinterpret_cast<const uchar *>(codeAndParams.constData());
        QCOMPARE(int(marlo::reportChecksum(p)), expected);
        Hid_Thread hid;
        // The class's own hidCS must agree with marlo::reportChecksum on the same seven bytes.
        QCOMPARE(int(hid.hidCS(const_cast<uchar *>(p))), expected);

        uchar report[9];
        marlo::CommandParams params;
        std::copy(p + 1, p + 7, params.begin());
        // The built report is a zero byte, the code, six parameters and the checksum: nine bytes
        // in all.
        marlo::buildCommandReport(report, p[0], params);
        QCOMPARE(bytes(report, 9), QByteArray(1, '\0') + codeAndParams + char(expected));
    }

    void chunking_data()
    {
        QTest::addColumn<int>("dataLen");
        QTest::addColumn<int>("reportLength");
        QTest::addColumn<int>("chunk");
        // In every row the chunk is the smaller of the data length and the report length.
        QTest::newRow("8 in 32") << 8 << 32 << 8;
        QTest::newRow("64 in 32") << 64 << 32 << 32;
        QTest::newRow("128 in 64") << 128 << 64 << 64;
        QTest::newRow("24 in 64") << 24 << 64 << 24;
    }

    void chunking()
    {
        QFETCH(int, dataLen);
        QFETCH(int, reportLength);
        QFETCH(int, chunk);
        QCOMPARE(marlo::blockChunkSize(dataLen, reportLength), chunk);
    }

    // Worked by hand from the cipher's four steps: exchange pairs, XOR key
    // bytes 1..6, rotate the 64-bit number left by 3, add the nibble-swapped table.
    void cipherKnownVector()
    {
        uchar p[8] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
        // Bytes 0 and 7 are zero because the cipher does not use them, as cipherKeyBytes shows.
        const uchar key[8] = {0, '1', '3', '5', '7', '9', '2', 0};
        marlo::encipherReport(p, key, kDefaultTable);
        QCOMPARE(bytes(p, 8), QByteArray::fromHex("dd3f75bfa5f0ed26"));
        marlo::decipherReport(p, key, kDefaultTable);
        QCOMPARE(bytes(p, 8), QByteArray::fromHex("0001020304050607"));
    }

    void cipherRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("table");
        QTest::newRow("zero key") << QByteArray(8, '\0') << QByteArray("KiMbOrVa");
        QTest::newRow("all ones key") << QByteArray(8, '\xff') << QByteArray("KiMbOrVa");
        QTest::newRow("default sCode") << QByteArray("\0" "135792" "\0", 8) << QByteArray("KiMbOrVa");
        QTest::newRow("other table") << QByteArray("\0" "a1b2c3" "\0", 8) << QByteArray("\x01\x80\xff\x10\0zZ9", 8);
        // A fixed seed keeps the random rows the same each time the data function runs.
        QRandomGenerator rng(20240607);
        for (int i = 0; i < 40; ++i) {
            QByteArray key(8, '\0'), table(8, '\0');
            // Two 32-bit words fill exactly the eight bytes.
            rng.fillRange(reinterpret_cast<quint32 *>(key.data()), 2);
            rng.fillRange(reinterpret_cast<quint32 *>(table.data()), 2);
            QTest::addRow("random %d", i) << key << table;
        }
    }

    void cipherRoundTrip()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, table);
        const uchar *k = reinterpret_cast<const uchar *>(key.constData());
        const uchar *t = reinterpret_cast<const uchar *>(table.constData());
        // Seeding from the key gives each row its own series of 64 plain blocks.
        QRandomGenerator rng(uint(qHash(key)));
        for (int round = 0; round < 64; ++round) {
            QByteArray plain(8, '\0');
            rng.fillRange(reinterpret_cast<quint32 *>(plain.data()), 2);
            QByteArray p = plain;
            marlo::encipherReport(reinterpret_cast<uchar *>(p.data()), k, t);
            // An unchanged block only warns, and only on the first round; the round trip is the
            // real check.
            if (p == plain && round == 0)
                qWarning("enciphering left a block unchanged");
            marlo::decipherReport(reinterpret_cast<uchar *>(p.data()), k, t);
            QCOMPARE(p, plain);
        }
    }

    // Key bytes 0 and 7 take no part; bytes 1..6 each do.
    void cipherKeyBytes()
    {
        const uchar plain[8] = {9, 8, 7, 6, 5, 4, 3, 2};
        uchar base[8] = {0, 1, 2, 3, 4, 5, 6, 0};
        uchar reference[8];
        std::copy(plain, plain + 8, reference);
        marlo::encipherReport(reference, base, kDefaultTable);
        for (int i = 0; i < 8; ++i) {
            uchar key[8];
            std::copy(base, base + 8, key);
            // Flipping one key byte at a time shows which bytes reach the output.
            key[i] ^= 0x5A;
            uchar p[8];
            std::copy(plain, plain + 8, p);
            marlo::encipherReport(p, key, kDefaultTable);
            const bool same = bytes(p, 8) == bytes(reference, 8);
            QVERIFY2(same == (i == 0 || i == 7), qPrintable(QStringLiteral("key byte %1").arg(i)));
        }
    }

    // The slots use the current descriptor's cipher table, the default without one.
    void slotsUseTheDescriptorsTable()
    {
        Hid_Thread hid;
        uchar key[8] = {0, 1, 2, 3, 4, 5, 6, 0};
        uchar viaSlot[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        uchar direct[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        // With no descriptors set, the slot must match a direct call with the default table.
        hid.USBDataEncryption(viaSlot, key);
        marlo::encipherReport(direct, key, kDefaultTable);
        QCOMPARE(bytes(viaSlot, 8), bytes(direct, 8));

        DeviceDescriptor d;
        d.cipherTable = "ABCDEFGH";
        DeviceList list;
        list.push_back(d);
        hid.setDescriptors(list);
        hid.setCurrentDeviceIndex(0);
        uchar other[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        // Once a descriptor with its own table is current, the slot's output differs from the
        // default-table result, yet USBDataDecipher still restores the plain bytes.
        hid.USBDataEncryption(other, key);
        QVERIFY(bytes(other, 8) != bytes(direct, 8));
        hid.USBDataDecipher(other, key);
        QCOMPARE(bytes(other, 8), QByteArray::fromHex("0102030405060708"));
    }

    // Busy transport: each command writes its own failure line, changes no
    // out-parameter, sends nothing and leaves the flag as it found it.
    void busyTransport_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("line");
        const QList<NamedCommand> commands = allCommands();
        // One row per entry of allCommands, holding its index and expected failure line.
        for (int i = 0; i < commands.size(); ++i)
            QTest::addRow("slot %d", i + 4) << i << QString::fromLatin1(commands[i].failureLine);
    }

    void busyTransport()
    {
        QFETCH(int, command);
        QFETCH(QString, line);
        Hid_Thread hid;
        // A limit of 3 keeps each row short; the default is 255 polls.
        hid.setBusyPollLimit(3);
        hid.setTransportFree(false);
        const QtMessageHandler previous = qInstallMessageHandler(captureDebug);
        // allCommands is rebuilt here; the same index picks the same entry as in
        // busyTransport_data.
        const bool took = allCommands()[command].run(hid);
        qInstallMessageHandler(previous);
        QVERIFY(!took);
        // Exactly one debug line: the command's own failure line.
        QCOMPARE(g_lines, QStringList{line});
        // The command found the transport taken and must not release it.
        QVERIFY(!hid.isTransportFree());
    }

    void busyGetLeavesOutParameters()
    {
        Hid_Thread hid;
        hid.setBusyPollLimit(2);
        hid.setTransportFree(false);
        // Values the busy commands must leave untouched.
        uchar a = 11, b = 22, c = 33, d = 44;
        hid.hid553_00H_GetSecrecyCode(a, b, c, d);
        QCOMPARE(QList<int>({a, b, c, d}), QList<int>({11, 22, 33, 44}));
        hid.hid553_83H_GetKeyboardoption(a, b, c, d);
        QCOMPARE(QList<int>({a, b, c, d}), QList<int>({11, 22, 33, 44}));
        uchar block[128];
        std::fill(block, block + 128, 0x5A);
        hid.hid560_8CH_readProfile(block, 2);
        QCOMPARE(bytes(block, 128), QByteArray(128, '\x5a'));
        // When it does send, type 2 packs the colour bytes in place; busy, the block keeps its
        // bytes.
        hid.hid553_10H_SetLED8StageColor(2, block);
        QCOMPARE(bytes(block, 128), QByteArray(128, '\x5a'));   // not packed either
    }

    // The full budget: 255 polls, each letting the event loop run once.
    void busyPollsTheEventLoop255Times()
    {
        Hid_Thread hid;
        QCOMPARE(hid.busyPollLimit(), 255);
        hid.setTransportFree(false);
        PassCounter counter;
        // Posted before the command, so each pass of the busy wait delivers one counter event.
        counter.start();
        const QtMessageHandler previous = qInstallMessageHandler(captureDebug);
        hid.hid553_0BH_SetCurrentDPI(1);
        qInstallMessageHandler(previous);
        counter.running = false;
        // One pass per poll: the busy wait runs the event loop once each time and stops after the
        // budget.
        QCOMPARE(counter.passes, 255);
        QCOMPARE(g_lines, QStringList{QStringLiteral("cmd Failed 0B")});
    }

    // A command waiting for the transport proceeds once the holder gives it back
    // during the wait's event processing.
    void waitingCommandProceedsWhenFreed()
    {
        Hid_Thread hid;
        hid.setTransportFree(false);
        // The timer fires during the busy wait's event processing and frees the transport, so the
        // command goes ahead.
        QTimer::singleShot(40, &hid, [&hid] { hid.setTransportFree(true); });
        const QtMessageHandler previous = qInstallMessageHandler(captureDebug);
        uchar a = 7;
        hid.hid553_8BH_GetCurrentDPI(a);
        qInstallMessageHandler(previous);
        // No failure line: the command got past the busy wait.
        QVERIFY(g_lines.isEmpty());
        QVERIFY(hid.isTransportFree());   // the failed transaction gave it back
        QCOMPARE(int(a), 7);              // no device: the caller's value comes back
    }

    // No device at all: every transaction fails at once, the transport is free
    // again, get commands give back what the caller passed in, except the
    // secrecy code, which answers zeros.
    void noDeviceFailedGets()
    {
        Hid_Thread hid;   // current device index 1, no descriptors
        uchar a = 1, b = 2, c = 3, d = 4;
        hid.hid553_83H_GetKeyboardoption(a, b, c, d);
        QCOMPARE(QList<int>({a, b, c, d}), QList<int>({1, 2, 3, 4}));
        // After the failed get, the reply report holds the code 0x83 followed by the caller's four
        // values, which are what come back.
        QCOMPARE(bytes(hid.replyReport(), 9), QByteArray::fromHex("008301020304000000"));
        hid.hid560_84H_GetCurrentDPI(a, b);
        QCOMPARE(QList<int>({a, b}), QList<int>({1, 2}));
        // The 0x84 report carries a first parameter of 1 and checksum 0x7A: 0x84 + 0x01 = 0x85,
        // and 0xFF - 0x85 = 0x7A.
        QCOMPARE(bytes(hid.commandReport(), 9), QByteArray::fromHex("0084010000000000" "7a"));
        hid.hid560_81H_GetKeyboardoption(c, d);
        QCOMPARE(QList<int>({c, d}), QList<int>({3, 4}));
        hid.hid560_82H_GetCurrentProfile(a);
        QCOMPARE(int(a), 1);
        hid.hid553_8BH_GetCurrentDPI(b);
        QCOMPARE(int(b), 2);
        hid.hid553_00H_GetSecrecyCode(a, b, c, d);
        // Unlike the other gets, a failed secrecy-code read sets all four outputs to zero.
        QCOMPARE(QList<int>({a, b, c, d}), QList<int>({0, 0, 0, 0}));
        QVERIFY(hid.isTransportFree());
        // With no descriptors, device 0 is not reported as encoded.
        QVERIFY(!hid.chkDeviceIsEnCode(0));
        QCOMPARE(hid.currentDeviceIndex(), 0);
        QVERIFY(hid.isTransportFree());
    }

    void eightStageColourPacking_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QByteArray>("command");
        // Eight colour bytes followed by sixteen bytes of 0x33 that neither type may change.
        const QByteArray src = QByteArray::fromHex("0102030405060708") + QByteArray(16, '\x33');
        // Type 2 joins each pair of bytes into one, the first in the low nibble: 01 and 02 give
        // 0x21, 07 and 08 give 0x87. Its command bytes 0x10 + 0x02 + 0x04 = 0x16 give checksum
        // 0xE9.
        QTest::newRow("type 2 packs four bytes")
            << 2 << src << QByteArray::fromHex("2143658705060708") + QByteArray(16, '\x33')
            << QByteArray::fromHex("0010020400000000e9");
        // Type 1 sends 24 bytes (0x18) as they are; 0x10 + 0x01 + 0x18 = 0x29 gives checksum 0xD6.
        QTest::newRow("type 1 sends 24 unchanged") << 1 << src << src << QByteArray::fromHex("0010011800000000d6");
    }

    void eightStageColourPacking()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(QByteArray, command);
        Hid_Thread hid;
        QByteArray src = before;
        hid.hid553_10H_SetLED8StageColor(uchar(type), reinterpret_cast<uchar *>(src.data()));
        QCOMPARE(src, after);
        QCOMPARE(bytes(hid.commandReport(), 9), command);
        const int n = type == 2 ? 4 : 24;
        // The data block holds the bytes actually sent: four packed bytes for type 2, all 24 for
        // type 1.
        QCOMPARE(bytes(hid.dataBlock(), n), after.left(n));
    }

    void nullBlockIsRefused()
    {
        Hid_Thread hid;
        hid.setTransportFree(false);   // would log a failure line if it got that far
        const QtMessageHandler previous = qInstallMessageHandler(captureDebug);
        hid.hid553_12H_SetKeyMatrix(nullptr, 1);
        hid.hid560_8CH_readProfile(nullptr, 0);
        hid.hid553_0CH_SetFixLEDColor(nullptr);
        qInstallMessageHandler(previous);
        // A null block is refused before the busy wait, so no failure line is written.
        QVERIFY(g_lines.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDeviceFrame)
#include "tst_deviceframe.moc"
