#include "store/guardedsettings.h"

#include "store/safefile.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QEvent>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTimer>

#include <cerrno>
#include <cstring>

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
    // No retry comes after the event loop has ended.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &GuardedSettings::lastTry);
}

void GuardedSettings::setRetryInterval(int ms)
{
    m_retry->setInterval(ms);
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

bool GuardedSettings::writeNow()
{
    sync();
    if (status() == QSettings::NoError)
        return true;
    // status() keeps the first error for the life of the object, so after one
    // failure it says nothing about this write. A second settings object on
    // the same file shares this one's unsaved changes (Qt keeps one copy per
    // file and process); opening it tries to write those still unsaved, and
    // its status is its own.
    const QSettings check(fileName(), QSettings::IniFormat);
    // A file that does not parse is no reason to keep changes back: the
    // writer replaces it whole.
    return check.status() != QSettings::AccessError;
}

QString GuardedSettings::writeProblem() const
{
    QSaveFile probe(fileName());
    if (!probe.open(QIODevice::WriteOnly))
        return probe.errorString();
    probe.cancelWriting();
    return QStringLiteral("the file could not be replaced");
}

bool GuardedSettings::flush()
{
    const bool wasKept = m_heldBack || m_writeFailed;
    if (!hasRoom()) {
        qWarning().noquote() << "Not enough free space to save" << fileName()
                             << "- the changes are kept in memory";
        safefile::recordWriteFailure(fileName(), QString::fromLocal8Bit(std::strerror(ENOSPC)));
        m_heldBack = true;
        m_retry->start();
        return false;
    }
    m_heldBack = false;
    if (!writeNow()) {
        const QString problem = writeProblem();
        safefile::recordWriteFailure(fileName(), problem);
        if (!m_writeFailed)
            qWarning().noquote() << "Could not save" << fileName() << "-" << problem
                                 << "- the changes are kept in memory and saving is tried again every"
                                 << m_retry->interval() << "ms";
        m_writeFailed = true;
        m_retry->start();
        return false;
    }
    m_writeFailed = false;
    m_retry->stop();
    if (wasKept)
        qInfo().noquote() << "Saved" << fileName() << "after all";
    if (m_closeWhenSaved)
        deleteLater();
    return true;
}

void GuardedSettings::closeWhenSaved()
{
    m_closeWhenSaved = true;
    flush();
}

void GuardedSettings::lastTry()
{
    if (!m_retry->isActive())
        return;
    if (!flush()) {
        m_retry->stop();
        qWarning().noquote() << "Quitting with changes to" << fileName() << "unsaved: they are lost";
    }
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
