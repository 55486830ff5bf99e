#include "shell/commandline.h"

#include <QtTest>

// What a start with arguments does: the decision table, then the real
// program binary answering --help, --version and a wrong option without
// touching the single-instance channel or the settings.
class tst_CommandLine : public QObject
{
    Q_OBJECT
private slots:
    void decides_data();
    void decides();
    void programAnswersWithoutStarting_data();
    void programAnswersWithoutStarting();
};

void tst_CommandLine::decides_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    using commandline::Action;
    QTest::newRow("none") << QStringList{} << int(Action::Run);
    QTest::newRow("help") << QStringList{"--help"} << int(Action::Help);
    QTest::newRow("short help") << QStringList{"-h"} << int(Action::Help);
    QTest::newRow("version") << QStringList{"--version"} << int(Action::Version);
    QTest::newRow("help wins over a wrong option") << QStringList{"--bogus", "--help"} << int(Action::Help);
    QTest::newRow("unknown option") << QStringList{"--bogus"} << int(Action::Error);
    QTest::newRow("unknown short option") << QStringList{"-x"} << int(Action::Error);
    QTest::newRow("stray word") << QStringList{"profile.pf"} << int(Action::Error);
    QTest::newRow("lone dash") << QStringList{"-"} << int(Action::Error);
    QTest::newRow("toolkit option with value") << QStringList{"-platform", "xcb"} << int(Action::Run);
    QTest::newRow("toolkit option, two dashes, =") << QStringList{"--platform=offscreen"} << int(Action::Run);
    QTest::newRow("toolkit flag") << QStringList{"-reverse"} << int(Action::Run);
    QTest::newRow("toolkit option without its value") << QStringList{"-style"} << int(Action::Error);
    QTest::newRow("value then a stray word") << QStringList{"-platform", "xcb", "extra"} << int(Action::Error);
}

void tst_CommandLine::decides()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    const commandline::Outcome outcome = commandline::parse(arguments);
    QCOMPARE(int(outcome.action), action);
    QCOMPARE(outcome.error.isEmpty(), outcome.action != commandline::Action::Error);
}

void tst_CommandLine::programAnswersWithoutStarting_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: marlo" << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "marlo " << "";
    QTest::newRow("unknown") << QStringList{"--frobnicate"} << 2 << ""
                             << "unknown option '--frobnicate'";
}

void tst_CommandLine::programAnswersWithoutStarting()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrHas);

    const QString config = QStringLiteral(MARLO_RUNTIME_DIR "/modules/setting/apConfig.bin");
    const QDateTime configStamp = QFileInfo(config).lastModified();
    QTemporaryDir runtime, home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("HOME", home.path());
    env.remove("DISPLAY"); // nothing may need a display for these answers
    env.insert("QT_QPA_PLATFORM", "xcb");

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(MARLO_RUNTIME_DIR "/marlo"), arguments);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(out.contains(stdoutHas), qPrintable(out));
    QVERIFY2(err.contains(stderrHas), qPrintable(err));
    // No lock, no socket, no settings written.
    QVERIFY2(QDir(runtime.path()).isEmpty(), "the single-instance channel was touched");
    QVERIFY(QDir(home.path()).isEmpty());
    QCOMPARE(QFileInfo(config).lastModified(), configStamp);
}

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
