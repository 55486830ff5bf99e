#include "support/otherclient.h"
#include "support/simrun.h"

#include <QSettings>
#include <QtTest>

// The button assignment page of the real program under Xvfb, started by
// marlo-sim with a simulated mouse: a combination typed into another X client
// while the dialog captures, and "Search" picked from the Windows functions,
// reach the device's key matrix and the profile when Save is pressed. Keys
// typed while nothing listens reach nothing.
class tst_ButtonSave : public QObject
{
    Q_OBJECT

    // Window positions: panel rows, the dialog (centred, 416 x 404) and its
    // controls, the Save button.
    static constexpr QPoint key3Row{140, 192};
    static constexpr QPoint key4Row{140, 218};
    static constexpr QPoint comboBox{507, 411};
    static constexpr QPoint comboConfirm{645, 411};
    static constexpr QPoint dialogBody{500, 400};
    // With the section area scrolled to its end.
    static constexpr QPoint windowsHead{388, 349};
    static constexpr QPoint searchCell{628, 374};
    static constexpr QPoint dialogClose{695, 139};
    static constexpr QPoint saveButton{968, 620};

private slots:
    void initTestCase();
    void assignmentsReachTheDevice_data();
    void assignmentsReachTheDevice();

private:
    static void click(const QString &window, QPoint at)
    {
        ProgramCopy::xdotool({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()),
                              "click", "1"});
        QTest::qWait(300);
    }
};

void tst_ButtonSave::initTestCase()
{
    if (const char *why = SimRun::unavailable())
        QSKIP(why);
    if (QStandardPaths::findExecutable("xmessage").isEmpty())
        QSKIP("needs xmessage (x11-utils) as another X client");
}

void tst_ButtonSave::assignmentsReachTheDevice_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("command");   // the key matrix command on the wire
    QTest::addColumn<int>("reports");       // output reports of its block
    QTest::newRow("553: 12H") << "553" << "cmd set_feature 00 12 01 40 08" << 2;
    QTest::newRow("560: 0DH") << "560" << "cmd set_feature 00 0d 01 80" << 4;
}

void tst_ButtonSave::assignmentsReachTheDevice()
{
    QFETCH(QString, family);
    QFETCH(QString, command);
    QFETCH(int, reports);

    SimRun run;
    run.copy.setConfig("mouse/icType", family);
    run.start(QStringLiteral("[mouse0]\nfamily=%1\n").arg(family).toUtf8());
    if (QTest::currentTestFailed())
        return;
    const QString window = run.connectedWindow();
    QVERIFY2(!window.isEmpty(), run.log.constData());
    QTest::qWait(300);

    // Another X client, outside the program's window, holds the keyboard focus.
    QProcess other;
    QString otherWindow;
    startOtherClient(other, otherWindow);
    if (QTest::currentTestFailed())
        return;
    auto typeIntoOther = [&](const QStringList &keys) {
        ProgramCopy::xdotool({"mousemove", "1150", "730"});
        ProgramCopy::xdotool({"windowfocus", "--sync", otherWindow});
        ProgramCopy::xdotool(QStringList{"key"} + keys);
        QTest::qWait(300);
    };

    // Nobody listens: the keys reach nothing.
    typeIntoOther({"b", "ctrl+c"});
    run.waitForLog("captured key", 1, 500);
    QVERIFY2(!run.log.contains("captured key"), run.log.constData());

    // Button 4: a combination, typed into the other client while the dialog captures.
    click(window, key4Row);
    click(window, comboBox);
    QVERIFY2(run.waitForLog("listening: \"keyAssignment\"", 1, 3000), run.log.constData());
    typeIntoOther({"ctrl+shift+a"});
    QVERIFY2(run.waitForLog("captured key 4 down", 1, 3000), run.log.constData());
    click(window, comboConfirm);
    QVERIFY2(run.waitForLog("no longer listening: \"keyAssignment\"", 1, 3000), run.log.constData());
    click(window, dialogClose);

    // Button 3: "Search" from the Windows functions, at the end of the sections.
    click(window, key3Row);
    ProgramCopy::xdotool({"mousemove", "--window", window, QString::number(dialogBody.x()),
                          QString::number(dialogBody.y()), "click", "--repeat", "25", "--delay", "20", "5"});
    QTest::qWait(800);
    click(window, windowsHead);
    QTest::qWait(400);
    click(window, searchCell);
    click(window, dialogClose);
    click(window, saveButton);

    // The translated matrix on the wire: Search a consumer entry, the
    // combination a keyboard entry.
    QTRY_VERIFY2_WITH_TIMEOUT(run.traffic().contains(command), qPrintable(run.traffic().right(2000)), 8000);
    QTRY_COMPARE_WITH_TIMEOUT(SimRun::writtenAfter(run.traffic(), command, reports).size(), reports * 32, 4000);
    const QByteArray block = SimRun::writtenAfter(run.traffic(), command, reports);
    QCOMPARE(block.mid(0, 16).toHex(' '), QByteArray("01 00 f0 00 01 00 f1 00 03 00 21 02 00 03 04 00"));
    QCOMPARE(block.mid(56, 8).toHex(' '), QByteArray("04 00 01 00 04 00 02 00"));
    if (reports == 4)
        QCOMPARE(block.mid(64), QByteArray(64, '\0'));

    // The profile keeps the stored form.
    QSettings profile(run.copy.path("modules/setting/p1.bin"), QSettings::IniFormat);
    QTRY_COMPARE_WITH_TIMEOUT((profile.sync(), profile.value("mouseKeyMatrix/2").toStringList()),
                              (QStringList{"6", "0", "33", "2"}), 5000);
    QCOMPARE(profile.value("mouseKeyMatrix/3").toStringList(), (QStringList{"2", "3", "4", "0"}));

    // The dialog is closed again: keys typed now reach nothing.
    const int captured = run.log.count("captured key");
    typeIntoOther({"d"});
    run.waitForLog("captured key", captured + 1, 500);
    QCOMPARE(run.log.count("captured key"), captured);
    run.log += run.sim.readAll();
    QVERIFY2(!run.log.contains("qrc:/"), run.log.constData());
    other.kill();
    other.waitForFinished();
}

QTEST_GUILESS_MAIN(tst_ButtonSave)
#include "tst_buttonsave.moc"
