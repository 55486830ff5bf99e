#include "input/inputcapture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

// The capture on a real X display, driven by xdotool: keys and buttons reach
// the listener only while it listens, whichever window has the focus.
class tst_KeyCapture : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void keysWhileListening_data();
    void keysWhileListening();
    void nothingWithoutListener();
    void buttons();
    void windowKeysOnlyWithoutSource();

private:
    static void xdotool(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral("xdotool"), args);
        QVERIFY(p.waitForFinished(5000));
    }
};

namespace {
// Everything the capture reports, as "04+" / "f0-@x,y".
struct Recorder
{
    explicit Recorder(InputCapture &capture)
    {
        QObject::connect(&capture, &InputCapture::keyReported, &capture, [this](int usage, bool down) {
            reports << QString::asprintf("%02x%c", usage, down ? '+' : '-');
        });
        QObject::connect(&capture, &InputCapture::buttonReported, &capture, [this](int code, bool down, int x, int y) {
            reports << QString::asprintf("%02x%c@%d,%d", code, down ? '+' : '-', x, y);
        });
    }
    QStringList reports;
};
} // namespace

void tst_KeyCapture::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || QStandardPaths::findExecutable("xdotool").isEmpty())
        QSKIP("needs an X display and xdotool (./test.sh starts Xvfb)");
}

void tst_KeyCapture::keysWhileListening_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("reports");
    QTest::newRow("a") << "a" << QStringList{"04+", "04-"};
    QTest::newRow("left Ctrl + left Shift + A") << "ctrl+shift+a"
        << QStringList{"e0+", "e1+", "04+", "04-", "e1-", "e0-"};
    QTest::newRow("Return and Escape") << "Return Escape" << QStringList{"28+", "28-", "29+", "29-"};
}

void tst_KeyCapture::keysWhileListening()
{
    QFETCH(QString, keys);
    QFETCH(QStringList, reports);
    InputCapture capture;
    QVERIFY(capture.install());
    Recorder recorder(capture);
    QVERIFY(capture.startListening(QStringLiteral("test")));
    xdotool(QStringList{"key"} + keys.split(' '));
    QTRY_VERIFY_WITH_TIMEOUT(recorder.reports.size() >= reports.size(), 3000);
    QTest::qWait(100);
    // xdotool lets the keys go in an order of its own: presses in order,
    // releases as a set.
    auto presses = [](const QStringList &l) { return l.filter(QStringLiteral("+")); };
    auto releases = [](QStringList l) {
        l = l.filter(QStringLiteral("-"));
        l.sort();
        return l;
    };
    QCOMPARE(presses(recorder.reports), presses(reports));
    QCOMPARE(releases(recorder.reports), releases(reports));
    capture.stopListening(QStringLiteral("test"));
}

void tst_KeyCapture::nothingWithoutListener()
{
    InputCapture capture;
    QVERIFY(capture.install());
    Recorder recorder(capture);
    xdotool({"key", "b"});
    // Two listeners: the stream lasts until the last one ends.
    capture.startListening(QStringLiteral("one"));
    capture.startListening(QStringLiteral("two"));
    capture.stopListening(QStringLiteral("one"));
    xdotool({"key", "c"});
    QTRY_COMPARE(recorder.reports, (QStringList{"06+", "06-"}));
    capture.stopListening(QStringLiteral("two"));
    xdotool({"key", "d", "e"});
    // The "c" came through, so "d" and "e" would have had the time to.
    QTest::qWait(400);
    QCOMPARE(recorder.reports, (QStringList{"06+", "06-"}));
    // A key held while nobody listened is reported again once someone does.
    xdotool({"keydown", "f"});
    capture.startListening(QStringLiteral("again"));
    xdotool({"keyup", "f"});
    xdotool({"key", "f"});
    QTRY_COMPARE(recorder.reports, (QStringList{"06+", "06-", "09+", "09-"}));
    capture.stopListening(QStringLiteral("again"));
}

void tst_KeyCapture::buttons()
{
    InputCapture capture;
    QVERIFY(capture.install());
    Recorder recorder(capture);
    xdotool({"mousemove", "40", "30"});
    capture.startListening(QStringLiteral("test"));
    xdotool({"click", "1"});
    xdotool({"click", "3"});
    xdotool({"click", "2"});
    QTRY_COMPARE(recorder.reports,
                 (QStringList{"f0+@40,30", "f0-@40,30", "f1+@40,30", "f1-@40,30", "f2+@40,30", "f2-@40,30"}));
    capture.stopListening(QStringLiteral("test"));
}

void tst_KeyCapture::windowKeysOnlyWithoutSource()
{
    InputCapture capture;
    Recorder recorder(capture);
    // X key code 38 is A (evdev 30).
    capture.windowKey(38, true, false, false, false);
    QVERIFY(recorder.reports.isEmpty());   // nobody listens
    QVERIFY(!capture.startListening(QStringLiteral("test")));   // no source installed
    capture.windowKey(38, true, false, false, false);
    capture.windowKey(38, true, true, false, false);   // auto-repeat
    capture.windowKey(38, false, false, false, false);
    QCOMPARE(recorder.reports, (QStringList{"04+", "04-"}));
    QVERIFY(capture.install());
    capture.windowKey(38, true, false, false, false);   // the system-wide source has it
    QCOMPARE(recorder.reports, (QStringList{"04+", "04-"}));
}

QTEST_GUILESS_MAIN(tst_KeyCapture)
#include "tst_keycapture.moc"
