/*
 * Puts every hidapi open, close, enumerate and enumeration free behind one process-wide mutex, and
 * sorts a failed open into gone, no permission or failed. An open checks for the node before and
 * after the attempt, so a node removed meanwhile reads as gone rather than as a permission fault.
 */
#include "device/hidapiguard.h"

#include "device/udevattributeguard.h"

#include <QDebug>

#include <cerrno>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

namespace hidapiguard {

namespace {
std::mutex g_lock;

// Only a missing node counts as absent: a stat that fails for another reason, such as EACCES,
// still reports the node present.
bool nodeExists(const QByteArray &path)
{
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 || errno != ENOENT;
}
}

Opened open(const QString &path)
{
    using marlo::Failure;
    const QByteArray native = path.toLatin1();
    if (!nodeExists(native))
        return {nullptr, Failure::DeviceGone};
    int openErrno = 0;
    hid_device *handle = nullptr;
    {
        const std::lock_guard<std::mutex> locked(g_lock);
        // Cleared and read back inside the lock so openErrno holds what hid_open_path left, not an
        // older error.
        errno = 0;
        handle = hid_open_path(native.constData());
        openErrno = errno;
    }
    if (handle)
        return {handle, Failure::None};
    if (!nodeExists(native))
        return {nullptr, Failure::DeviceGone};
    if (openErrno == EACCES || openErrno == EPERM
        || (::access(native.constData(), R_OK | W_OK) != 0 && errno == EACCES))
        return {nullptr, Failure::NoPermission};
    return {nullptr, Failure::DeviceFailed};
}

void close(hid_device *handle)
{
    const std::lock_guard<std::mutex> locked(g_lock);
    hid_close(handle);
}

hid_device_info *enumerate(unsigned short vid, unsigned short pid)
{
    const std::lock_guard<std::mutex> locked(g_lock);
    const long vanishedBefore = udevattributeguard::vanishedDevices();
    hid_device_info *list = hid_enumerate(vid, pid);
    if (udevattributeguard::vanishedDevices() != vanishedBefore)
        qDebug() << "A HID device went away while the device list was read; it is left out.";
    return list;
}

void freeEnumeration(hid_device_info *list)
{
    const std::lock_guard<std::mutex> locked(g_lock);
    hid_free_enumeration(list);
}

}
