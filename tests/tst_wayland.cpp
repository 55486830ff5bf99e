#include "support/simrun.h"

#include <QRect>
#include <QtTest>

// The real program on Wayland: Qt's wayland platform under weston, nested in
// the test display (its X11 backend gives the compositor a seat that xdotool
// drives). The working screen appears, a drag on the title bar moves the
// window through the compositor, closing without a tray minimises it, a
// second start brings it back, and no warning comes out on the way.
class tst_Wayland : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowOnWayland();

private:
    // The compositor's output: a window of the test display at its top left,
    // white wherever no window is.
    static constexpr QSize outputSize{1200, 760};
    // Window positions: a free spot of the title bar, the close button.
    static constexpr QPoint titleBar{560, 14};
    static constexpr QPoint closeButton{991, 24};

    // Where the program's window is on the output; empty when it shows none.
    static QRect programWindow()
    {
        QProcess shot;
        shot.start("sh", {"-c", QStringLiteral("import -window root png:- | convert - -crop %1x%2+0+0 +repage "
                                               "-fuzz 8% -trim -format '%w %h %X %Y' info:")
                                    .arg(outputSize.width())
                                    .arg(outputSize.height())});
        shot.waitForFinished(10000);
        const QStringList f = QString::fromLatin1(shot.readAllStandardOutput()).split(' ');
        if (f.size() != 4 || f[0].toInt() < 100)
            return QRect();
        return QRect(f[2].toInt(), f[3].toInt(), f[0].toInt(), f[1].toInt());
    }
    static void xdotool(const QStringList &args) { ProgramCopy::xdotool(args); }
    static QStringList at(QPoint p) { return {QString::number(p.x()), QString::number(p.y())}; }

    QTemporaryDir m_runtime; // the compositor's socket; private to the user as a session's is
    QProcess m_weston;
    QString m_socket;
};

void tst_Wayland::initTestCase()
{
    if (const char *why = SimRun::unavailable())
        QSKIP(why);
    if (QStandardPaths::findExecutable("weston").isEmpty())
        QSKIP("needs weston (tools/deps.txt)");
    if (QStandardPaths::findExecutable("convert").isEmpty())
        QSKIP("needs ImageMagick (tools/deps.txt)");
    QFile ini(m_runtime.filePath("weston.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[core]\nidle-time=0\n[shell]\nbackground-color=0xffffffff\npanel-position=none\n");
    ini.close();
    m_socket = "marlo-test-" + QString::number(QCoreApplication::applicationPid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", m_runtime.path());
    m_weston.setProcessEnvironment(env);
    m_weston.setProcessChannelMode(QProcess::MergedChannels);
    childprocess::endWithTest(m_weston);
    m_weston.start("weston", {"--backend=x11-backend.so", "--socket=" + m_socket, "--config=" + ini.fileName(),
                              QStringLiteral("--width=%1").arg(outputSize.width()),
                              QStringLiteral("--height=%1").arg(outputSize.height())});
    QVERIFY(m_weston.waitForStarted());
    QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(m_runtime.filePath(m_socket)), m_weston.readAll().constData(), 15000);
}

void tst_Wayland::cleanupTestCase()
{
    childprocess::stop(m_weston);
}

void tst_Wayland::windowOnWayland()
{
    QProcessEnvironment wayland;
    wayland.insert("QT_QPA_PLATFORM", "wayland");
    wayland.insert("WAYLAND_DISPLAY", m_socket);
    wayland.insert("XDG_RUNTIME_DIR", m_runtime.path());
    // A Wayland session without an X server of its own.
    wayland.insert("DISPLAY", "");
    SimRun run;
    run.start("[mouse0]\nfamily=553\n", wayland);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(run.waitForLog("Device Connect", 1, 15000) && run.waitWorkingScreen(), run.log.constData());
    QRect window;
    QTRY_VERIFY2_WITH_TIMEOUT(!(window = programWindow()).isEmpty(), run.log.constData(), 5000);
    QCOMPARE(window.size(), QSize(1024, 640));

    // Dragged by its title bar: the compositor moves it with the pointer.
    const QPoint grab = window.topLeft() + titleBar;
    const QPoint by{-30, 60};
    xdotool(QStringList{"mousemove"} + at(grab) + QStringList{"mousedown", "1"});
    for (int step = 1; step <= 6; ++step) {
        xdotool(QStringList{"mousemove"} + at(grab + by * step / 6));
        QTest::qWait(50);
    }
    xdotool({"mouseup", "1"});
    QVERIFY2(run.waitForLog("the compositor moves the window", 1, 3000), run.log.constData());
    QRect moved;
    QTRY_VERIFY_WITH_TIMEOUT((moved = programWindow()).topLeft() != window.topLeft(), 5000);
    // The compositor takes over after the first step of the pointer.
    QVERIFY2((moved.topLeft() - (window.topLeft() + by)).manhattanLength() <= 2 * by.manhattanLength() / 6 + 4,
             qPrintable(QStringLiteral("from %1,%2 to %3,%4").arg(window.x()).arg(window.y()).arg(moved.x()).arg(moved.y())));

    // No tray here (no StatusNotifier host): closing minimises, a second
    // start brings the window back.
    xdotool(QStringList{"mousemove"} + at(moved.topLeft() + closeButton) + QStringList{"click", "1"});
    QVERIFY2(run.waitForLog("closing minimises it instead", 1, 3000), run.log.constData());
    QTRY_VERIFY_WITH_TIMEOUT(programWindow().isEmpty(), 5000);
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &name : wayland.keys())
        env.insert(name, wayland.value(name));
    second.setProcessEnvironment(env);
    second.start(run.copy.binary());
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(programWindow().size(), QSize(1024, 640), 5000);

    // Nothing on the way said that something is missing here.
    run.waitForLog("\n", 1000, 300);
    for (const char *sign : {"No such signal", "QObject::", "qt.", "qrc:/"})
        QVERIFY2(!run.log.contains(sign), run.log.constData());
}

QTEST_GUILESS_MAIN(tst_Wayland)
#include "tst_wayland.moc"
