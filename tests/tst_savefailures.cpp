#include "store/guardedsettings.h"
#include "store/macrofiles.h"
#include "store/profilefiles.h"
#include "store/safefile.h"
#include "store/settingsstores.h"
#include "support/datafolder.h"

#include <QPointer>
#include <functional>
#include <QtTest>

#include <sys/mount.h>
#include <unistd.h>

// Saves the disk cannot take: held back for lack of room, or written and
// refused. Either way the old file stays whole, the change stays in memory,
// the log says so, and a later try writes it once the cause is gone.

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A folder holding a store file, and a way to make every write into it fail
// and to mend that again.
class WriteBlocker
{
public:
    enum class Cause { FolderIsAFile, ReadOnlyFileSystem, NoFreeInodes, ReadOnlyFolder };

    explicit WriteBlocker(Cause cause)
        : m_cause(cause)
        , m_folder(m_top.filePath(QStringLiteral("setting")))
    {
    }
    ~WriteBlocker()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
        // Left read-only by a failed step, the folder could not be removed.
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Why this cause cannot be made here, or empty when it can.
    QString setUp()
    {
        QDir().mkpath(m_folder);
        const bool root = ::geteuid() == 0;
        switch (m_cause) {
        case Cause::FolderIsAFile:
            return QString();
        case Cause::ReadOnlyFolder:
            // Root writes into any folder regardless of its mode.
            return root ? QStringLiteral("root writes into read-only folders") : QString();
        case Cause::ReadOnlyFileSystem:
        case Cause::NoFreeInodes:
            break;
        }
        if (!root)
            return QStringLiteral("mounting a tmpfs needs root");
        // Few inodes: the folder itself, the store file, and a few spare ones
        // the blocker fills.
        const char *options = m_cause == Cause::NoFreeInodes ? "size=64k,nr_inodes=8" : "size=64k";
        if (::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", 0, options) != 0)
            return QStringLiteral("cannot mount a tmpfs here: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        m_mounted = true;
        return QString();
    }

    QString storePath() const { return m_folder + QStringLiteral("/p1.bin"); }

    void block()
    {
        const QByteArray folder = QFile::encodeName(m_folder);
        switch (m_cause) {
        case Cause::FolderIsAFile:
            // The folder moves away and a file takes its name.
            QVERIFY(QDir().rename(m_folder, m_top.filePath(QStringLiteral("moved"))));
            QVERIFY(QFile(m_folder).open(QIODevice::WriteOnly));
            break;
        case Cause::ReadOnlyFolder:
            QVERIFY(QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner));
            break;
        case Cause::ReadOnlyFileSystem:
            QVERIFY(::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, "size=64k") == 0);
            break;
        case Cause::NoFreeInodes:
            for (int i = 0;; ++i) {
                QFile filler(m_folder + QStringLiteral("/filler%1").arg(i));
                if (!filler.open(QIODevice::WriteOnly))
                    break;
                m_fillers << filler.fileName();
            }
            QVERIFY(!m_fillers.isEmpty());
            break;
        }
    }

    void mend()
    {
        const QByteArray folder = QFile::encodeName(m_folder);
        switch (m_cause) {
        case Cause::FolderIsAFile:
            QVERIFY(QFile::remove(m_folder));
            QVERIFY(QDir().rename(m_top.filePath(QStringLiteral("moved")), m_folder));
            break;
        case Cause::ReadOnlyFolder:
            QVERIFY(QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            break;
        case Cause::ReadOnlyFileSystem:
            QVERIFY(::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT, "size=64k") == 0);
            break;
        case Cause::NoFreeInodes:
            for (const QString &filler : std::as_const(m_fillers))
                QVERIFY(QFile::remove(filler));
            m_fillers.clear();
            break;
        }
    }

private:
    const Cause m_cause;
    QTemporaryDir m_top;
    const QString m_folder;
    bool m_mounted = false;
    QStringList m_fillers;
};

}

Q_DECLARE_METATYPE(WriteBlocker::Cause)

class tst_SaveFailures : public QObject
{
    Q_OBJECT
private slots:
    void fullDiskKeepsTheOldFile();
    void failedWriteIsLoggedAndRetried_data();
    void failedWriteIsLoggedAndRetried();
    void oneShotStoreWaitsForItsWrite();
    void wholeFileWritesOnAFullDisk_data();
    void wholeFileWritesOnAFullDisk();
};

void tst_SaveFailures::fullDiskKeepsTheOldFile()
{
    if (::geteuid() != 0)
        QSKIP("mounting a tiny tmpfs needs root");
    QTemporaryDir mountPoint;
    const QByteArray target = QFile::encodeName(mountPoint.path());
    if (::mount("tmpfs", target.constData(), "tmpfs", 0, "size=16k") != 0)
        QSKIP("cannot mount a tmpfs here");
    const auto unmount = qScopeGuard([&] { ::umount2(target.constData(), MNT_DETACH); });

    const QString file = mountPoint.path() + "/p1.bin";
    {
        GuardedSettings store(file);
        store.setValue("mouse/reportRate", 2);
        QVERIFY(store.flush());
    }
    const QByteArray before = readAll(file);

    GuardedSettings store(file);
    store.setValue("mouse/macro", QString(40000, QLatin1Char('x')));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Not enough free space"));
    QVERIFY(!store.flush());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Not enough free space"));
    QCoreApplication::processEvents(); // the event-loop flush is held back too
    QCOMPARE(readAll(file), before);
    // The change is kept: once it fits, it is written.
    store.setValue("mouse/macro", QString(100, QLatin1Char('x')));
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("Saved .*p1.bin after all"));
    QVERIFY(store.flush());
    QVERIFY(readAll(file).contains(QByteArray(100, 'x')));
}

void tst_SaveFailures::failedWriteIsLoggedAndRetried_data()
{
    QTest::addColumn<WriteBlocker::Cause>("cause");
    using Cause = WriteBlocker::Cause;
    QTest::newRow("a file where the folder should be") << Cause::FolderIsAFile;
    QTest::newRow("read-only folder") << Cause::ReadOnlyFolder;
    QTest::newRow("read-only file system") << Cause::ReadOnlyFileSystem;
    QTest::newRow("inode table full") << Cause::NoFreeInodes;
}

void tst_SaveFailures::failedWriteIsLoggedAndRetried()
{
    QFETCH(WriteBlocker::Cause, cause);
    WriteBlocker blocker(cause);
    if (const QString why = blocker.setUp(); !why.isEmpty())
        QSKIP(qPrintable(why));
    const QString path = blocker.storePath();

    GuardedSettings store(path);
    store.setRetryInterval(50);
    store.setValue("mouse/reportRate", 1);
    QVERIFY(store.flush());
    const QByteArray before = readAll(path);

    blocker.block();
    store.setValue("mouse/reportRate", 2);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not save .*p1.bin.*tried again"));
    QVERIFY(!store.flush());
    // Retries that fail again stay quiet; the old file is untouched.
    QTest::qWait(200);
    blocker.mend();
    QCOMPARE(readAll(path), before);

    // Without another change or call, the retry writes it.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("Saved .*p1.bin after all"));
    QTRY_VERIFY_WITH_TIMEOUT(readAll(path).contains("reportRate=2"), 2000);
    // Qt's status keeps the first error for good; the store's answer does not.
    QVERIFY(store.flush());

    // A second failure is seen as well.
    blocker.block();
    store.setValue("mouse/reportRate", 3);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not save .*p1.bin"));
    QVERIFY(!store.flush());
    blocker.mend();
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("Saved .*p1.bin after all"));
    QVERIFY(store.flush());
    QVERIFY(readAll(path).contains("reportRate=3"));
}

void tst_SaveFailures::oneShotStoreWaitsForItsWrite()
{
    WriteBlocker blocker(WriteBlocker::Cause::FolderIsAFile);
    QVERIFY(blocker.setUp().isEmpty());
    const QString path = blocker.storePath();
    {
        GuardedSettings first(path);
        first.setValue("macro/0", "first");
        QVERIFY(first.flush());
    }

    blocker.block();
    QPointer<GuardedSettings> store = new GuardedSettings(path);
    store->setRetryInterval(50);
    store->setValue("macro/0", "second");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not save"));
    store->closeWhenSaved();
    QTest::qWait(200);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(store, "released with its change unwritten");

    blocker.mend();
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("after all"));
    QTRY_VERIFY_WITH_TIMEOUT((QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete), !store), 2000);
    QVERIFY(readAll(path).contains("second"));
}

// Every whole-file write on a file system without a free byte: the copy is
// refused, the file it would have replaced keeps its bytes, and the failure
// names the file and the reason. (A buffered writer used to accept a small
// content, fail to flush it, and still put an empty file in place.) The
// slot files and the exchange copies lie on two small file systems; the one
// written to is full.
void tst_SaveFailures::wholeFileWritesOnAFullDisk_data()
{
    using Write = std::function<bool(SettingsStores &)>;
    QTest::addColumn<QString>("target"); // relative to the program folder
    QTest::addColumn<Write>("write");
    QTest::newRow("profile export over a backup") << QStringLiteral("exchange/backup.pf") << Write([](SettingsStores &s) {
        return profilefiles::exportFile(s, 0, QStringLiteral("exchange/backup.pf")) == marlo::Failure::None;
    });
    QTest::newRow("profile export to a new file") << QStringLiteral("exchange/new.pf") << Write([](SettingsStores &s) {
        return profilefiles::exportFile(s, 0, QStringLiteral("exchange/new.pf")) == marlo::Failure::None;
    });
    QTest::newRow("macro export over a backup") << QStringLiteral("exchange/backup.mc") << Write([](SettingsStores &) {
        return macrofiles::exportFile(QStringLiteral("m1"), QStringLiteral("exchange/backup.mc")) == marlo::Failure::None;
    });
    QTest::newRow("macro import") << QStringLiteral("modules/macro/m2.bin") << Write([](SettingsStores &) {
        return macrofiles::importFile(QStringLiteral("in.mc"), QStringLiteral("m2")) == marlo::Failure::None;
    });
    QTest::newRow("profile import into a slot") << QStringLiteral("modules/setting/p2.bin") << Write([](SettingsStores &s) {
        return profilefiles::importFile(s, 1, QStringLiteral("in.pf")) == marlo::Failure::None;
    });
    QTest::newRow("profile reset") << QStringLiteral("modules/setting/p2.bin") << Write([](SettingsStores &s) {
        return profilefiles::resetProfile(s, 1) == marlo::Failure::None;
    });
    QTest::newRow("profile copy") << QStringLiteral("modules/setting/p2.bin") << Write([](SettingsStores &s) {
        return profilefiles::copyProfile(s, 1, 0) == marlo::Failure::None;
    });
}

void tst_SaveFailures::wholeFileWritesOnAFullDisk()
{
    QFETCH(QString, target);
    QFETCH(std::function<bool(SettingsStores &)>, write);
    if (::geteuid() != 0)
        QSKIP("mounting a tmpfs needs root");
    DataFolder folder;
    QDir(folder.path()).rmdir(QStringLiteral("modules/setting"));
    QStringList mounted;
    const auto unmount = qScopeGuard([&] {
        for (const QString &disk : std::as_const(mounted))
            ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH);
    });
    for (const char *disk : {"modules", "exchange"}) {
        const QString path = folder.path() + QLatin1Char('/') + QLatin1String(disk);
        QDir().mkpath(path);
        if (::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("cannot mount a tmpfs here");
        mounted << path;
    }
    for (int i = 1; i <= 10; ++i)
        folder.write(QStringLiteral("modules/setting/p%1.bin").arg(i), QStringLiteral("[mouse]\nreportRate=%1\n").arg(i).toUtf8());
    folder.write("modules/setting/pD.bin", "[mouse]\nreportRate=3\ndpiCount=8\n");
    folder.write("modules/macro/m1.bin", "[config]\nindex=1\ntotal=1\n[macro]\n0=1,A\n");
    folder.write("in.pf", "[mouse]\nreportRate=4\n");
    folder.write("in.mc", "[config]\nindex=2\ntotal=1\n[macro]\n0=1,B\n");
    folder.write("exchange/backup.pf", "[mouse]\nreportRate=9\n");
    folder.write("exchange/backup.mc", "[config]\nindex=9\n");
    SettingsStores stores;
    const bool existed = QFileInfo::exists(target);
    const QByteArray before = folder.read(target);

    // Fill the disk the write goes to, to its last byte.
    const QString disk = folder.path() + QLatin1Char('/') + target.section(QLatin1Char('/'), 0, 0);
    QFile filler(disk + QStringLiteral("/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    filler.write(block.left(1));
    const auto listing = [&disk] {
        QStringList files;
        for (QDirIterator it(disk, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
            files << it.next();
        files.sort();
        return files;
    };
    const QStringList filesBefore = listing();

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not write|Not enough free space"));
    QVERIFY(!write(stores));
    QCOMPARE(QFileInfo::exists(target), existed);
    QCOMPARE(folder.read(target), before);
    QCOMPARE(listing(), filesBefore); // no temporary copy left behind
    const QString failure = safefile::lastWriteFailure();
    QVERIFY2(failure.contains(QStringLiteral("No space left")), qPrintable(failure));
    // It names a file on the full disk (a copy may stop at its source there).
    QVERIFY2(QFileInfo(failure.section(QStringLiteral(": "), 0, 0)).absoluteFilePath().startsWith(disk),
             qPrintable(failure));

    // With room again the same write goes through.
    filler.close();
    QVERIFY(filler.remove());
    QVERIFY(write(stores));
    QVERIFY(safefile::lastWriteFailure().isEmpty());
    QVERIFY(folder.read(target) != before);
}

QTEST_GUILESS_MAIN(tst_SaveFailures)
#include "tst_savefailures.moc"
