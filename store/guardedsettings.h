#pragma once

#include <QSettings>

class QTimer;

// An INI settings object that never lets a write reach the disk when the disk
// cannot take it.
//
// Qt's INI writer goes through a temporary file and a rename, but when the
// file system runs full it can accept a short write without noticing: the
// truncated file replaces the good one and status() still says NoError. So
// before every flush this class compares the free space of the file's folder
// with an upper bound of the file's size. Without room, the flush is put off:
// the old file stays as it was, the changes stay in memory and the next flush
// tries again.
class GuardedSettings : public QSettings
{
    Q_OBJECT
public:
    explicit GuardedSettings(const QString &fileName, QObject *parent = nullptr);

    // Flushes now if the disk has room; returns false (and keeps the changes
    // in memory) otherwise.
    bool flush();

    // Releases a store opened for one operation: at once when its changes are
    // on disk, else after a retry has written them. Destroying it directly
    // would let Qt write the file unchecked.
    void closeWhenSaved();

    // Upper bound of the bytes Qt's INI writer produces for the current keys.
    qint64 sizeBound() const;

protected:
    bool event(QEvent *event) override;

private:
    bool hasRoom() const;

    // A put-off flush is retried after this long: Qt asks for a flush only
    // once per batch of changes.
    static constexpr int retryMs = 5000;
    QTimer *m_retry = nullptr;
    bool m_closeWhenSaved = false;
};
