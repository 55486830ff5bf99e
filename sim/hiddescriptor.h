#pragma once
// HID report descriptors of the two simulated interfaces (no report ids, one
// application collection each, so hidapi reports exactly one usage pair).

#include <cstdint>
#include <vector>

namespace marlosim {

// Feature report of 8 bytes, output and input reports of reportLength bytes.
std::vector<uint8_t> commandInterfaceDescriptor(uint16_t usagePage, uint16_t usage, int reportLength);
// One input report of 4 bytes.
std::vector<uint8_t> eventInterfaceDescriptor(uint16_t usagePage, uint16_t usage);

} // namespace marlosim
