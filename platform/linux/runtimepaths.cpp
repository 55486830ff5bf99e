#include "platform/linux/runtimepaths.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace runtimepaths {

namespace {

// A folder is safe when it is ours and nobody else may write into it.
bool isPrivateFolder(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
        && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}

QString privateRuntimeDir()
{
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg) && isPrivateFolder(xdg))
        return QDir::cleanPath(xdg);

    const QString fallback =
        QDir::tempPath() + QStringLiteral("/marlo-runtime-%1").arg(::getuid());
    ::mkdir(QFile::encodeName(fallback).constData(), 0700);
    if (isPrivateFolder(fallback))
        return fallback;

    // Anyone can create that name in the temporary folder first (a folder
    // others may write to, a link, a file): fall back to the user's own cache
    // folder, which nobody else can prepare.
    const QString home = homeRuntimeDir();
    QDir().mkpath(QFileInfo(home).absolutePath());
    ::mkdir(QFile::encodeName(home).constData(), 0700);
    if (isPrivateFolder(home)) {
        qWarning().noquote() << fallback << "is not a private folder of this user; using" << home;
        return home;
    }
    qWarning().noquote() << "No private runtime folder:" << fallback << "and" << home
                         << "are missing or not ours";
    return QString();
}

QString homeRuntimeDir()
{
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (cache.isEmpty() || !QDir::isAbsolutePath(cache))
        cache = QDir::homePath() + QStringLiteral("/.cache");
    return QDir::cleanPath(cache) + QStringLiteral("/marlo-runtime");
}

QString instanceId(const QString &programPath)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QFileInfo(programPath).absoluteFilePath().toUtf8());
    hash.addData(QByteArray::number(::getuid()));
    return QStringLiteral("marlo-") + QString::fromLatin1(hash.result().toHex().left(16));
}

bool peerIsSameUser(const QLocalSocket &socket)
{
    struct ucred credentials {};
    socklen_t length = sizeof(credentials);
    const int fd = static_cast<int>(socket.socketDescriptor());
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == ::getuid();
}

}
