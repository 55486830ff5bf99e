#include "support/simrun.h"

#include <QSettings>
#include <QtTest>

// One whole task in the real program under Xvfb, once with the mouse and once
// with the keyboard alone (xdotool key events, no click): button 2 gets the
// middle click in its assignment dialog, the dialog closes, Save sends the
// matrix. Both ways put the same bytes on the wire and the same entry into
// the profile. On the keyboard's way the macro editor and the system
// settings open with Enter and close with Escape on the way. Neither way
// nor the quit after it makes the scene print an error.
class tst_KeyboardTask : public QObject
{
    Q_OBJECT

    // Window positions for the mouse's way: panel row 2, the dialog's
    // "Middle Key" choice and close image, Save.
    static constexpr QPoint key2Row{140, 166};
    static constexpr QPoint middleKey{495, 203};
    static constexpr QPoint dialogClose{695, 139};
    static constexpr QPoint saveButton{968, 620};

private slots:
    void initTestCase();
    void middleClickOnButton2_data();
    void middleClickOnButton2();

private:
    static void click(const QString &window, QPoint at)
    {
        ProgramCopy::xdotool({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()),
                              "click", "1"});
        QTest::qWait(300);
    }
    static void keys(const QStringList &names)
    {
        for (const QString &name : names) {
            ProgramCopy::xdotool({"key", name});
            QTest::qWait(120);
        }
        QTest::qWait(300);
    }
    static QStringList repeat(const QString &name, int times) { return QStringList(times, name); }
};

void tst_KeyboardTask::initTestCase()
{
    if (const char *why = SimRun::unavailable())
        QSKIP(why);
}

void tst_KeyboardTask::middleClickOnButton2_data()
{
    QTest::addColumn<bool>("keyboard");
    QTest::newRow("mouse") << false;
    QTest::newRow("keyboard") << true;
}

void tst_KeyboardTask::middleClickOnButton2()
{
    QFETCH(bool, keyboard);

    SimRun run;
    run.copy.setConfig("mouse/icType", "553");
    run.start("[mouse0]\nfamily=553\n");
    if (QTest::currentTestFailed())
        return;
    const QString window = run.connectedWindow();
    QVERIFY2(!window.isEmpty(), run.log.constData());
    QTest::qWait(300);
    // The keys go to the window under the pointer, which rests on nothing
    // that reacts.
    ProgramCopy::xdotool({"mousemove", "--window", window, "600", "600"});
    QTest::qWait(200);

    const QString command = QStringLiteral("cmd set_feature 00 12 01 40 08");
    if (keyboard) {
        // Tab: profile list, help, minimise, close, restore, rows 1 and 2.
        keys(repeat("Tab", 7));
        keys({"Return"});
        QVERIFY2(run.waitForLog("dialog shown: keyAssigmentMain", 1, 3000), run.log.constData());
        // In the dialog: "Left Key", "Middle Key"; Space takes it, Escape
        // closes the dialog and the focus is back on row 2.
        keys(repeat("Tab", 2));
        keys({"space", "Escape"});
        QVERIFY2(run.waitForLog("dialog closed: keyAssigmentMain", 1, 3000), run.log.constData());
        // Back round the top bar to Save, the last stop: Enter.
        keys(repeat("shift+Tab", 7));
        keys({"Return"});
        // From Save round to the macro editor's entry (after the top bar,
        // restore and the eight rows): Enter opens it, Escape closes it.
        keys(repeat("Tab", 14));
        keys({"Return"});
        QVERIFY2(run.waitForLog("dialog shown: macroEditorMain", 1, 3000), run.log.constData());
        keys({"Escape"});
        QVERIFY2(run.waitForLog("dialog closed: macroEditorMain", 1, 3000), run.log.constData());
        // The gun editor's entry, the report rate, the system settings.
        keys(repeat("Tab", 3));
        keys({"Return"});
        QVERIFY2(run.waitForLog("dialog shown: systemSettingMain", 1, 3000), run.log.constData());
        keys({"Escape"});
        QVERIFY2(run.waitForLog("dialog closed: systemSettingMain", 1, 3000), run.log.constData());
    } else {
        click(window, key2Row);
        click(window, middleKey);
        click(window, dialogClose);
        click(window, saveButton);
    }

    QTRY_VERIFY2_WITH_TIMEOUT(run.traffic().contains(command), qPrintable(run.log.right(3000)), 8000);
    QTRY_COMPARE_WITH_TIMEOUT(SimRun::writtenAfter(run.traffic(), command, 2).size(), 64, 4000);
    const QByteArray block = SimRun::writtenAfter(run.traffic(), command, 2);
    QCOMPARE(block.mid(0, 12).toHex(' '), QByteArray("01 00 f0 00 01 00 f2 00 01 00 f2 00"));
    QSettings profile(run.copy.path("modules/setting/p1.bin"), QSettings::IniFormat);
    QTRY_COMPARE_WITH_TIMEOUT((profile.sync(), profile.value("mouseKeyMatrix/1").toStringList()),
                              (QStringList{"0", "0", "242", "0"}), 5000);
    run.log += run.sim.readAll();
    QVERIFY2(!run.log.contains("qrc:/"), run.log.constData());
    // Nor on the way out: the program quits without a word from the scene.
    childprocess::stop(run.sim);
    run.log += run.sim.readAll();
    QVERIFY2(run.log.contains("Quitting"), run.log.right(2000).constData());
    QVERIFY2(!run.log.contains("qrc:/"), run.log.mid(run.log.indexOf("Quitting")).constData());
}

QTEST_MAIN(tst_KeyboardTask)
#include "tst_keyboardtask.moc"
