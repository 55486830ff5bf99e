#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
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
    struct Copy
    {
        QTemporaryDir dir;
        QString title;
        QString binary() const { return dir.filePath("marlo"); }
    };
    void makeCopy(Copy &copy);
    static QProcess *start(const Copy &copy, QObject *parent);
    static QString findWindow(const QString &title, int timeoutMs);
    static QString xdotool(const QStringList &args);
};

void tst_Program::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display (./test.sh starts Xvfb)");
    if (QStandardPaths::findExecutable("xdotool").isEmpty())
        QSKIP("needs xdotool");
}

void tst_Program::makeCopy(Copy &copy)
{
    QVERIFY(copy.dir.isValid());
    QVERIFY(QFile::copy(MARLO_RUNTIME_DIR "/marlo", copy.binary()));
    QFile::setPermissions(copy.binary(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir(copy.dir.path()).mkpath("modules/setting");
    QDir(copy.dir.path()).mkpath("modules/img");
    QFile::copy(MARLO_SOURCE_DIR "/modules/img/logo.ico", copy.dir.filePath("modules/img/logo.ico"));
    copy.title = QStringLiteral("marlo-e2e-%1").arg(QRandomGenerator::global()->generate());
    QFile config(copy.dir.filePath("modules/setting/apConfig.bin"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("[common]\nname=" + copy.title.toUtf8() + "\ndeviceCount=0\n");
}

QProcess *tst_Program::start(const Copy &copy, QObject *parent)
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

QString tst_Program::xdotool(const QStringList &args)
{
    QProcess p;
    p.start("xdotool", args);
    p.waitForFinished(5000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString tst_Program::findWindow(const QString &title, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        const QString ids = xdotool({"search", "--name", "^" + title + "$"});
        if (!ids.isEmpty())
            return ids.split('\n').first();
        QThread::msleep(100);
    }
    return QString();
}

void tst_Program::startsFromAnotherFolder()
{
    Copy copy;
    makeCopy(copy);
    QProcess *program = start(copy, this);
    const auto stop = qScopeGuard([&] { program->kill(); program->waitForFinished(); });
    QVERIFY(program->waitForStarted());
    // The title comes from the copy's own apConfig.bin.
    const QString window = findWindow(copy.title, 15000);
    QVERIFY2(!window.isEmpty(), "window with the configured title not found");
    const QString geometry = xdotool({"getwindowgeometry", window});
    QVERIFY2(geometry.contains("1024x640"), qPrintable(geometry));
}

void tst_Program::secondStartHandsOverAndExits()
{
    Copy copy;
    makeCopy(copy);
    QProcess *first = start(copy, this);
    const auto stop = qScopeGuard([&] { first->kill(); first->waitForFinished(); });
    QVERIFY(!findWindow(copy.title, 15000).isEmpty());

    QProcess second;
    second.start(copy.binary());
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 1);
    QCOMPARE(first->state(), QProcess::Running);
}

void tst_Program::staleLockDoesNotBlock()
{
    Copy copy;
    makeCopy(copy);
    QProcess *first = start(copy, this);
    QVERIFY(!findWindow(copy.title, 15000).isEmpty());
    first->kill(); // no chance to remove its lock or socket
    QVERIFY(first->waitForFinished());

    QProcess *next = start(copy, this);
    const auto stop = qScopeGuard([&] { next->kill(); next->waitForFinished(); });
    QVERIFY2(!findWindow(copy.title, 15000).isEmpty(), "the next start did not come up");
    QCOMPARE(next->state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(tst_Program)
#include "tst_program.moc"
