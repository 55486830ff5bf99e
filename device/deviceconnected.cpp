/*
 * One atomic flag that any thread can read or set without a lock.
 */
#include "device/deviceconnected.h"

#include <atomic>

namespace {
std::atomic<bool> g_connected{false};
}

namespace marlo {
bool deviceConnected() { return g_connected.load(); }
void setDeviceConnected(bool connected) { g_connected.store(connected); }
}
