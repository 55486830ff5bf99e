#include "device/hidapiguard.h"

#include <mutex>

namespace hidapiguard {

namespace {
std::mutex g_lock;
}

hid_device *open(const QString &path)
{
    const std::lock_guard<std::mutex> locked(g_lock);
    return hid_open_path(path.toLatin1().constData());
}

void close(hid_device *handle)
{
    const std::lock_guard<std::mutex> locked(g_lock);
    hid_close(handle);
}

hid_device_info *enumerate(unsigned short vid, unsigned short pid)
{
    const std::lock_guard<std::mutex> locked(g_lock);
    return hid_enumerate(vid, pid);
}

void freeEnumeration(hid_device_info *list)
{
    const std::lock_guard<std::mutex> locked(g_lock);
    hid_free_enumeration(list);
}

}
