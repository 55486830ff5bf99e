#pragma once

#include <QtGlobal>

#include <utility>
#include <vector>

// The two key tables of the capture: a scan code with its extended flag to an
// intermediate key number (a virtual-key code), and that number to the USB
// HID keyboard usage the rest of the program speaks.
namespace keytables {

// Key of the scan-code table: scan code × 256 + extended flag.
constexpr quint16 scanKey(quint16 scanCode, bool extended)
{
    return quint16(scanCode * 256 + (extended ? 1 : 0));
}

// 0 when the table has no such key.
uchar intermediateOf(quint16 scanKey);
uchar usageOf(uchar intermediate);

// The tables as data, in their order.
const std::vector<std::pair<quint16, uchar>> &scanCodeTable();
const std::vector<std::pair<uchar, uchar>> &keyCodeTable();

} // namespace keytables
