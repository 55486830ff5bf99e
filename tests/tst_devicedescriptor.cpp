// Reading device descriptors from the application configuration file.
#include "device/devicedescriptor.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(DeviceDescriptor)

namespace {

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

const DeviceDescriptor kDefaults = make(-1, 0, 0, 0, 0, 0, 0);

DeviceDescriptor withEncode(bool on)
{
    DeviceDescriptor d = kDefaults;
    d.isEncode = on;
    return d;
}

} // namespace

class TestDeviceDescriptor : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_fileNo = 0;

    QString writeConfig(const QByteArray &text)
    {
        const QString path = m_dir.filePath(QStringLiteral("apConfig%1.bin").arg(++m_fileNo));
        QFile f(path);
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

        const QByteArray full = "[common]\ndeviceCount=2\n"
                                "[0]\ntype=1\nvid=1a2b\npid=3c4d\nusagePage=ff00\nusage=ff00\n"
                                "[1]\ntype=2\nvid=258a\npid=1007\nusagePage=ff00\nusage=ff00\nusagePage2=ff01\n"
                                "usage2=ff01\nreportLength=64\nisEncode=true\nsCode=246801\n";
        QTest::newRow("full second section") << full << 2 << 1
                                             << make(2, 0x258a, 0x1007, 0xff00, 0xff00, 0xff01, 0xff01, 64, true,
                                                     QStringLiteral("246801"));
        QTest::newRow("first section, missing keys default")
            << full << 2 << 0 << make(1, 0x1a2b, 0x3c4d, 0xff00, 0xff00, 0, 0);
        QTest::newRow("count 2, only section 0 present")
            << QByteArray("[common]\ndeviceCount=2\n[0]\nvid=1\npid=2\n") << 2 << 1 << kDefaults;
        QTest::newRow("reportLength decimal, usage hex")
            << QByteArray("[common]\ndeviceCount=1\n[0]\nusage=64\nreportLength=64\n") << 1 << 0
            << make(-1, 0, 0, 0, 0x64, 0, 0, 64);
        QTest::newRow("upper-case hex") << QByteArray("[common]\ndeviceCount=1\n[0]\nvid=ABCD\nusagePage=FF00\n") << 1
                                        << 0 << make(-1, 0xabcd, 0, 0xff00, 0, 0, 0);
        QTest::newRow("not hex reads 0, type too")
            << QByteArray("[common]\ndeviceCount=1\n[0]\ntype=zz\nvid=xyz\npid=12g4\nusage=-\n") << 1 << 0
            << make(0, 0, 0, 0, 0, 0, 0);
        QTest::newRow("wider than 16 bits keeps the low 16")
            << QByteArray("[common]\ndeviceCount=1\n[0]\nvid=12345\npid=fffff0001\n") << 1 << 0
            << make(-1, 0x2345, 0x0001, 0, 0, 0, 0);
        QTest::newRow("isEncode empty") << QByteArray("[common]\ndeviceCount=1\n[0]\nisEncode=\n") << 1 << 0
                                        << withEncode(false);
        QTest::newRow("isEncode 0") << QByteArray("[common]\ndeviceCount=1\n[0]\nisEncode=0\n") << 1 << 0
                                    << withEncode(false);
        QTest::newRow("isEncode false") << QByteArray("[common]\ndeviceCount=1\n[0]\nisEncode=false\n") << 1 << 0
                                        << withEncode(false);
        QTest::newRow("isEncode 1") << QByteArray("[common]\ndeviceCount=1\n[0]\nisEncode=1\n") << 1 << 0
                                    << withEncode(true);
        QTest::newRow("isEncode other text") << QByteArray("[common]\ndeviceCount=1\n[0]\nisEncode=yes\n") << 1 << 0
                                             << withEncode(true);
        QTest::newRow("sCode of five kept as text")
            << QByteArray("[common]\ndeviceCount=1\n[0]\nsCode=12345\n") << 1 << 0
            << make(-1, 0, 0, 0, 0, 0, 0, 32, false, QStringLiteral("12345"));
        QTest::newRow("cipherTable of eight")
            << QByteArray("[common]\ndeviceCount=1\n[0]\ncipherTable=ABCDEFGH\n") << 1 << 0
            << make(-1, 0, 0, 0, 0, 0, 0, 32, false, QStringLiteral("135792"), "ABCDEFGH");
        QTest::newRow("cipherTable of seven falls back")
            << QByteArray("[common]\ndeviceCount=1\n[0]\ncipherTable=ABCDEFG\n") << 1 << 0 << kDefaults;
        for (const char *bad : {"0", "-5", "abc", "100000", "4294967328"}) {
            QTest::addRow("reportLength %s falls back to 32", bad)
                << QByteArray("[common]\ndeviceCount=1\n[0]\nreportLength=") + bad + "\n" << 1 << 0 << kDefaults;
        }
    }

    void sections()
    {
        QFETCH(QByteArray, ini);
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(DeviceDescriptor, expected);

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
        QVERIFY(d.commandPath.isEmpty());
        QVERIFY(d.eventPath.isEmpty());
    }

    // deviceCount is outside input: no value may hang discovery or allocate
    // without bound.
    void deviceCount_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("count");
        QTest::newRow("missing") << QByteArray("[0]\nvid=1\n") << 0;
        QTest::newRow("zero") << QByteArray("[common]\ndeviceCount=0\n[0]\nvid=1\n") << 0;
        QTest::newRow("negative") << QByteArray("[common]\ndeviceCount=-3\n") << 0;
        QTest::newRow("not a number") << QByteArray("[common]\ndeviceCount=many\n") << 0;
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
        QCOMPARE(int(marlo::readDeviceDescriptors(writeConfig(ini)).size()), count);
    }

    void missingFileGivesNoDevices()
    {
        QVERIFY(marlo::readDeviceDescriptors(m_dir.filePath(QStringLiteral("absent.bin"))).empty());
    }

    // Every device check reads the file anew.
    void editsTakeEffectOnNextRead()
    {
        const QString path = writeConfig("[common]\ndeviceCount=1\n[0]\nvid=1\n");
        QCOMPARE(marlo::readDeviceDescriptors(path).at(0).vid, quint16(1));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[common]\ndeviceCount=1\n[0]\nvid=beef\n");
        f.close();
        QCOMPARE(marlo::readDeviceDescriptors(path).at(0).vid, quint16(0xbeef));
    }
};

QTEST_GUILESS_MAIN(TestDeviceDescriptor)
#include "tst_devicedescriptor.moc"
