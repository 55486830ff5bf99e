#include "store/safefile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace safefile {

namespace {
thread_local QString lastFailure;
}

ReadResult readCapped(const QString &path, qint64 maxBytes, QByteArray &content)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return ReadResult::Missing;
    // Read one byte past the cap: the size on disk may change under us.
    content = file.read(maxBytes + 1);
    if (content.size() > maxBytes) {
        content.clear();
        return ReadResult::TooLarge;
    }
    return ReadResult::Ok;
}

bool writeWhole(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    // Unbuffered: a buffered save file keeps a small content in memory, and a
    // write that fails when that buffer is flushed (a full disk) is not seen by
    // commit(), which would then put an empty file in place of the target.
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        && file.write(content) == content.size()
        && file.error() == QFileDevice::NoError;
    QString reason = file.errorString();
    if (written) {
        written = file.commit();
        reason = file.errorString();
    } else {
        file.cancelWriting();
    }
    if (!written) {
        qWarning().noquote() << "Could not write" << path << "-" << reason;
        recordWriteFailure(path, reason);
        return false;
    }
    lastFailure.clear();
    return true;
}

QString lastWriteFailure()
{
    return lastFailure;
}

void recordWriteFailure(const QString &path, const QString &reason)
{
    lastFailure = path + QStringLiteral(": ") + reason;
}

}
