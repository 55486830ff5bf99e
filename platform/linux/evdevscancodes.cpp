#include "platform/linux/evdevscancodes.h"

#include <utility>

namespace evdevscancodes {

namespace {
// Keys outside the first 88 codes, or whose scan code carries the extended
// flag. Codes 1 ... 88 not listed here are their own scan code.
constexpr std::pair<int, ScanCode> kOthers[] = {
    {69, {0x45, true}},    // Num Lock: the keyboard sends it extended
    {96, {0x1C, true}},    // keypad Enter
    {97, {0x1D, true}},    // right Ctrl
    {98, {0x35, true}},    // keypad /
    {99, {0x37, true}},    // Print Screen (SysRq)
    {100, {0x38, true}},   // right Alt
    {102, {0x47, true}},   // Home
    {103, {0x48, true}},   // Up
    {104, {0x49, true}},   // Page Up
    {105, {0x4B, true}},   // Left
    {106, {0x4D, true}},   // Right
    {107, {0x4F, true}},   // End
    {108, {0x50, true}},   // Down
    {109, {0x51, true}},   // Page Down
    {110, {0x52, true}},   // Insert
    {111, {0x53, true}},   // Delete
    {117, {0x59, false}},  // keypad =
    {119, {0x45, false}},  // Pause
    {125, {0x5B, true}},   // left Win
    {126, {0x5C, true}},   // right Win
    {127, {0x5D, true}},   // Application (Menu)
    {183, {0x64, false}},  // F13 ... F23
    {184, {0x65, false}},
    {185, {0x66, false}},
    {186, {0x67, false}},
    {187, {0x68, false}},
    {188, {0x69, false}},
    {189, {0x6A, false}},
    {190, {0x6B, false}},
    {191, {0x6C, false}},
    {192, {0x6D, false}},
    {193, {0x6E, false}},
    {194, {0x76, false}},  // F24
    {210, {0x37, true}},   // Print
};

// Right Shift is a plain scan 36 on the wire, but system-wide keyboard hooks
// report it with the extended flag, and the capture's table keeps it there.
constexpr int kRightShift = 54;
} // namespace

std::optional<ScanCode> scanCodeOf(int code, bool altHeld, bool ctrlHeld)
{
    if (code == kSysRq && altHeld)
        return ScanCode{0x54, false};
    if (code == kPause && ctrlHeld)
        return ScanCode{0x46, true};
    for (const auto &row : kOthers)
        if (row.first == code)
            return row.second;
    if (code == kRightShift)
        return ScanCode{0x36, true};
    if (code >= 1 && code <= 88)
        return ScanCode{quint16(code), false};
    return std::nullopt;
}

} // namespace evdevscancodes
