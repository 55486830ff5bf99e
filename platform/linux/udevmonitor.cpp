#include "platform/linux/udevmonitor.h"

#include <QDebug>
#include <QSocketNotifier>

#ifdef MARLO_HAVE_UDEV
#include <libudev.h>
#endif

UdevMonitor::UdevMonitor(QObject *parent)
    : QObject(parent)
{
#ifdef MARLO_HAVE_UDEV
    m_udev = udev_new();
    if (m_udev)
        m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (m_monitor
        && udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr) >= 0
        && udev_monitor_enable_receiving(m_monitor) >= 0) {
        m_notifier = new QSocketNotifier(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &UdevMonitor::drain);
        return;
    }
#endif
    qWarning() << "No udev monitor: plugging and unplugging are not noticed";
}

UdevMonitor::~UdevMonitor()
{
#ifdef MARLO_HAVE_UDEV
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
#endif
}

void UdevMonitor::drain()
{
#ifdef MARLO_HAVE_UDEV
    while (struct udev_device *device = udev_monitor_receive_device(m_monitor)) {
        udev_device_unref(device);
        emit deviceChanged();
    }
#endif
}
