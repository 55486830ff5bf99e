#pragma once

#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// A throw-away program folder: enters it as the current directory and writes
// files below it, as the program's data files would lie beside it.
class DataFolder
{
public:
    DataFolder()
        : m_previous(QDir::currentPath())
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("modules/setting"));
        QDir::setCurrent(m_dir.path());
    }
    ~DataFolder() { QDir::setCurrent(m_previous); }

    QString path() const { return m_dir.path(); }

    void write(const QString &relativePath, const QByteArray &content) const
    {
        const QString full = m_dir.filePath(relativePath);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(content);
    }

    QByteArray read(const QString &relativePath) const
    {
        QFile file(m_dir.filePath(relativePath));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};
