#pragma once

#include "common/failure.h"

#include <hidapi/hidapi.h>

#include <QString>

// hidapi keeps one process-wide error text, which hid_open_path and
// hid_enumerate free and replace without a lock. The GUI thread (commands)
// and the listener task (events) both open devices, so every call that
// touches that text goes through these, one at a time.
namespace hidapiguard {

// An opened device, or why it could not be opened: DeviceGone, NoPermission
// or DeviceFailed.
struct Opened
{
    hid_device *handle = nullptr;
    marlo::Failure failure = marlo::Failure::None;
};

// Opens a device node. A node that does not exist is not opened at all: the
// device is gone, and the attempt would tell nothing more.
Opened open(const QString &path);
void close(hid_device *handle);
hid_device_info *enumerate(unsigned short vid, unsigned short pid);
void freeEnumeration(hid_device_info *list);
}
