// Reading device descriptors from the application configuration file.
#include "device/devicedescriptor.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

// Lets DeviceDescriptor serve as a column type for the data-driven rows of sections.
Q_DECLARE_METATYPE(DeviceDescriptor)

namespace {

// Builds a row's expected descriptor; the defaulted arguments are what sections expects when the
// file leaves reportLength, isEncode, sCode and cipherTable out or gives unusable values for them.
DeviceDescriptor make(int type, quint16 vid, quint16 pid, quint16 up, quint16 u, quint16 up2, quint16 u2,
                      int reportLength = 32, bool isEncode = false, const QString &sCode = QStringLiteral("135792"),
                      const QByteArray &table = QByteArrayLiteral("KiMbOrVa"))
{
    DeviceDescriptor d;
    d.type = type;
    d.vid = vid;
    d.pid = pid;
    d.usagePage = up;
    d.usage = u;
    d.usagePage2 = up2;
    d.usage2 = u2;
    d.reportLength = reportLength;
    d.isEncode = isEncode;
    d.sCode = sCode;
    d.cipherTable = table;
    return d;
}


} // namespace

class TestDeviceDescriptor : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Counts the files written, so each call of writeConfig gets a new name and no row reads
    // another row's file.
    int m_fileNo = 0;

    QString writeConfig(const QByteArray &text)
    {
        const QString path = m_dir.filePath(QStringLiteral("apConfig%1.bin").arg(++m_fileNo));
        QFile f(path);
        // Without the file every later comparison would be meaningless, so the whole run stops
        // here.
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        f.write(text);
        return path;
    }

private slots:
    void sections_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<DeviceDescriptor>("expected");

        // The ids every usable section has; rows add or override keys.
        const QByteArray ids = "vid=1209\npid=0001\nusagePage=ff00\nusage=ff00\nusagePage2=ff01\nusage2=ff01\n";
        // A file with deviceCount 1 and a section 0 holding the usual ids followed by the row's
        // own keys.
        const auto one = [&](const QByteArray &keys) { return "[common]\ndeviceCount=1\n[0]\n" + ids + keys; };
        // Type -1 is what a section without a type key gives, unlike an unreadable type, which
        // gives 0 (see the type not hex row).
        const DeviceDescriptor base = make(-1, 0x1209, 0x0001, 0xff00, 0xff00, 0xff01, 0xff01);
        // Copies base and applies one change, so each row states only the fields it expects to
        // differ.
        const auto with = [&](const std::function<void(DeviceDescriptor &)> &change) {
            DeviceDescriptor d = base;
            change(d);
            return d;
        };

        // Section 0 writes its second usage pair as 0, which is read as 0 and not refused; section
        // 1 sets every optional key.
        const QByteArray full = "[common]\ndeviceCount=2\n"
                                "[0]\ntype=1\nvid=1a2b\npid=3c4d\nusagePage=ff00\nusage=ff00\nusagePage2=0\nusage2=0\n"
                                "[1]\ntype=2\nvid=258a\npid=1007\nusagePage=ff00\nusage=ff00\nusagePage2=ff01\n"
                                "usage2=ff01\nreportLength=64\nisEncode=true\nsCode=246801\n";
        QTest::newRow("full second section") << full << 2 << 1
                                             << make(2, 0x258a, 0x1007, 0xff00, 0xff00, 0xff01, 0xff01, 64, true,
                                                     QStringLiteral("246801"));
        QTest::newRow("first section, other keys default, usage pair 0 written out")
            << full << 2 << 0 << make(1, 0x1a2b, 0x3c4d, 0xff00, 0xff00, 0, 0);
        // The same text reads two ways: usage 64 is hex, 0x64, while reportLength 64 is decimal.
        QTest::newRow("reportLength decimal, usage hex")
            << QByteArray("[common]\ndeviceCount=1\n[0]\nvid=1209\npid=0001\nusagePage=ff00\nusage=64\n"
                          "usagePage2=ff01\nusage2=ff01\nreportLength=64\n")
            << 1 << 0 << with([](DeviceDescriptor &d) { d.usage = 0x64; d.reportLength = 64; });
        // Blanks around a value are ignored and hex digits are case-insensitive: " ABCD " reads as
        // 0xabcd.
        QTest::newRow("upper-case hex, blanks around")
            << QByteArray("[common]\ndeviceCount=1\n[0]\nvid= ABCD \npid=0001\nusagePage=FF00\nusage=ff00\n"
                          "usagePage2=ff01\nusage2=ff01\n")
            << 1 << 0 << with([](DeviceDescriptor &d) { d.vid = 0xabcd; });
        QTest::newRow("type not hex reads 0") << one("type=zz\n") << 1 << 0
                                               << with([](DeviceDescriptor &d) { d.type = 0; });
        // An empty, 0 or false value gives false; 1 and any other text, such as yes, give true.
        QTest::newRow("isEncode empty") << one("isEncode=\n") << 1 << 0 << base;
        QTest::newRow("isEncode 0") << one("isEncode=0\n") << 1 << 0 << base;
        QTest::newRow("isEncode false") << one("isEncode=false\n") << 1 << 0 << base;
        QTest::newRow("isEncode 1") << one("isEncode=1\n") << 1 << 0
                                    << with([](DeviceDescriptor &d) { d.isEncode = true; });
        QTest::newRow("isEncode other text") << one("isEncode=yes\n") << 1 << 0
                                             << with([](DeviceDescriptor &d) { d.isEncode = true; });
        // sCode is kept as the text given, with no length check, unlike cipherTable.
        QTest::newRow("sCode of five kept as text") << one("sCode=12345\n") << 1 << 0
                                                    << with([](DeviceDescriptor &d) { d.sCode = "12345"; });
        QTest::newRow("cipherTable of eight") << one("cipherTable=ABCDEFGH\n") << 1 << 0
                                              << with([](DeviceDescriptor &d) { d.cipherTable = "ABCDEFGH"; });
        // cipherTable needs eight bytes; with seven the default table stays.
        QTest::newRow("cipherTable of seven falls back") << one("cipherTable=ABCDEFG\n") << 1 << 0 << base;
        // Zero, negative, non-numeric and too-large lengths all leave the default of 32.
        for (const char *bad : {"0", "-5", "abc", "100000", "4294967328"}) {
            QTest::addRow("reportLength %s falls back to 32", bad)
                << one(QByteArray("reportLength=") + bad + "\n") << 1 << 0 << base;
        }
    }

    void sections()
    {
        QFETCH(QByteArray, ini);
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(DeviceDescriptor, expected);

        // Each row reads its own file, written fresh by writeConfig.
        const DeviceList list = marlo::readDeviceDescriptors(writeConfig(ini));
        QCOMPARE(int(list.size()), count);
        const DeviceDescriptor &d = list[size_t(index)];
        QCOMPARE(d.type, expected.type);
        QCOMPARE(d.vid, expected.vid);
        QCOMPARE(d.pid, expected.pid);
        QCOMPARE(d.usagePage, expected.usagePage);
        QCOMPARE(d.usage, expected.usage);
        QCOMPARE(d.usagePage2, expected.usagePage2);
        QCOMPARE(d.usage2, expected.usage2);
        QCOMPARE(d.reportLength, expected.reportLength);
        QCOMPARE(d.isEncode, expected.isEncode);
        QCOMPARE(d.sCode, expected.sCode);
        QCOMPARE(d.cipherTable, expected.cipherTable);
        // Reading the file never fills the device paths; both stay empty.
        QVERIFY(d.commandPath.isEmpty());
        QVERIFY(d.eventPath.isEmpty());
    }

    // A section whose ids cannot be read would, read as 0, make discovery
    // enumerate every HID device of the system: it is left out, named in a
    // warning, and the sections around it are still read.
    void unusableSectionsAreSkipped_data()
    {
        QTest::addColumn<QByteArray>("keys");     // of section 1, between two good sections
        QTest::addColumn<QString>("warning");

        const QByteArray ids = "usagePage=ff00\nusage=ff00\nusagePage2=ff01\nusage2=ff01\n";
        // Each expected warning is the text after the fixed prefix that unusableSectionsAreSkipped
        // adds, and is matched from the start of the message.
        QTest::newRow("vid not hex") << "vid=zzzz\npid=0001\n" + ids << "section 1: vid \"zzzz\" is not";
        QTest::newRow("pid empty") << "vid=1209\npid=\n" + ids << "section 1: pid \"\" is not";
        QTest::newRow("vid missing") << "pid=0001\n" + ids << "section 1: vid is missing";
        QTest::newRow("pid missing") << "vid=1209\n" + ids << "section 1: pid is missing";
        QTest::newRow("vid zero") << "vid=0000\npid=0001\n" + ids << "section 1: vid is zero";
        QTest::newRow("pid zero") << "vid=1209\npid=0\n" + ids << "section 1: pid is zero";
        // Ids must be plain hex of at most four digits: five digits, a 0x prefix, a minus sign and
        // a quoted list are all refused.
        QTest::newRow("vid wider than 16 bits") << "vid=11209\npid=0001\n" + ids << "section 1: vid \"11209\" is not";
        QTest::newRow("hex prefix") << "vid=0x1209\npid=0001\n" + ids << "section 1: vid \"0x1209\" is not";
        QTest::newRow("negative") << "vid=-1\npid=0001\n" + ids << "section 1: vid \"-1\" is not";
        QTest::newRow("a list") << "vid=\"12, 09\"\npid=0001\n" + ids << "section 1: vid";
        QTest::newRow("usagePage wider than 16 bits")
            << QByteArray("vid=1209\npid=0001\nusagePage=1ff00\nusage=ff00\nusagePage2=ff01\nusage2=ff01\n")
            << "section 1: usagePage \"1ff00\" is not";
        QTest::newRow("usage not hex")
            << QByteArray("vid=1209\npid=0001\nusagePage=ff00\nusage=ffgg\nusagePage2=ff01\nusage2=ff01\n")
            << "section 1: usage \"ffgg\" is not";
        QTest::newRow("usagePage2 missing")
            << QByteArray("vid=1209\npid=0001\nusagePage=ff00\nusage=ff00\nusage2=ff01\n")
            << "section 1: usagePage2 is missing";
        QTest::newRow("usage2 empty")
            << QByteArray("vid=1209\npid=0001\nusagePage=ff00\nusage=ff00\nusagePage2=ff01\nusage2=\n")
            << "section 1: usage2 \"\" is not";
        // An empty row writes no section 1 at all, which reads as a missing vid.
        QTest::newRow("section absent") << QByteArray() << "section 1: vid is missing";
    }

    void unusableSectionsAreSkipped()
    {
        QFETCH(QByteArray, keys);
        QFETCH(QString, warning);
        const QByteArray good = "usagePage=ff00\nusage=ff00\nusagePage2=ff01\nusage2=ff01\n";
        // Sections 0 and 2 are good; section 1, when the row has keys, is appended after section
        // 2.
        QByteArray ini = "[common]\ndeviceCount=3\n[0]\nvid=1111\npid=0001\n" + good
                         + "[2]\nvid=2222\npid=0002\n" + good;
        if (!keys.isEmpty())
            ini += "[1]\n" + keys;
        // ignoreMessage also fails the test if the warning never comes; escape keeps the quotes
        // and other characters of the expected text literal.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^apConfig: skipping device " + QRegularExpression::escape(warning)));
        const DeviceList list = marlo::readDeviceDescriptors(writeConfig(ini));
        // Only the unusable section is dropped: deviceCount 3 gives two descriptors, section 0
        // first.
        QCOMPARE(int(list.size()), 2);
        QCOMPARE(list[0].vid, quint16(0x1111));
        QCOMPARE(list[1].vid, quint16(0x2222));
    }

    // deviceCount is outside input: no value may hang discovery or allocate
    // without bound.
    void deviceCount_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("count");
        // With no common section the count is 0, even though deviceCount appends good sections to
        // every row.
        QTest::newRow("missing") << QByteArray() << 0;
        QTest::newRow("zero") << QByteArray("[common]\ndeviceCount=0\n") << 0;
        QTest::newRow("negative") << QByteArray("[common]\ndeviceCount=-3\n") << 0;
        QTest::newRow("not a number") << QByteArray("[common]\ndeviceCount=many\n") << 0;
        // A value past int but within 64 bits is capped at kMaxDeviceSections, while one past 64
        // bits reads as 0.
        QTest::newRow("beyond int is capped") << QByteArray("[common]\ndeviceCount=4294967296\n")
                                              << marlo::kMaxDeviceSections;
        QTest::newRow("beyond 64 bits") << QByteArray("[common]\ndeviceCount=99999999999999999999\n") << 0;
        QTest::newRow("huge is capped") << QByteArray("[common]\ndeviceCount=2147483647\n")
                                        << marlo::kMaxDeviceSections;
        QTest::newRow("cap itself") << QByteArray("[common]\ndeviceCount=64\n") << 64;
    }

    void deviceCount()
    {
        QFETCH(QByteArray, ini);
        QFETCH(int, count);
        // More good sections than the cap, so the count alone decides.
        for (int n = 0; n < marlo::kMaxDeviceSections + 6; ++n)
            ini += "\n[" + QByteArray::number(n) + "]\nvid=1209\npid=" + QByteArray::number(n + 1, 16)
                   + "\nusagePage=ff00\nusage=ff00\nusagePage2=ff01\nusage2=ff01\n";
        QCOMPARE(int(marlo::readDeviceDescriptors(writeConfig(ini)).size()), count);
    }

    void missingFileGivesNoDevices()
    {
        // A missing file is not an error; it gives an empty list.
        QVERIFY(marlo::readDeviceDescriptors(m_dir.filePath(QStringLiteral("absent.bin"))).empty());
    }

    // Every device check reads the file anew.
    void editsTakeEffectOnNextRead()
    {
        const QByteArray rest = "pid=1\nusagePage=ff00\nusage=ff00\nusagePage2=ff01\nusage2=ff01\n";
        const QString path = writeConfig("[common]\ndeviceCount=1\n[0]\nvid=1\n" + rest);
        QCOMPARE(marlo::readDeviceDescriptors(path).at(0).vid, quint16(1));
        QFile f(path);
        // Rewritten at the same path, so only a fresh read of the file can return 0xbeef.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[common]\ndeviceCount=1\n[0]\nvid=beef\n" + rest);
        f.close();
        QCOMPARE(marlo::readDeviceDescriptors(path).at(0).vid, quint16(0xbeef));
    }
};

QTEST_GUILESS_MAIN(TestDeviceDescriptor)
#include "tst_devicedescriptor.moc"
