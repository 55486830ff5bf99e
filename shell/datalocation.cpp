#include "shell/datalocation.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace datalocation {

namespace {

// Copies what is missing; files the user already has are never replaced.
void seed(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        if (QFileInfo::exists(target))
            continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (QFile::copy(source, target))
            QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        else
            qWarning().noquote() << "Could not copy" << source << "to" << target;
    }
}

}

QString enterDataFolder(const QString &programPath)
{
    const QString programDir = programPath.left(programPath.lastIndexOf(QLatin1Char('/')));
    QString folder = programDir;
    const QFileInfo shipped(programDir + QStringLiteral("/modules"));
    if (shipped.isDir() && !QFileInfo(programDir + QStringLiteral("/modules/setting")).isWritable()) {
        const QString userData =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/marlo");
        seed(shipped.absoluteFilePath(), userData + QStringLiteral("/modules"));
        folder = userData;
    }
    if (!QDir::setCurrent(folder))
        qWarning().noquote() << "Cannot enter the data folder" << folder;
    return folder;
}

}
