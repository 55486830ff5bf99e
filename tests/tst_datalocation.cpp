/*
 * Checks datalocation::enterDataFolder against fake program layouts built in a temporary folder,
 * with XDG_DATA_HOME pointed inside it so any user copy lands there too. Each test writes a
 * program path and shipped files, calls enterDataFolder, then checks the folder it returns, the
 * working directory and the files in it. listing snapshots the install tree with sizes and
 * modification times, so a test can show that the call wrote nothing there. init and cleanup
 * bracket every test: the working directory is saved and restored because enterDataFolder changes
 * it, and the temporary folder is emptied and recreated.
 */
#include "shell/datalocation.h"

#include <QtTest>

// Where the program runs from: beside itself when it may write there, else a
// per-user copy seeded from the shipped files (beside it or in its prefix's
// share/marlo), never writing below an installed prefix.
class tst_DataLocation : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void buildFolderRunsInPlace();
    void installedCopyRunsFromUserCopy();
    void olderUserCopyKeepsTheUsersFiles();
    void unwritableDataHomeFallsBackForThisRun();

private:
    static void write(const QString &path, const QByteArray &content);
    static QByteArray read(const QString &path);
    static QStringList listing(const QString &root);

    // Shared by all tests of the object; cleanup empties it instead of replacing it, so its path
    // stays the same from test to test.
    QTemporaryDir m_dir;
    // Working directory from before the test, restored in cleanup, since a successful
    // enterDataFolder moves into the folder it returns.
    QString m_startDir;
};

void tst_DataLocation::init()
{
    m_startDir = QDir::currentPath();
    // Each test starts with the data home inside the temporary folder;
    // unwritableDataHomeFallsBackForThisRun points it elsewhere afterwards.
    qputenv("XDG_DATA_HOME", m_dir.filePath("data").toUtf8());
}

void tst_DataLocation::cleanup()
{
    // Leaves the folder before deleting it, then recreates the empty root so the next test's
    // filePath calls name paths under an existing folder.
    QDir::setCurrent(m_startDir);
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
}

void tst_DataLocation::write(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // QVERIFY in a helper returns only from the helper, but the failure is still recorded against
    // the running test.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray tst_DataLocation::read(const QString &path)
{
    QFile f(path);
    // A marker instead of an empty array, so a missing file and an empty file compare differently.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList tst_DataLocation::listing(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Size and modification time in each entry make a rewritten file show up even when its
        // path is unchanged.
        entries << QStringLiteral("%1 %2 %3").arg(info.filePath()).arg(info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch());
    }
    entries.sort();
    return entries;
}

void tst_DataLocation::buildFolderRunsInPlace()
{
    const QString program = m_dir.filePath("build/marlo");
    write(m_dir.filePath("build/modules/setting/apConfig.bin"), "[common]\n");
    // apConfig.bin beside the program is what lets the build folder serve as the data folder.
    QCOMPARE(datalocation::enterDataFolder(program), m_dir.filePath("build"));
    QVERIFY(!QFileInfo::exists(m_dir.filePath("data/marlo")));
}

void tst_DataLocation::installedCopyRunsFromUserCopy()
{
    const QString shipped = m_dir.filePath("usr/share/marlo/modules");
    write(shipped + "/setting/apConfig.bin", "[common]\nname=MARLO\n");
    write(shipped + "/i18n/English.ini", "[main]\n");
    write(m_dir.filePath("usr/bin/marlo"), "");
    const QStringList before = listing(m_dir.filePath("usr"));

    const QString folder = datalocation::enterDataFolder(m_dir.filePath("usr/bin/marlo"));
    QCOMPARE(folder, m_dir.filePath("data/marlo"));
    QCOMPARE(QDir::currentPath(), folder);
    QCOMPARE(read(folder + "/modules/setting/apConfig.bin"), QByteArray("[common]\nname=MARLO\n"));
    // Folders that are not in the shipped tree are still created in the user copy.
    QVERIFY(QFileInfo(folder + "/modules/macro").isDir());
    QVERIFY(QFileInfo(folder + "/modules/gun").isDir());
    QCOMPARE(listing(m_dir.filePath("usr")), before);
}

void tst_DataLocation::olderUserCopyKeepsTheUsersFiles()
{
    const QString shipped = m_dir.filePath("usr/share/marlo/modules");
    write(shipped + "/setting/p1.bin", "shipped profile");
    write(shipped + "/i18n/English.ini", "new texts");
    write(shipped + "/gun/gunData.bin", "new file");
    const QString user = m_dir.filePath("data/marlo/modules");
    write(user + "/setting/p1.bin", "the user's profile");
    write(user + "/i18n/English.ini", "old texts");
    write(user + "/macro/Reload.bin", "the user's macro");

    datalocation::enterDataFolder(m_dir.filePath("usr/bin/marlo"));
    QCOMPARE(read(user + "/setting/p1.bin"), QByteArray("the user's profile"));
    QCOMPARE(read(user + "/macro/Reload.bin"), QByteArray("the user's macro"));
    // A file shipped after the user copy was made is added to it.
    QCOMPARE(read(user + "/gun/gunData.bin"), QByteArray("new file"));
    // The program's own texts follow the installed version.
    QCOMPARE(read(user + "/i18n/English.ini"), QByteArray("new texts"));
}

void tst_DataLocation::unwritableDataHomeFallsBackForThisRun()
{
    const QString shipped = m_dir.filePath("usr/share/marlo/modules");
    write(shipped + "/setting/apConfig.bin", "[common]\n");
    write(m_dir.filePath("blocker"), "a file where a folder should be");
    qputenv("XDG_DATA_HOME", m_dir.filePath("blocker/data").toUtf8());
    const QStringList before = listing(m_dir.filePath("usr"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot create the data folder .* this run only"));
    const QString folder = datalocation::enterDataFolder(m_dir.filePath("usr/bin/marlo"));
    // The fallback lies outside the install prefix and still holds the shipped files.
    QVERIFY(!folder.startsWith(m_dir.filePath("usr")));
    QCOMPARE(read(folder + "/modules/setting/apConfig.bin"), QByteArray("[common]\n"));
    QCOMPARE(listing(m_dir.filePath("usr")), before);
}

QTEST_GUILESS_MAIN(tst_DataLocation)
#include "tst_datalocation.moc"
