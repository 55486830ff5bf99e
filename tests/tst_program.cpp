#include "support/programcopy.h"

#include <QtTest>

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

private:
    static QProcess *start(const ProgramCopy &copy, QObject *parent);
};

void tst_Program::initTestCase()
{
    if (!ProgramCopy::haveDisplay())
        QSKIP("needs an X display and xdotool (./test.sh starts Xvfb)");
}

QProcess *tst_Program::start(const ProgramCopy &copy, QObject *parent)
{
    auto *process = new QProcess(parent);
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

QTEST_GUILESS_MAIN(tst_Program)
#include "tst_program.moc"
