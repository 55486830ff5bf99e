#pragma once

// Process-wide: set while a device check has found and opened the mouse.
// Window restore requests are obeyed only while it is set.
namespace marlo {
bool deviceConnected();
void setDeviceConnected(bool connected);
}
