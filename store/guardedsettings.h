#pragma once

#include <QSettings>

class QTimer;

// An INI settings object that never lets a write reach the disk when the disk
// cannot take it, and never drops a change the disk refused.
//
// Qt's INI writer goes through a temporary file and a rename, but when the
// file system runs full it can accept a short write without noticing: the
// truncated file replaces the good one and status() still says NoError. So
// before every flush this class compares the free space of the file's folder
// with an upper bound of the file's size. Without room, the flush is put off.
// A write that fails outright (no free inode, a read-only file system, no
// folder to write into) leaves the old file whole. Either way the changes
// stay in memory, the log says so, and a retry writes them once it can; so
// does the way out of the program, which tries once more.
class GuardedSettings : public QSettings
{
    Q_OBJECT
public:
    explicit GuardedSettings(const QString &fileName, QObject *parent = nullptr);

    // Writes the changes now. False when they are not on disk (held back for
    // lack of room, or refused); they are then kept and tried again later.
    bool flush();

    // True while changes wait for room: a store destroyed then would let Qt
    // write its file unchecked.
    bool isHeldBack() const { return m_heldBack; }

    // Releases a store opened for one operation: at once when its changes are
    // on disk, else after a retry has written them. Destroying it directly
    // would let Qt write the file unchecked.
    void closeWhenSaved();

    // Upper bound of the bytes Qt's INI writer produces for the current keys.
    qint64 sizeBound() const;

    void setRetryInterval(int ms);

protected:
    bool event(QEvent *event) override;

private:
    bool hasRoom() const;
    // Syncs and tells whether the changes are on disk now.
    bool writeNow();
    // Why a write into the file's folder fails, as far as the system says.
    QString writeProblem() const;
    void keepForRetry();
    void lastTry();

    // A put-off or failed flush is retried after this long: Qt asks for a
    // flush only once per batch of changes.
    static constexpr int retryMs = 5000;
    QTimer *m_retry = nullptr;
    bool m_closeWhenSaved = false;
    bool m_heldBack = false;
    // A failed write was logged; later failures of the same run stay quiet.
    bool m_writeFailed = false;
};
