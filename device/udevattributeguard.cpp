#include "device/udevattributeguard.h"

#include <atomic>
#include <cstring>

#include <dlfcn.h>

struct udev_device;

namespace {
std::atomic<long> g_vanished{0};

using SysattrValue = const char *(*)(udev_device *, const char *);

SysattrValue libudevSysattrValue()
{
    static const SysattrValue next =
        reinterpret_cast<SysattrValue>(::dlsym(RTLD_NEXT, "udev_device_get_sysattr_value"));
    return next;
}
}

namespace udevattributeguard {

long vanishedDevices()
{
    return g_vanished.load();
}

}

// Takes precedence over libudev's definition in this process (the dynamic
// linker looks in the executable first); see the header for why.
extern "C" __attribute__((visibility("default"))) const char *udev_device_get_sysattr_value(udev_device *device,
                                                                                          const char *name)
{
    const SysattrValue next = libudevSysattrValue();
    const char *value = next ? next(device, name) : nullptr;
    if (!value && name && std::strcmp(name, "uevent") == 0) {
        g_vanished.fetch_add(1);
        return "";
    }
    return value;
}
