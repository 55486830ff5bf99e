#include "shell/datalocation.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace datalocation {

namespace {

// Translations, the help page and the tray icon belong to the program: a
// per-user copy follows the installed version. Everything else (settings, profiles,
// recoil data, macros) is the user's and is only added when missing.
bool belongsToProgram(const QString &relativePath)
{
    return relativePath.startsWith(QLatin1String("i18n/"))
        || relativePath.startsWith(QLatin1String("help/"))
        || relativePath.startsWith(QLatin1String("img/"));
}

bool sameFile(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    return fa.readAll() == fb.readAll();
}

void seed(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = QDir(from).relativeFilePath(source);
        const QString target = to + QLatin1Char('/') + relative;
        if (QFileInfo::exists(target)) {
            if (!belongsToProgram(relative) || sameFile(source, target))
                continue;
            QFile::remove(target);
        }
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (QFile::copy(source, target))
            QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        else
            qWarning().noquote() << "Could not copy" << source << "to" << target;
    }
    // Folders the program writes into exist even when shipped empty.
    for (const char *folder : {"setting", "macro", "gun"})
        QDir().mkpath(to + QLatin1Char('/') + QLatin1String(folder));
}

// The shipped data of this program: beside it (a build or a portable copy),
// or in share/marlo of the prefix it is installed in.
QString shippedData(const QString &programDir, bool *beside)
{
    const QString local = programDir + QStringLiteral("/modules");
    *beside = QFileInfo(local).isDir();
    if (*beside)
        return local;
    const QString installed =
        QDir::cleanPath(programDir + QStringLiteral("/../share/marlo/modules"));
    return QFileInfo(installed).isDir() ? installed : QString();
}

// A per-user copy of the shipped data; a private temporary one, for this
// run only, when the user's data folder cannot be made.
QString userCopy(const QString &shipped)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = dataHome + QStringLiteral("/marlo");
    if (!dataHome.isEmpty() && QDir().mkpath(folder + QStringLiteral("/modules"))
        && QFileInfo(folder + QStringLiteral("/modules")).isWritable()) {
        seed(shipped, folder + QStringLiteral("/modules"));
        return folder;
    }
    static QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/marlo-XXXXXX"));
    qWarning().noquote() << "Cannot create the data folder" << folder
                         << "- settings are kept for this run only, in" << scratch.path();
    seed(shipped, scratch.path() + QStringLiteral("/modules"));
    return scratch.path();
}

// An installed copy never writes below its prefix.
bool needsUserCopy(const QString &shipped, bool beside)
{
    return !beside || !QFileInfo(shipped + QStringLiteral("/setting")).isWritable();
}

QString folderOf(const QString &programPath)
{
    return programPath.left(programPath.lastIndexOf(QLatin1Char('/')));
}

}

QString existingDataFolder(const QString &programPath)
{
    const QString programDir = folderOf(programPath);
    bool beside = false;
    const QString shipped = shippedData(programDir, &beside);
    if (shipped.isEmpty() || !needsUserCopy(shipped, beside))
        return programDir;
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString user = dataHome + QStringLiteral("/marlo");
    if (!dataHome.isEmpty() && QFileInfo(user + QStringLiteral("/modules/setting")).isDir())
        return user;
    return QFileInfo(shipped).absolutePath();
}

QString enterDataFolder(const QString &programPath)
{
    const QString programDir = folderOf(programPath);
    bool beside = false;
    const QString shipped = shippedData(programDir, &beside);
    QString folder = programDir;
    if (shipped.isEmpty()) {
        qWarning().noquote() << "No data files found beside" << programPath
                             << "nor in its prefix's share/marlo";
    } else if (needsUserCopy(shipped, beside)) {
        folder = userCopy(shipped);
    }
    if (!QDir::setCurrent(folder))
        qWarning().noquote() << "Cannot enter the data folder" << folder;
    return folder;
}

}
