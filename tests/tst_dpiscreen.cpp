#include "support/simrun.h"

#include <QImage>
#include <QSettings>
#include <QtTest>

// The DPI page of the real program under Xvfb, started by marlo-sim with a
// simulated mouse: a stage dragged and saved reaches the device and the
// profile; the mouse's DPI button marks its stage.
class tst_DpiScreen : public QObject
{
    Q_OBJECT

    // The page's stage area in the window: sliders stand from y 104 (their
    // high end) to y 280 (their low end); with eight stages each column is
    // 27 wide from x 776, its slider's track 14 right of the column's edge.
    static constexpr int stageAreaX = 776;
    static constexpr int sliderLowEnd = 280;
    static constexpr int columnWidth = 27;
    static constexpr int trackOffset = 14;
    static constexpr QPoint saveButton{968, 620};

private slots:
    void initTestCase();
    void stagesReachTheDevice_data();
    void stagesReachTheDevice();

private:
    static int trackX(int stage) { return stageAreaX + columnWidth * stage + trackOffset; }
    // Profile numbers of the 0CH commands on the wire, in order.
    static QList<int> profilesSent(const QString &traffic)
    {
        QList<int> sent;
        static const QString command = QStringLiteral("cmd set_feature 00 0c ");
        for (const QString &line : traffic.split('\n')) {
            const int at = line.indexOf(command);
            if (at >= 0)
                sent << line.mid(at + command.size(), 2).toInt(nullptr, 16);
        }
        return sent;
    }
    // Within the rounding of the scene's renderer.
    static bool looksLike(const QColor &seen, const QColor &expected)
    {
        const bool near = qAbs(seen.red() - expected.red()) <= 3 && qAbs(seen.green() - expected.green()) <= 3
            && qAbs(seen.blue() - expected.blue()) <= 3;
        if (!near)
            qWarning() << "pixel" << seen.name() << "expected" << expected.name();
        return near;
    }
    // The colour of the window's pixel at `at`.
    static QColor pixel(const QString &window, QPoint at)
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("shot.png");
        QProcess::execute("import", {"-window", window, file});
        return QImage(file).pixelColor(at);
    }
};

void tst_DpiScreen::initTestCase()
{
    if (const char *why = SimRun::unavailable())
        QSKIP(why);
}

void tst_DpiScreen::stagesReachTheDevice_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("isGun");
    QTest::newRow("553") << "553" << false;
    QTest::newRow("560 without recoil function") << "560" << false;
    QTest::newRow("560 with recoil function") << "560" << true;
}

void tst_DpiScreen::stagesReachTheDevice()
{
    QFETCH(QString, family);
    QFETCH(bool, isGun);

    SimRun run;
    run.copy.setConfig("mouse/icType", family);
    run.copy.setConfig("mouse/isGun", isGun ? "true" : "false");
    run.start(QStringLiteral("[mouse0]\nfamily=%1\nisGun=%2\n").arg(family, isGun ? "true" : "false").toUtf8());
    if (QTest::currentTestFailed())
        return;
    const QString window = run.connectedWindow();
    QVERIFY2(!window.isEmpty(), run.log.constData());
    QTest::qWait(300);

    // Stage 1 holds 400 of 200 ... 12000: its knob's centre is 12 above the low end.
    const QString x = QString::number(trackX(0));
    ProgramCopy::xdotool({"mousemove", "--window", window, x, QString::number(sliderLowEnd - 12), "mousedown", "1"});
    ProgramCopy::xdotool({"mousemove", "--window", window, x, QString::number(sliderLowEnd - 50)});
    ProgramCopy::xdotool({"mousemove", "--window", window, x, QString::number(sliderLowEnd - 92), "mouseup", "1"});
    QTest::qWait(200);
    ProgramCopy::xdotool({"mousemove", "--window", window, QString::number(saveButton.x()),
                          QString::number(saveButton.y()), "click", "1"});

    // The profile holds the new stage 1; the others as shipped.
    QSettings profile(run.copy.path("modules/setting/p1.bin"), QSettings::IniFormat);
    QTRY_VERIFY_WITH_TIMEOUT((profile.sync(), profile.value("mouse/dpiValueArray").toStringList().value(0).toInt() > 2000),
                             5000);
    const QStringList values = profile.value("mouse/dpiValueArray").toStringList();
    QCOMPARE(values.mid(1), (QStringList{"800", "1600", "2400", "3200", "4800", "6400", "12000"}));
    QByteArray codes; // the shipped sensor "3360": DPI / 100 - 1
    for (const QString &v : values)
        codes += char(v.toInt() / 100 - 1);

    if (family == "553") {
        QTRY_VERIFY_WITH_TIMEOUT(run.traffic().contains("cmd set_feature 00 11 08 08 00 00 00 00 de"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(SimRun::writtenAfter(run.traffic(), "cmd set_feature 00 11", 1).left(8), codes, 3000);
    } else {
        const int lastProfile = isGun ? 4 : 1;
        for (int n = 1; n <= lastProfile; ++n) {
            const QString command = QStringLiteral("cmd set_feature 00 0c 0%1 80").arg(n);
            QTRY_VERIFY2_WITH_TIMEOUT(run.traffic().contains(command), qPrintable("missing: " + command), 8000);
            // The block follows in output reports, 120 ms apart.
            QTRY_COMPARE_WITH_TIMEOUT(SimRun::writtenAfter(run.traffic(), command, 4).size(), 128, 3000);
            const QByteArray block = SimRun::writtenAfter(run.traffic(), command, 4);
            QCOMPARE(block.mid(84, 8), codes);
            QCOMPARE(block.mid(92, 8), codes);
            QCOMPARE(int(uchar(block.at(100))), 0xFF);
        }
        // Right after the DPI blocks the stage colours go out, into block 0 of
        // this colourful model: so no other block came between.
        QList<int> expected{1};
        if (isGun)
            expected << 2 << 3 << 4;
        expected << 0;
        QTRY_COMPARE_WITH_TIMEOUT(profilesSent(run.traffic()).mid(0, expected.size()), expected, 5000);
    }

    // The mouse's DPI button, once Save has given the screen back: the scene
    // marks stage 3 in orange, stage 1 no longer.
    QVERIFY2(run.waitForLog("view enabled true", 2, 15000), run.log.constData());
    run.send("dpi 3\n");
    QVERIFY2(run.waitForLog("setCurrentDPI 3", 1, 3000), run.log.constData());
    QTest::qWait(300);
    QVERIFY(looksLike(pixel(window, QPoint(trackX(2), sliderLowEnd - 2)), QColor("#cf3e00")));
    QVERIFY(looksLike(pixel(window, QPoint(trackX(0), sliderLowEnd - 2)), QColor("#09347f")));
    run.log += run.sim.readAll();
    QVERIFY2(!run.log.contains("qrc:/"), run.log.constData());
}

QTEST_GUILESS_MAIN(tst_DpiScreen)
#include "tst_dpiscreen.moc"
