#pragma once

// Shared by the fuzz targets: quiet diagnostics, a private scratch folder and
// a fresh file per input.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

namespace fuzzsupport {

// The readers explain every bad input on the diagnostic output; a million
// inputs would drown the fuzzer's own lines.
inline void silenceDiagnostics()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

inline const QString &scratchFolder()
{
    static QTemporaryDir *dir = [] {
        auto *made = new QTemporaryDir;
        if (!made->isValid())
            std::abort();
        return made;
    }();
    static const QString path = dir->path();
    return path;
}

// Writes the input to a file of its own, named stem + a running number +
// suffix in the scratch folder, and returns that number's name (stem and
// number). Qt keeps the settings it has read per path and reads a file again
// only when its size or time stamp changed, so reusing one path could answer
// with the previous input's values.
inline QString writeInput(const QString &stem, const QString &suffix, const uint8_t *data, size_t size)
{
    static quint64 counter = 0;
    const QString name = stem + QString::number(++counter);
    QFile file(scratchFolder() + QLatin1Char('/') + name + suffix);
    if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    return name;
}

inline QString pathOf(const QString &name, const QString &suffix)
{
    return scratchFolder() + QLatin1Char('/') + name + suffix;
}

inline void removeInput(const QString &name, const QString &suffix)
{
    QFile::remove(pathOf(name, suffix));
}

}
