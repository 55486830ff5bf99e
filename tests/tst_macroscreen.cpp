#include "support/desktop.h"
#include "support/otherclient.h"
#include "support/simrun.h"

#include <QSettings>
#include <QtTest>

// The macro editor of the real program under Xvfb, started by marlo-sim with
// a simulated mouse: a macro recorded from keys typed into another X client
// lands in its file; bound to a button it reaches that button's macro slot on
// the wire; renamed, every profile that names it follows; deleted, the
// buttons bound to it get their factory function back. A recording stops when
// the window is minimised: keys typed elsewhere then stay there.
class tst_MacroScreen : public QObject
{
    Q_OBJECT

    // Window positions: the editor panel's entry, the editor (centred,
    // 640 x 448) and its controls, panel row 4, the assignment dialog's macro
    // drop-down (sections dragged up by 300 pixels), Save.
    static constexpr QPoint macroEditorEntry{140, 402};
    static constexpr QPoint newButton{247, 516};
    static constexpr QPoint deleteButton{335, 516};
    static constexpr QPoint recordButton{451, 516};
    static constexpr QPoint firstName{290, 183};
    static constexpr QPoint editorClose{806, 116};
    static constexpr QPoint key4Row{140, 218};
    static constexpr QPoint dragStart{690, 470};
    static constexpr QPoint macroDropDown{417, 297};
    static constexpr QPoint firstMacroItem{417, 322};
    static constexpr QPoint dialogClose{695, 139};
    static constexpr QPoint saveButton{968, 620};

private slots:
    void initTestCase();
    void recordBindRenameDelete_data();
    void recordBindRenameDelete();
    void minimisingStopsTheRecording();

private:
    static void click(const QString &window, QPoint at, int repeat = 1)
    {
        ProgramCopy::xdotool({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()),
                              "click", "--repeat", QString::number(repeat), "--delay", "80", "1"});
        QTest::qWait(300);
    }
    // The first `size` bytes the output reports carry after the first line
    // containing `after`.
    static QByteArray blockAfter(const QString &traffic, const QString &after, int size)
    {
        return SimRun::writtenAfter(traffic, after, 0).left(size);
    }
    // The program's window with the editor recording a new macro, another
    // X client beside it; a failed step fails the test.
    struct Recording
    {
        QString window;
        QProcess other;
        QString otherWindow;
        QString macroFile;
        ~Recording()
        {
            other.kill();
            other.waitForFinished();
        }
    };
    static void startRecording(SimRun &run, const QString &family, Recording &rec)
    {
        run.start(QStringLiteral("[mouse0]\nfamily=%1\n").arg(family).toUtf8());
        if (QTest::currentTestFailed())
            return;
        rec.window = run.connectedWindow();
        QVERIFY2(!rec.window.isEmpty(), run.log.constData());
        QTest::qWait(300);
        startOtherClient(rec.other, rec.otherWindow);
        if (QTest::currentTestFailed())
            return;
        click(rec.window, macroEditorEntry);
        click(rec.window, newButton);
        rec.macroFile = run.copy.path("modules/macro/Macro_0.bin");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(rec.macroFile), 3000);
        click(rec.window, recordButton);
        QVERIFY2(run.waitForLog("listening: \"macroRecord\"", 1, 3000), run.log.constData());
    }
    static QStringList entry(const QString &file, const QString &key)
    {
        QSettings settings(file, QSettings::IniFormat);
        return settings.value(key).toStringList();
    }
};

void tst_MacroScreen::initTestCase()
{
    if (const char *why = SimRun::unavailable())
        QSKIP(why);
    if (QStandardPaths::findExecutable("xmessage").isEmpty())
        QSKIP("needs xmessage (x11-utils) as another X client");
}

void tst_MacroScreen::recordBindRenameDelete_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("slotCommand");   // macro slot 4 (button 4) on the wire
    QTest::newRow("553: 13H") << "553" << "cmd set_feature 00 13 04 80";
    QTest::newRow("560: 0FH") << "560" << "cmd set_feature 00 0f 04 80";
}

void tst_MacroScreen::recordBindRenameDelete()
{
    QFETCH(QString, family);
    QFETCH(QString, slotCommand);

    SimRun run;
    run.copy.setConfig("mouse/icType", family);
    // Profile 3 binds button 5 to the macro about to be recorded.
    const QString profile1 = run.copy.path("modules/setting/p1.bin");
    const QString profile3 = run.copy.path("modules/setting/p3.bin");
    const QString defaults = run.copy.path("modules/setting/pD.bin");
    {
        QSettings seeded(profile3, QSettings::IniFormat);
        seeded.setValue("mouseKeyMatrix/4", QStringList{"4", "0", "4", "0"});
        seeded.setValue("mouseMacroKey/4", "Macro_0");
    }
    // New, Start Record; A and B typed into the other client; Stop Record.
    Recording rec;
    startRecording(run, family, rec);
    if (QTest::currentTestFailed())
        return;
    const QString &window = rec.window;
    const QString &otherWindow = rec.otherWindow;
    const QString &macroFile = rec.macroFile;
    ProgramCopy::xdotool({"mousemove", "1150", "730"});
    ProgramCopy::xdotool({"windowfocus", "--sync", otherWindow});
    ProgramCopy::xdotool({"key", "a"});
    ProgramCopy::xdotool({"key", "b"});
    QVERIFY2(run.waitForLog("captured key 5 up", 1, 3000), run.log.constData());
    click(window, recordButton);
    QVERIFY2(run.waitForLog("no longer listening: \"macroRecord\"", 1, 3000), run.log.constData());

    // Without the delay box ticked: presses and releases only.
    QSettings macro(macroFile, QSettings::IniFormat);
    QTRY_COMPARE_WITH_TIMEOUT((macro.sync(), macro.value("config/total").toInt()), 4, 3000);
    QCOMPARE(macro.value("macro/0").toString(), QString("1,A"));
    QCOMPARE(macro.value("macro/1").toString(), QString("2,A"));
    QCOMPARE(macro.value("macro/2").toString(), QString("1,B"));
    QCOMPARE(macro.value("macro/3").toString(), QString("2,B"));
    QCOMPARE(macro.value("config/repeat").toInt(), 1);
    click(window, editorClose);

    // Button 4 takes the macro: its block goes into macro slot 4 at once.
    click(window, key4Row);
    // The sections dragged up by 300 pixels, slowly, so nothing flicks on.
    ProgramCopy::xdotool({"mousemove", "--window", window, QString::number(dragStart.x()),
                          QString::number(dragStart.y()), "mousedown", "1"});
    for (int step = 1; step <= 15; ++step) {
        ProgramCopy::xdotool({"mousemove", "--window", window, QString::number(dragStart.x()),
                              QString::number(dragStart.y() - 20 * step)});
        QTest::qWait(40);
    }
    QTest::qWait(300);
    ProgramCopy::xdotool({"mouseup", "1"});
    QTest::qWait(300);
    click(window, macroDropDown);
    click(window, firstMacroItem);
    click(window, dialogClose);
    QTRY_VERIFY2_WITH_TIMEOUT(run.traffic().contains(slotCommand), qPrintable(run.traffic().right(2000)), 5000);
    // Repeat 1; A down, A up, B down, B up, each gap the shortest (1 unit),
    // releases with bit 7; the end mark.
    QTRY_COMPARE_WITH_TIMEOUT(blockAfter(run.traffic(), slotCommand, 128).size(), 128, 3000);
    const QByteArray block = blockAfter(run.traffic(), slotCommand, 128);
    QCOMPARE(block.left(12).toHex(' '), QByteArray("00 01 01 04 81 04 01 05 81 05 00 00"));
    QTRY_COMPARE_WITH_TIMEOUT(QSettings(profile1, QSettings::IniFormat).value("mouseMacroKey/3").toString(),
                              QString("Macro_0"), 3000);

    // Saved: the profile's entry for button 4 is a macro entry naming it.
    click(window, saveButton);
    QTRY_COMPARE_WITH_TIMEOUT(entry(profile1, "mouseKeyMatrix/3"), (QStringList{"4", "0", "3", "0"}), 8000);
    QVERIFY2(run.waitForLog("view enabled true", 2, 15000), run.log.constData());

    // Renamed in place: the file and both profiles naming it follow.
    click(window, macroEditorEntry);
    click(window, firstName, 2);
    ProgramCopy::xdotool({"windowfocus", "--sync", window});
    ProgramCopy::xdotool({"key", "ctrl+a"});
    ProgramCopy::xdotool({"type", "Typing"});
    ProgramCopy::xdotool({"key", "Return"});
    const QString renamedFile = run.copy.path("modules/macro/Typing.bin");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(renamedFile), 3000);
    QVERIFY(!QFile::exists(macroFile));
    QTRY_COMPARE_WITH_TIMEOUT(QSettings(profile1, QSettings::IniFormat).value("mouseMacroKey/3").toString(),
                              QString("Typing"), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(QSettings(profile3, QSettings::IniFormat).value("mouseMacroKey/4").toString(),
                              QString("Typing"), 3000);

    // Deleted: both buttons get their factory entries back, and the current
    // matrix goes to the device at once.
    const int sentBefore = run.traffic().count(" cmd write ");
    click(window, deleteButton);
    QVERIFY(QFile::exists(renamedFile)); // asked first; Enter answers yes
    ProgramCopy::xdotool({"key", "Return"});
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(renamedFile), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(entry(profile1, "mouseKeyMatrix/3"), entry(defaults, "mouseKeyMatrix/3"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(entry(profile3, "mouseKeyMatrix/4"), entry(defaults, "mouseKeyMatrix/4"), 3000);
    QVERIFY(entry(defaults, "mouseKeyMatrix/3").value(0) != "4");
    QTRY_VERIFY_WITH_TIMEOUT(run.traffic().count(" cmd write ") > sentBefore, 5000);
    click(window, editorClose);

    run.waitForLog("qrc:/", 1, 300);
    QVERIFY2(!run.log.contains("qrc:/"), run.log.constData());
}

void tst_MacroScreen::minimisingStopsTheRecording()
{
    if (const char *why = Desktop::unavailable())
        QSKIP(why);
    Desktop desktop;
    QVERIFY(desktop.startWindowManager());
    SimRun run;
    Recording rec;
    startRecording(run, "553", rec);
    if (QTest::currentTestFailed())
        return;
    const QString &window = rec.window;
    const QString &otherWindow = rec.otherWindow;
    const QString &macroFile = rec.macroFile;

    // Minimised through the window manager (the editor covers the window's own button).
    ProgramCopy::xdotool({"windowminimize", window});
    QTRY_COMPARE_WITH_TIMEOUT(Desktop::windowState(window), QString("Iconic"), 5000);
    QVERIFY2(run.waitForLog("window left: capture stopped", 1, 3000), run.log.constData());
    QVERIFY2(run.waitForLog("no longer listening: \"macroRecord\"", 1, 3000), run.log.constData());
    ProgramCopy::xdotool({"windowfocus", "--sync", otherWindow});
    ProgramCopy::xdotool({"key", "a"});
    ProgramCopy::xdotool({"key", "b"});
    QTest::qWait(500);
    run.waitForLog("captured key", 1, 200);
    QVERIFY2(!run.log.contains("captured key"), run.log.constData());

    // Back on the screen: the recording stayed stopped and kept nothing.
    ProgramCopy::xdotool({"windowactivate", "--sync", window});
    QTRY_COMPARE_WITH_TIMEOUT(Desktop::windowState(window), QString("Normal"), 5000);
    ProgramCopy::xdotool({"windowfocus", "--sync", otherWindow});
    ProgramCopy::xdotool({"key", "c"});
    QTest::qWait(500);
    run.waitForLog("captured key", 1, 200);
    QVERIFY2(!run.log.contains("captured key"), run.log.constData());
    QSettings macro(macroFile, QSettings::IniFormat);
    QCOMPARE(macro.value("config/total", 0).toInt(), 0);
    const QString shots = qEnvironmentVariable("MARLO_SCREENSHOTS");
    if (!shots.isEmpty())
        QProcess::execute("import", {"-window", "root", shots + "/macro-recording-stopped.png"});
}

QTEST_GUILESS_MAIN(tst_MacroScreen)
#include "tst_macroscreen.moc"
