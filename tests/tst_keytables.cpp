/*
 * Checks the key capture's conversion tables case by case: evdevscancodes::scanCodeOf maps a Linux
 * evdev code to a scan code with an extended flag, and KeyHook::usageOf maps that scan code to a
 * USB usage. Data rows list every table key, then codes whose result depends on Alt or Ctrl or
 * that have no usage or no scan code. The last test feeds encoded event sequences to a KeyHook
 * whose callback records each reported press and release in order. No application object is
 * needed, so the tests run under QTEST_APPLESS_MAIN.
 */
#include "input/keyhook.h"
#include "input/keytables.h"
#include "platform/linux/evdevscancodes.h"

#include <QtTest>

// The capture's key tables and rules: every key of the table from the Linux
// key code through the scan code to the USB usage, the special keys, and the
// transition rules over sequences of key events.
class tst_KeyTables : public QObject
{
    Q_OBJECT
private slots:
    void everyKey_data();
    void everyKey();
    void tableSizes();
    void specialScanCodes_data();
    void specialScanCodes();
    void transitions_data();
    void transitions();
};

void tst_KeyTables::everyKey_data()
{
    QTest::addColumn<int>("evdev");
    QTest::addColumn<int>("scan");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<int>("usage");

    const bool E = true, N = false;
    auto row = [](const QByteArray &name, int evdev, int scan, bool ext, int usage) {
        QTest::newRow(name.constData()) << evdev << scan << ext << usage;
    };
    // Letter scan codes in A to Z order; for letters the evdev code equals the scan code, and the
    // usage counts up from 0x04, so A is 0x04 and Z is 0x1D.
    const int letterScans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                 0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    for (int i = 0; i < 26; ++i)
        row(QByteArray(1, char('A' + i)), letterScans[i], letterScans[i], N, 0x04 + i);
    for (int i = 0; i < 10; ++i)   // 1 ... 9, 0
        row("digit " + QByteArray::number((i + 1) % 10), 0x02 + i, 0x02 + i, N, 0x1E + i);
    row("Enter", 28, 0x1C, N, 0x28);
    row("Esc", 1, 0x01, N, 0x29);
    row("Backspace", 14, 0x0E, N, 0x2A);
    row("Tab", 15, 0x0F, N, 0x2B);
    row("Space", 57, 0x39, N, 0x2C);
    row("-", 12, 0x0C, N, 0x2D);
    row("=", 13, 0x0D, N, 0x2E);
    row("[", 26, 0x1A, N, 0x2F);
    row("]", 27, 0x1B, N, 0x30);
    row("backslash", 43, 0x2B, N, 0x31);
    row(";", 39, 0x27, N, 0x33);
    row("'", 40, 0x28, N, 0x34);
    row("`", 41, 0x29, N, 0x35);
    row(",", 51, 0x33, N, 0x36);
    row(".", 52, 0x34, N, 0x37);
    row("/", 53, 0x35, N, 0x38);
    row("Caps Lock", 58, 0x3A, N, 0x39);
    // F1 is evdev 59, scan 0x3B and usage 0x3A; F11 and F12 break the run and have their own rows.
    for (int i = 0; i < 10; ++i)
        row("F" + QByteArray::number(i + 1), 59 + i, 0x3B + i, N, 0x3A + i);
    row("F11", 87, 0x57, N, 0x44);
    row("F12", 88, 0x58, N, 0x45);
    // Print Screen and keypad * share scan 0x37 and differ only in the extended flag, as do Enter
    // and keypad Enter at 0x1C and left and right Ctrl at 0x1D.
    row("Print Screen", 99, 0x37, E, 0x46);
    row("Scroll Lock", 70, 0x46, N, 0x47);
    // Pause is the plain scan 0x45, while Num Lock below is the extended 0x45.
    row("Pause", 119, 0x45, N, 0x48);
    row("Insert", 110, 0x52, E, 0x49);
    row("Home", 102, 0x47, E, 0x4A);
    row("Page Up", 104, 0x49, E, 0x4B);
    row("Delete", 111, 0x53, E, 0x4C);
    row("End", 107, 0x4F, E, 0x4D);
    row("Page Down", 109, 0x51, E, 0x4E);
    row("Right", 106, 0x4D, E, 0x4F);
    row("Left", 105, 0x4B, E, 0x50);
    row("Down", 108, 0x50, E, 0x51);
    row("Up", 103, 0x48, E, 0x52);
    row("Num Lock", 69, 0x45, E, 0x53);
    row("keypad /", 98, 0x35, E, 0x54);
    row("keypad *", 55, 0x37, N, 0x55);
    row("keypad -", 74, 0x4A, N, 0x56);
    row("keypad +", 78, 0x4E, N, 0x57);
    row("keypad Enter", 96, 0x1C, E, 0x58);
    // Keypad 1 to 9 in order, with usages 0x59 to 0x61; keypad 0 follows separately as 0x62.
    const int keypadScans[9] = {0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
    for (int i = 0; i < 9; ++i)
        row("keypad " + QByteArray::number(i + 1), keypadScans[i], keypadScans[i], N, 0x59 + i);
    row("keypad 0", 82, 0x52, N, 0x62);
    row("keypad .", 83, 0x53, N, 0x63);
    row("non-US backslash", 86, 0x56, N, 0x64);
    row("Application", 127, 0x5D, E, 0x65);
    row("F23", 193, 0x6E, N, 0x72);
    row("left Ctrl", 29, 0x1D, N, 0xE0);
    row("left Shift", 42, 0x2A, N, 0xE1);
    row("left Alt", 56, 0x38, N, 0xE2);
    row("left Win", 125, 0x5B, E, 0xE3);
    row("right Ctrl", 97, 0x1D, E, 0xE4);
    row("right Shift", 54, 0x36, E, 0xE5);
    row("right Alt", 100, 0x38, E, 0xE6);
}

void tst_KeyTables::everyKey()
{
    QFETCH(int, evdev);
    QFETCH(int, scan);
    QFETCH(bool, extended);
    QFETCH(int, usage);
    // The result tests false for codes that have no scan code, and the row then fails here.
    const auto fromLinux = evdevscancodes::scanCodeOf(evdev);
    QVERIFY(fromLinux);
    QCOMPARE(int(fromLinux->scan), scan);
    QCOMPARE(fromLinux->extended, extended);
    // The usage is looked up from the row's scan code rather than from fromLinux, so each table is
    // checked on its own.
    QCOMPARE(int(KeyHook::usageOf({quint32(scan), extended, false, true})), usage);
}

void tst_KeyTables::tableSizes()
{
    // 105 scan-code entries against 121 key-code entries, so some key-code numbers have no scan
    // code; the lines below check some of those directly.
    QCOMPARE(keytables::scanCodeTable().size(), size_t(105));
    QCOMPARE(keytables::keyCodeTable().size(), size_t(121));
    // Numbers of the key-code table that no scan code reaches.
    QCOMPARE(int(keytables::usageOf(0x5C)), 0xE7);
    QCOMPARE(int(keytables::usageOf(0x7C)), 0x68);
    QCOMPARE(int(keytables::usageOf(0x85)), 0x71);
    QCOMPARE(int(keytables::usageOf(0x87)), 0x73);
    QCOMPARE(int(keytables::usageOf(0xFF)), 0x66);
    QCOMPARE(int(keytables::usageOf(0x01)), 0);
}

void tst_KeyTables::specialScanCodes_data()
{
    QTest::addColumn<int>("evdev");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<int>("scan");   // -1: no scan code
    QTest::addColumn<bool>("extended");
    QTest::addColumn<int>("usage");

    // Alt turns Print Screen into the plain scan 0x54, which, with Alt passed on to usageOf, still
    // reports usage 0x46.
    QTest::newRow("Alt+Print Screen is SysRq") << 99 << true << false << 0x54 << false << 0x46;
    // Ctrl turns Pause into the extended 0x46, which reports Pause's usage 0x48, while Ctrl leaves
    // Scroll Lock as the plain 0x46.
    QTest::newRow("Ctrl+Pause is Break") << 119 << false << true << 0x46 << true << 0x48;
    QTest::newRow("Ctrl+Scroll Lock stays") << 70 << false << true << 0x46 << false << 0x47;
    // Right Win, F13 and F24 have scan codes but usage 0, so the capture reports nothing for them.
    QTest::newRow("right Win has no usage") << 126 << false << false << 0x5C << true << 0;
    QTest::newRow("F13 has no usage") << 183 << false << false << 0x64 << false << 0;
    QTest::newRow("F24 has no usage") << 194 << false << false << 0x76 << false << 0;
    // These two have no scan code at all, so the test stops after comparing -1.
    QTest::newRow("mute key: no scan code") << 113 << false << false << -1 << false << 0;
    QTest::newRow("code 0") << 0 << false << false << -1 << false << 0;
}

void tst_KeyTables::specialScanCodes()
{
    QFETCH(int, evdev);
    QFETCH(bool, alt);
    QFETCH(bool, ctrl);
    QFETCH(int, scan);
    QFETCH(bool, extended);
    QFETCH(int, usage);
    const auto code = evdevscancodes::scanCodeOf(evdev, alt, ctrl);
    // -1 marks an empty result, so rows with and without a scan code share one comparison.
    QCOMPARE(code ? int(code->scan) : -1, scan);
    if (!code)
        return;
    QCOMPARE(code->extended, extended);
    QCOMPARE(int(KeyHook::usageOf({code->scan, code->extended, alt, true})), usage);
}

void tst_KeyTables::transitions_data()
{
    // Events: scan code in hexadecimal, "e" extended, "!" Alt held, then
    // "+" down or "-" up. Reports: usage in hexadecimal, "+" or "-".
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("reports");

    // A repeated down event for a key already held gives no second press report.
    QTest::newRow("held A repeats: one press, one release")
        << QStringList{"1e+", "1e+", "1e+", "1e-"} << QStringList{"04+", "04-"};
    // A release is reported only for a key reported as pressed, so a stray or second release is
    // dropped.
    QTest::newRow("release without press") << QStringList{"1e-"} << QStringList{};
    QTest::newRow("a second release") << QStringList{"1e+", "1e-", "1e-"} << QStringList{"04+", "04-"};
    QTest::newRow("right Shift (extended 36)") << QStringList{"36e+", "36e-"} << QStringList{"e5+", "e5-"};
    // Only the extended 0x36 is in the table, so the plain one is ignored in both directions.
    QTest::newRow("plain scan 36 reports nothing") << QStringList{"36+", "36-"} << QStringList{};
    QTest::newRow("right Win reports nothing") << QStringList{"5ce+", "5ce-"} << QStringList{};
    // Left Ctrl 1d reports e0, and the extended 46 pressed while it is held reports 48, the same
    // usage as the plain 45.
    QTest::newRow("Pause and Ctrl+Break are both Pause")
        << QStringList{"45+", "45-", "1d+", "46e+", "46e-", "1d-"} << QStringList{"48+", "48-", "e0+", "48+", "48-", "e0-"};
    QTest::newRow("Num Lock is extended 45") << QStringList{"45e+"} << QStringList{"53+"};
    // Scan 54 reports Print Screen's 46 only with the ! flag; the next row shows that alone it
    // reports nothing.
    QTest::newRow("Alt+Print Screen") << QStringList{"38+", "54!+", "54!-", "38-"} << QStringList{"e2+", "46+", "46-", "e2-"};
    QTest::newRow("scan 54 without Alt") << QStringList{"54+"} << QStringList{};
    QTest::newRow("left Ctrl + left Shift + A")
        << QStringList{"1d+", "2a+", "1e+", "1e-", "2a-", "1d-"} << QStringList{"e0+", "e1+", "04+", "04-", "e1-", "e0-"};
    // "100" parses as 256 and gives no report; "11e" parses as the extended 0x11, which reports
    // nothing either.
    QTest::newRow("scan code above 255, an extended W") << QStringList{"100+", "11e+"} << QStringList{};
}

void tst_KeyTables::transitions()
{
    QFETCH(QStringList, events);
    QFETCH(QStringList, reports);

    // The hook calls the callback once for each reported transition, and got keeps them in order.
    KeyHook hook;
    QStringList got;
    hook.setKeyCallback([&got](uchar usage, bool pressed) {
        got << QString::asprintf("%02x%c", usage, pressed ? '+' : '-');
    });
    // event is taken by value, so chopping it leaves the data list as it is.
    for (QString event : events) {
        KeyTransition t;
        t.down = event.endsWith('+');
        event.chop(1);
        t.altHeld = event.endsWith('!');
        if (t.altHeld)
            event.chop(1);
        // The size test keeps a trailing hex digit e from being read as the flag: "1e" stays scan
        // 0x1E, while "36e" becomes the extended 0x36.
        t.extended = event.endsWith('e') && event.size() > 2;
        if (t.extended)
            event.chop(1);
        // What remains is the scan code in hex, so "100" gives 256.
        t.scanCode = event.toUInt(nullptr, 16);
        hook.key(t);
    }
    QCOMPARE(got, reports);
}

QTEST_APPLESS_MAIN(tst_KeyTables)
#include "tst_keytables.moc"
