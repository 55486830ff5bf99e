/*
 * Tests the message box channel's frame format and its local-socket listener. A frame is an 8-byte
 * header of two little-endian 32-bit numbers, a tag and a byte count, followed by the text bytes.
 * decode receives those three parts and yields text only for a well-formed frame. socketFrames
 * writes raw frames through a QLocalSocket to the channel's socket and counts the messageRequested
 * signals.
 */
#include "platform/linux/messageboxchannel.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

// Builds frames of any shape, including malformed ones, because the count is written as given:
// frame(0x250F, 4, "abc") is 8 + 3 = 11 bytes and claims 4.
static QByteArray frame(quint32 tag, quint32 count, const QByteArray &bytes)
{
    QByteArray header(8, '\0');
    qToLittleEndian<quint32>(tag, header.data());
    qToLittleEndian<quint32>(count, header.data() + 4);
    return header + bytes;
}

class tst_MessageBox : public QObject
{
    Q_OBJECT
private slots:
    void decode_data();
    void decode();
    void socketFrames_data();
    void socketFrames();
};

void tst_MessageBox::decode_data()
{
    QTest::addColumn<quint32>("tag");
    QTest::addColumn<quint32>("count");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");

    QTest::newRow("abc with count 3") << 0x250Fu << 3u << QByteArray("abc") << true << "abc";
    // A trailing zero counted in the length is refused, and so is a zero inside the text.
    QTest::newRow("abc plus zero, count 4") << 0x250Fu << 4u << QByteArray("abc\0", 4) << false << "";
    QTest::newRow("wrong tag") << 0x250Eu << 3u << QByteArray("abc") << false << "";
    // The count must equal the number of bytes exactly, neither more nor less.
    QTest::newRow("count short of the bytes") << 0x250Fu << 2u << QByteArray("abc") << false << "";
    QTest::newRow("zero byte inside") << 0x250Fu << 5u << QByteArray("ab\0cd", 5) << false << "";
    QTest::newRow("not UTF-8") << 0x250Fu << 2u << QByteArray("\xff\xfe") << false << "";
    // The two characters take 6 bytes in UTF-8, so the count is 6.
    QTest::newRow("multi-byte text") << 0x250Fu << 6u << QByteArray("鼠标") << true << "鼠标";
    // A count of 0 with no bytes is a valid frame showing empty text.
    QTest::newRow("empty text") << 0x250Fu << 0u << QByteArray() << true << "";
}

void tst_MessageBox::decode()
{
    QFETCH(quint32, tag);
    QFETCH(quint32, count);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shown);
    QFETCH(QString, text);

    const auto decoded = MessageBoxChannel::decode(tag, count, bytes);
    QCOMPARE(decoded.has_value(), shown);
    if (shown)
        QCOMPARE(*decoded, text);
}

void tst_MessageBox::socketFrames_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QStringList>("received");

    QTest::newRow("good frame") << MessageBoxChannel::encode("Firmware updated") << QStringList{"Firmware updated"};
    QTest::newRow("good frame in two writes") << MessageBoxChannel::encode("split") << QStringList{"split"};
    QTest::newRow("length off by one") << frame(0x250F, 4, "abc") << QStringList();
    QTest::newRow("wrong tag") << frame(0x1234, 3, "abc") << QStringList();
    QTest::newRow("huge count") << frame(0x250F, 0xFFFFFFF0u, "abc") << QStringList();
    // Only three bytes, fewer than the 8-byte header.
    QTest::newRow("header cut short") << QByteArray("\x0f\x25\0", 3) << QStringList();
}

void tst_MessageBox::socketFrames()
{
    QFETCH(QByteArray, sent);
    QFETCH(QStringList, received);

    QTemporaryDir dir;
    MessageBoxChannel channel;
    QVERIFY(channel.listen(dir.filePath("msgbox.sock")));
    QSignalSpy spy(&channel, &MessageBoxChannel::messageRequested);

    QLocalSocket client;
    client.connectToServer(channel.socketPath());
    QVERIFY(client.waitForConnected(1000));
    const bool split = QByteArray(QTest::currentDataTag()).contains("two writes");
    if (split) {
        client.write(sent.left(5));
        client.flush();
        QTest::qWait(50);
        client.write(sent.mid(5));
    } else {
        client.write(sent);
    }
    client.flush();
    // The absence of a signal cannot be awaited, so the test waits a fixed 200 ms and then expects
    // none.
    if (received.isEmpty()) {
        QTest::qWait(200);
        QCOMPARE(spy.count(), 0);
    } else {
        // Polls the event loop until the single signal arrives or the timeout passes.
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), received.at(0));
    }
}

QTEST_GUILESS_MAIN(tst_MessageBox)
#include "tst_messagebox.moc"
