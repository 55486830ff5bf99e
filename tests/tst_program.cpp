#include "support/programcopy.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// The real program binary under a real X display (the test script starts
// Xvfb). Each test runs its own copy from a throw-away folder, so the
// single-instance id, and so the lock, is the test's own.
class tst_Program : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startsFromAnotherFolder();
    void secondStartHandsOverAndExits();
    void staleLockDoesNotBlock();
    void runtimeFolderTakenByOthers_data();
    void runtimeFolderTakenByOthers();

private:
    static QProcess *start(const ProgramCopy &copy, QObject *parent,
                           const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment());
};

void tst_Program::initTestCase()
{
    if (!ProgramCopy::haveDisplay())
        QSKIP("needs an X display and xdotool (./test.sh starts Xvfb)");
}

QProcess *tst_Program::start(const ProgramCopy &copy, QObject *parent, const QProcessEnvironment &env)
{
    auto *process = new QProcess(parent);
    process->setProcessEnvironment(env);
    process->setProgram(copy.binary());
    // Started from elsewhere: the program must still find its files.
    process->setWorkingDirectory(QDir::rootPath());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start();
    process->waitForStarted();
    return process;
}

void tst_Program::startsFromAnotherFolder()
{
    ProgramCopy copy;
    QProcess *program = start(copy, this);
    const auto stop = qScopeGuard([&] { program->kill(); program->waitForFinished(); });
    // The title comes from the copy's own apConfig.bin.
    const QString window = copy.findWindow(15000);
    QVERIFY2(!window.isEmpty(), "window with the configured title not found");
    const QString geometry = ProgramCopy::xdotool({"getwindowgeometry", window});
    QVERIFY2(geometry.contains("1024x640"), qPrintable(geometry));
}

void tst_Program::secondStartHandsOverAndExits()
{
    ProgramCopy copy;
    QProcess *first = start(copy, this);
    const auto stop = qScopeGuard([&] { first->kill(); first->waitForFinished(); });
    QVERIFY(!copy.findWindow(15000).isEmpty());

    QProcess second;
    second.start(copy.binary());
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 1);
    QCOMPARE(first->state(), QProcess::Running);
}

void tst_Program::staleLockDoesNotBlock()
{
    ProgramCopy copy;
    QProcess *first = start(copy, this);
    QVERIFY(!copy.findWindow(15000).isEmpty());
    first->kill(); // no chance to remove its lock or socket
    QVERIFY(first->waitForFinished());

    QProcess *next = start(copy, this);
    const auto stop = qScopeGuard([&] { next->kill(); next->waitForFinished(); });
    QVERIFY2(!copy.findWindow(15000).isEmpty(), "the next start did not come up");
    QCOMPARE(next->state(), QProcess::Running);
}

void tst_Program::runtimeFolderTakenByOthers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder anyone may write") << "open folder";
    QTest::newRow("link to another folder") << "link";
    QTest::newRow("file") << "file";
    if (::geteuid() == 0)
        QTest::newRow("folder of another user") << "foreign folder";
}

// Without XDG_RUNTIME_DIR the lock and sockets go to a folder in the
// temporary folder, whose name anyone can take first. The program then uses
// a private folder in the user's cache folder: a second start still hands
// over and exits.
void tst_Program::runtimeFolderTakenByOthers()
{
    QFETCH(QString, kind);
    QTemporaryDir scratch;
    const QString tmp = scratch.filePath("tmp");
    QVERIFY(QDir().mkpath(tmp));
    const QString taken = tmp + QStringLiteral("/marlo-runtime-%1").arg(::getuid());
    const QByteArray takenPath = QFile::encodeName(taken);
    if (kind == "open folder") {
        QVERIFY(QDir().mkdir(taken));
        QVERIFY(::chmod(takenPath.constData(), 0777) == 0);
    } else if (kind == "link") {
        QVERIFY(QDir().mkdir(scratch.filePath("elsewhere")));
        QVERIFY(QFile::link(scratch.filePath("elsewhere"), taken));
    } else if (kind == "file") {
        QFile file(taken);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(QDir().mkdir(taken));
        QVERIFY(::chown(takenPath.constData(), 65534, 65534) == 0);
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("XDG_RUNTIME_DIR");
    env.insert("TMPDIR", tmp);
    env.insert("XDG_CACHE_HOME", scratch.filePath("cache"));
    ProgramCopy copy;
    QProcess *first = start(copy, this, env);
    const auto stop = qScopeGuard([&] { first->kill(); first->waitForFinished(); });
    QVERIFY(!copy.findWindow(15000).isEmpty());

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(copy.binary());
    QVERIFY2(second.waitForFinished(10000), "the second start ran as a second instance");
    QCOMPARE(second.exitCode(), 1);
    QCOMPARE(first->state(), QProcess::Running);
    const QFileInfo runtime(scratch.filePath("cache/marlo-runtime"));
    QVERIFY(runtime.isDir() && !runtime.isSymLink());
    QCOMPARE(runtime.permissions() & (QFile::WriteGroup | QFile::WriteOther | QFile::ReadOther),
             QFileDevice::Permissions());
}

QTEST_GUILESS_MAIN(tst_Program)
#include "tst_program.moc"
