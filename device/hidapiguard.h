#pragma once

#include <hidapi/hidapi.h>

#include <QString>

// hidapi keeps one process-wide error text, which hid_open_path and
// hid_enumerate free and replace without a lock. The GUI thread (commands)
// and the listener task (events) both open devices, so every call that
// touches that text goes through these, one at a time.
namespace hidapiguard {
hid_device *open(const QString &path);
void close(hid_device *handle);
hid_device_info *enumerate(unsigned short vid, unsigned short pid);
void freeEnumeration(hid_device_info *list);
}
