#pragma once

#include <QtGlobal>

#include <optional>

// The PC scan code (set 1) and extended flag that a keyboard gives for the key
// the Linux input layer calls evdev code `code` (the X key code minus 8).
namespace evdevscancodes {

struct ScanCode
{
    quint16 scan = 0;
    bool extended = false;
    bool operator==(const ScanCode &o) const { return scan == o.scan && extended == o.extended; }
};

// None for codes a PC keyboard has no scan code for (media keys, ...).
// A keyboard sends Print Screen with Alt held as SysRq (scan 54) and Pause
// with Ctrl held as Break (extended scan 46).
std::optional<ScanCode> scanCodeOf(int evdevCode, bool altHeld = false, bool ctrlHeld = false);

// Evdev codes of keys the capture itself watches.
constexpr int kLeftCtrl = 29;
constexpr int kLeftAlt = 56;
constexpr int kRightCtrl = 97;
constexpr int kRightAlt = 100;
constexpr int kSysRq = 99;      // Print Screen
constexpr int kPause = 119;

} // namespace evdevscancodes
