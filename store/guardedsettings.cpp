#include "store/guardedsettings.h"

#include <QDataStream>
#include <QDebug>
#include <QEvent>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTimer>

namespace {

// The INI writer escapes every character outside printable ASCII as \xHHHH:
// at most six bytes per UTF-16 unit.
constexpr qint64 bytesPerChar = 6;
// Section headers, " = ", separators and line ends of one entry.
constexpr qint64 entryOverhead = 16;
// Room kept free beyond the bound, for the file system's own bookkeeping.
constexpr qint64 safetyMargin = 4096;

qint64 valueBound(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return bytesPerChar * value.toString().size() + entryOverhead;
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        qint64 total = entryOverhead;
        for (const QVariant &item : value.toList())
            total += valueBound(item);
        return total;
    }
    default: {
        // Other types go through "@Variant(" plus their streamed bytes.
        QByteArray streamed;
        QDataStream out(&streamed, QIODevice::WriteOnly);
        out << value;
        return bytesPerChar * (streamed.size() + value.toString().size()) + entryOverhead;
    }
    }
}

}

GuardedSettings::GuardedSettings(const QString &fileName, QObject *parent)
    : QSettings(fileName, QSettings::IniFormat, parent)
    , m_retry(new QTimer(this))
{
    m_retry->setSingleShot(true);
    m_retry->setInterval(retryMs);
    connect(m_retry, &QTimer::timeout, this, &GuardedSettings::flush);
}

qint64 GuardedSettings::sizeBound() const
{
    qint64 total = 0;
    const QStringList keys = allKeys();
    for (const QString &key : keys)
        total += bytesPerChar * key.size() + valueBound(value(key));
    return total;
}

bool GuardedSettings::hasRoom() const
{
    const QFileInfo file(fileName());
    QStorageInfo volume(file.absolutePath());
    if (!volume.isValid())
        return true; // nothing to measure against; leave it to the writer
    volume.refresh();
    // The temporary copy is written while the old file still exists.
    return volume.bytesAvailable() >= sizeBound() + safetyMargin;
}

bool GuardedSettings::flush()
{
    if (!hasRoom()) {
        qWarning().noquote() << "Not enough free space to save" << fileName()
                             << "- the changes are kept in memory";
        m_retry->start();
        return false;
    }
    sync();
    if (m_closeWhenSaved)
        deleteLater();
    return status() == QSettings::NoError;
}

void GuardedSettings::closeWhenSaved()
{
    m_closeWhenSaved = true;
    flush();
}

bool GuardedSettings::event(QEvent *event)
{
    // QSettings flushes its pending changes on this event; route it through
    // the free-space check.
    if (event->type() == QEvent::UpdateRequest) {
        flush();
        return true;
    }
    return QSettings::event(event);
}
