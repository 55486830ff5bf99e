#pragma once

#include <QObject>

struct udev;
struct udev_monitor;
class QSocketNotifier;

// Turns kernel add/remove events of hidraw nodes into device-change messages.
// Without udev the monitor stays silent and the program goes on.
class UdevMonitor : public QObject
{
    Q_OBJECT
public:
    explicit UdevMonitor(QObject *parent = nullptr);
    ~UdevMonitor() override;

    bool isActive() const { return m_notifier != nullptr; }

signals:
    // One per kernel event on the hidraw subsystem.
    void deviceChanged();

private:
    void drain();

    struct udev *m_udev = nullptr;
    struct udev_monitor *m_monitor = nullptr;
    QSocketNotifier *m_notifier = nullptr;
};
