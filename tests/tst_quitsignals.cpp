#include "support/simrun.h"

#include <QtTest>

#include <csignal>
#include <sys/mount.h>
#include <unistd.h>

// The real program under marlo-sim, ended from outside with SIGTERM or SIGINT
// while a change waits in memory because its save was held back: it leaves
// through its own way out, writes the change and exits with status 0.
class tst_QuitSignals : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void heldBackChangeIsWrittenOnSignal_data();
    void heldBackChangeIsWrittenOnSignal();
};

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The program marlo-sim runs: its child.
qint64 childOf(qint64 parent)
{
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &entry : proc.entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile stat(proc.filePath(entry + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (comm) state ppid ...; comm may hold blanks and parentheses.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toLongLong() == parent)
            return pid;
    }
    return -1;
}

// Makes every save into the program's setting folder wait: as root a tmpfs
// of its own over the folder, filled up; otherwise the folder made read-only
// (root would write into it regardless).
class SettingFolderBlock
{
public:
    explicit SettingFolderBlock(const QString &folder)
        : m_folder(folder)
    {
    }
    ~SettingFolderBlock()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
        else
            mend();
    }

    // As root, puts the folder's files on a tmpfs of their own; why that
    // cannot be done here, or empty.
    QString setUp()
    {
        if (::geteuid() != 0)
            return QString();
        QTemporaryDir aside;
        const QStringList names = QDir(m_folder).entryList(QDir::Files);
        for (const QString &name : names)
            QFile::copy(m_folder + '/' + name, aside.filePath(name));
        if (::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", 0, "size=256k") != 0)
            return QStringLiteral("cannot mount a tmpfs here: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        m_mounted = true;
        for (const QString &name : names)
            QFile::copy(aside.filePath(name), m_folder + '/' + name);
        return QString();
    }

    // Fills the tmpfs, or makes the folder read-only. Only once the program
    // runs: a start that finds its folder read-only moves to a per-user copy.
    void block()
    {
        if (!m_mounted) {
            QVERIFY(QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner));
            return;
        }
        QFile filler(m_folder + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray chunk(4096, 'f');
        while (filler.write(chunk) == chunk.size() && filler.flush()) {
        }
    }

    void mend()
    {
        if (m_mounted)
            QFile::remove(m_folder + QStringLiteral("/filler"));
        else
            QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // What the program logs when it keeps a change in memory.
    QByteArray heldBackLine() const { return m_mounted ? "Not enough free space to save" : "Could not save"; }

private:
    const QString m_folder;
    bool m_mounted = false;
};

}

void tst_QuitSignals::initTestCase()
{
    if (const char *why = SimRun::unavailable())
        QSKIP(why);
}

void tst_QuitSignals::heldBackChangeIsWrittenOnSignal_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("SIGTERM") << int(SIGTERM) << QByteArray("SIGTERM");
    QTest::newRow("SIGINT") << int(SIGINT) << QByteArray("SIGINT");
}

void tst_QuitSignals::heldBackChangeIsWrittenOnSignal()
{
    QFETCH(int, signalNumber);
    QFETCH(QByteArray, name);

    SimRun run;
    run.copy.setConfig("mouse/icType", "553");
    run.copy.setConfig("mouse/isGun", "false");
    const QString profile = run.copy.path("modules/setting/p1.bin");
    // Declared after the run: unblocked before the run's folder goes.
    SettingFolderBlock block(run.copy.path("modules/setting"));
    if (const QString why = block.setUp(); !why.isEmpty())
        QSKIP(qPrintable(why));
    run.start("[mouse0]\nfamily=553\nisGun=false\n");
    if (QTest::currentTestFailed())
        return;
    const QString window = run.connectedWindow();
    QVERIFY2(!window.isEmpty(), run.log.constData());
    block.block();

    // Report rate "500Hz": its save into p1.bin is held back.
    SimRun::pickReportRate(window, 3);
    QVERIFY2(run.waitForLog(block.heldBackLine() + " " + profile.toUtf8(), 1, 5000), run.log.constData());
    QVERIFY(readAll(profile).contains("\nreportRate=3\n"));

    // Room again, and the signal before the next retry would have come.
    block.mend();
    const qint64 program = childOf(run.sim.processId());
    QVERIFY(program > 0);
    QVERIFY(::kill(pid_t(program), signalNumber) == 0);
    QVERIFY2(run.sim.waitForFinished(10000), run.log.constData());
    run.log += run.sim.readAll();
    // marlo-sim ends with the program's exit status (128 + n for a signal).
    QCOMPARE(run.sim.exitCode(), 0);
    QVERIFY2(readAll(profile).contains("\nreportRate=2\n"), readAll(profile).constData());
    QVERIFY2(run.log.contains("Quitting on " + name), run.log.constData());
    QVERIFY2(run.log.contains("Saved " + profile.toUtf8() + " after all"), run.log.constData());
}

QTEST_GUILESS_MAIN(tst_QuitSignals)
#include "tst_quitsignals.moc"
