#include "support/simrun.h"

#include <QImage>
#include <QSettings>
#include <QtTest>

// The real program under Xvfb with a simulated mouse: an effect, its speed
// and brightness and a colour chosen on the lighting page and saved reach
// the device in the order the firmware takes them, and the profile file.
class tst_LightingSave : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void savedLightingReachesTheDevice_data();
    void savedLightingReachesTheDevice();

private:
    // One block write of the "560" family as it crossed the wire: the
    // profile number of its command and the 128 bytes of its output reports.
    struct ProfileWrite
    {
        int profileNo;
        QByteArray block;
    };
    static QList<ProfileWrite> profileWrites(const QString &traffic);
    static QByteArray hex(const QByteArray &bytes) { return bytes.toHex(' '); }
    static void noSceneWarnings(SimRun &run);
};

namespace {
// Where the page's controls sit, from the top-left corner of the lighting
// page: the colour bar tells where the page is.
constexpr QPoint barInPage{8 + 16, 40 + 46};   // with no slider shown: height 176
constexpr QPoint effectListHead{164, 20};
constexpr int rowHeight = 24;
constexpr QPoint saveButton{968, 620};

QImage grab(const QString &window)
{
    QProcess import;
    import.start("import", {"-window", window, "png:-"});
    import.waitForFinished(10000);
    return QImage::fromData(import.readAllStandardOutput(), "PNG");
}

// The bar's top-left corner: the one place where x holds the bar's colour
// of position 45 and x + 90 that of position 135, in its unshaded rows.
QPoint findColourBar(const QImage &shot)
{
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x + 90 < shot.width(); ++x) {
            if (shot.pixel(x, y) == qRgb(128, 255, 0) && shot.pixel(x + 90, y) == qRgb(127, 0, 255))
                return QPoint(x - 45, y - 12);
        }
    }
    return QPoint(-1, -1);
}
} // namespace

QList<tst_LightingSave::ProfileWrite> tst_LightingSave::profileWrites(const QString &traffic)
{
    QList<ProfileWrite> writes;
    for (const QString &line : traffic.split('\n')) {
        const int at = line.indexOf(" cmd ");
        if (at < 0)
            continue;
        const QStringList words = line.mid(at + 5).split(' ', Qt::SkipEmptyParts);
        if (words.size() > 3 && words[0] == "set_feature" && words[2] == "0c") {
            writes.append({words[3].toInt(nullptr, 16), QByteArray()});
        } else if (words.size() > 2 && words[0] == "write" && !writes.isEmpty() && writes.last().block.size() < 128) {
            // Report id first, then one chunk of the block.
            writes.last().block += QByteArray::fromHex(words.mid(2).join(' ').toLatin1());
        }
    }
    for (ProfileWrite &write : writes)
        write.block.truncate(128);
    return writes;
}

void tst_LightingSave::initTestCase()
{
    if (!ProgramCopy::haveDisplay())
        QSKIP("needs an X display and xdotool (./test.sh starts Xvfb)");
    if (!QFile::exists(MARLO_RUNTIME_DIR "/marlo-sim"))
        QSKIP("marlo-sim was not built (umockdev missing)");
}

void tst_LightingSave::savedLightingReachesTheDevice_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("isColorful");
    QTest::addColumn<bool>("isGun");
    QTest::addColumn<int>("effect");            // list index picked
    QTest::addColumn<QList<int>>("steps");      // speed, brightness (-1: slider hidden)
    QTest::addColumn<QByteArray>("effectBytes");
    QTest::addColumn<QList<int>>("blockOrder"); // "560": profile numbers of the block writes

    // YO-YO with speed step 3 and brightness step 1: mode 9, 0x40, 7.
    QTest::newRow("553 colourful") << "553" << true << true << 9 << QList<int>{3, 1}
                                   << QByteArray::fromHex("094007") << QList<int>();
    QTest::newRow("560 colourful with recoil function")
        << "560" << true << true << 9 << QList<int>{3, 1} << QByteArray::fromHex("094007")
        << QList<int>{1, 2, 3, 4, 0};
    // Breath with speed step 2: mode 2, 3; profile 1 of a plain model takes 3.
    QTest::newRow("560 plain") << "560" << false << false << 1 << QList<int>{2, -1}
                               << QByteArray::fromHex("020303") << QList<int>{1, 1};
}

void tst_LightingSave::savedLightingReachesTheDevice()
{
    QFETCH(QString, family);
    QFETCH(bool, isColorful);
    QFETCH(bool, isGun);
    QFETCH(int, effect);
    QFETCH(QList<int>, steps);
    QFETCH(QByteArray, effectBytes);
    QFETCH(QList<int>, blockOrder);

    SimRun run;
    run.copy.setConfig("mouse/icType", family);
    run.copy.setConfig("mouse/isColorful", isColorful ? "true" : "false");
    run.copy.setConfig("mouse/isGun", isGun ? "true" : "false");
    run.copy.setConfig("mouse/is55328", "false");
    run.start(QStringLiteral("[mouse0]\nfamily=%1\nisGun=%2\n").arg(family, isGun ? "true" : "false").toUtf8());
    if (QTest::currentTestFailed())
        return;
    const QString window = run.connectedWindow();
    QVERIFY2(!window.isEmpty(), run.log.constData());
    QTest::qWait(300);

    auto click = [&](QPoint at) {
        ProgramCopy::xdotool({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()),
                              "click", "1"});
    };
    // The shipped profile starts on Static: one slider (brightness).
    const QPoint bar = findColourBar(grab(window));
    QVERIFY2(bar.x() >= 0, "the colour bar is not on the screen");
    const QPoint page = bar - barInPage - QPoint(0, 48);

    click(page + effectListHead);
    QTest::qWait(400);
    click(page + effectListHead + QPoint(0, 12 + effect * rowHeight + rowHeight / 2));
    QTest::qWait(600);

    // Sliders, in the space between the title and the colour area.
    const QPoint barNow = findColourBar(grab(window));
    QVERIFY(barNow.y() > 0);
    const int sliderSpace = barNow.y() - 46 - (page.y() + 40);
    const int rows = (steps[0] >= 0) + (steps[1] >= 0);
    QCOMPARE(sliderSpace, rows == 2 ? 88 : 48);
    int row = 0;
    for (int step : steps) {
        if (step < 0)
            continue;
        const int rowTop = page.y() + 40 + row * sliderSpace / rows;
        const int trackY = rowTop + (sliderSpace / rows - 6) / 2 - 2 + 3;
        // Just left of the step's resting place, which a click snaps to.
        click(QPoint(page.x() + 8 + 68 + 9 + int(19.5 * step), trackY));
        QTest::qWait(300);
        ++row;
    }

    // Slot 1's knob (red, at the bar's start) dragged to position 45.
    const auto at = [&](QPoint p) { return QStringList{"mousemove", "--window", window, QString::number(p.x()),
                                                       QString::number(p.y())}; };
    ProgramCopy::xdotool(at(barNow + QPoint(1, 12)) << "mousedown" << "1");
    for (int x : {10, 30, 46})
        ProgramCopy::xdotool(at(barNow + QPoint(x, 12)));
    ProgramCopy::xdotool({"mouseup", "1"});
    QTest::qWait(200);
    click(saveButton);

    const QByteArray colours = QByteArray::fromHex("80ff0000ff000000ffff00ff00ffffff7f006000ffffffff");
    QSettings profile(run.copy.path("modules/setting/p1.bin"), QSettings::IniFormat);
    QTRY_VERIFY_WITH_TIMEOUT((profile.sync(), profile.value("mouse/colorValue").toStringList().size() == 24), 8000);
    QStringList expectedColours;
    for (char c : colours)
        expectedColours << QString::number(uchar(c));
    QCOMPARE(profile.value("mouse/colorValue").toStringList(), expectedColours);
    const QStringList light = profile.value("mouse/lightValue").toStringList();
    QCOMPARE(light.value(0), QString::number(effect));
    QCOMPARE(light.value(1), QString::number(steps[0] >= 0 ? steps[0] : 0));
    if (steps[1] >= 0)
        QCOMPARE(light.value(2), QString::number(steps[1]));

    if (family == "553") {
        const QString effectLine = "cmd set_feature 00 0d " + hex(effectBytes) + " 00 00 00";
        const QString colourCommand = "cmd set_feature 00 10 00 18 00 00 00 00 d7";
        const QString colourBlock = "cmd write 00 " + hex(colours);
        QTRY_VERIFY_WITH_TIMEOUT(run.traffic().count(colourBlock) == 2, 8000);
        const QString traffic = run.traffic();
        QVERIFY2(traffic.indexOf(effectLine) >= 0, qPrintable(traffic.right(1500)));
        QVERIFY(traffic.indexOf(effectLine) < traffic.indexOf(colourCommand));
        QCOMPARE(traffic.count(colourCommand), 2);
        noSceneWarnings(run);
        return;
    }

    // Each block takes its time on the wire: wait for the last one whole.
    const auto allArrived = [&] {
        const QList<ProfileWrite> sent = profileWrites(run.traffic());
        return sent.size() >= blockOrder.size() && sent.last().block.size() == 128;
    };
    QTRY_VERIFY_WITH_TIMEOUT(allArrived(), 15000);
    QTest::qWait(500);
    const QList<ProfileWrite> writes = profileWrites(run.traffic());
    QList<int> order;
    for (const ProfileWrite &write : writes)
        order << write.profileNo;
    QCOMPARE(order, blockOrder);
    // Profile 1 holds the effect bytes; 2 ... 4 hold 2 in byte 73 unless colourful.
    for (const ProfileWrite &write : writes) {
        QCOMPARE(write.block.size(), 128);
        if (write.profileNo != 0)
            QCOMPARE(hex(write.block.mid(71, 3)),
                     hex(write.profileNo == 1 || isColorful ? effectBytes : effectBytes.left(2) + '\x02'));
    }
    const QByteArray coloursBlock = writes.last().block;
    QCOMPARE(hex(coloursBlock.mid(isColorful ? 24 : 104, 24)), hex(colours));
    noSceneWarnings(run);
}

void tst_LightingSave::noSceneWarnings(SimRun &run)
{
    run.waitForLog("never printed", 1, 100);
    QVERIFY2(!run.log.contains("qrc:/") && !run.log.contains("Lighting:"), run.log.constData());
}

QTEST_GUILESS_MAIN(tst_LightingSave)
#include "tst_lightingsave.moc"
