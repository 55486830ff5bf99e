#include "store/safefile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace safefile {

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
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        qWarning().noquote() << "Could not write" << path << "-" << file.errorString();
        return false;
    }
    return true;
}

}
