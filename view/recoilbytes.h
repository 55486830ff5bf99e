#pragma once

#include <QVariantList>

#include <array>
#include <optional>

// What one gun slot's recoil data becomes on the wire: the "553" recoil
// command or the bytes of the "560" on-device profile block of the slot.
namespace recoilbytes {

constexpr int slotCount = 3;

// times, X, Y of a slot, as the scene passes them.
struct Values {
    int times = 0;
    int x = 0;
    int y = 0;
};

// The three values of [times, X, Y]; none (with a warning) when the list is
// shorter or an item is not a whole number.
std::optional<Values> valuesOf(const QVariantList &data);

// Whether the scene's slot number is one of the gun slots 1 ... 3 (a warning
// when it is not).
bool isSlot(int slot);

// Parameters of the "553" recoil command for slot 1 ... 3: times, X, Y and
// slot - 1, each cut to eight bits. The device wants Y negated when its
// keyboard option byte 3 is not 0.
std::array<uchar, 4> command553(int slot, const Values &values, uchar optionByte3);

// Patches the on-device profile block of a slot (device/profile560.h): the
// recoil field gets 0xF0, times, X, Y; bit 0x04 of the recoil flags is
// cleared; the other bytes are kept.
void patch560(uchar *block128, const Values &values);

// Profile block of gun slot 1 ... 3 on the "560" family: 2 ... 4.
inline int profileOfSlot(int slot) { return slot + 1; }

}
