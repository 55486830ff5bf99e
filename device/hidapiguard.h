#pragma once

#include <hidapi/hidapi.h>

#include <QString>

// hidapi keeps one process-wide error text, which hid_open_path and
// hid_enumerate free and replace without a lock. The GUI thread (commands)
// and the listener task (events) both open devices, so every call that
// touches that text goes through these, one at a time.
namespace hidapiguard {

// Why an open failed.
enum class OpenFailure {
    None,
    Gone,          // the node does not exist: the device was unplugged
    NoPermission,  // the node is there but this user may not open it
    Other,         // anything else; may pass (a busy or briefly failing device)
};

// Opens a device node. A node that does not exist is not opened at all: the
// device is gone, and the attempt would tell nothing more.
hid_device *open(const QString &path, OpenFailure *failure = nullptr);
void close(hid_device *handle);
hid_device_info *enumerate(unsigned short vid, unsigned short pid);
void freeEnumeration(hid_device_info *list);
}
