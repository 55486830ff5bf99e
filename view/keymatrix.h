#pragma once

#include <QVariantList>

#include <array>
#include <optional>

// The key matrix: one four-byte entry per button, 16 entries. The scene keeps
// it in its stored form (assignment type + three parameters); the device takes
// a 64-byte block in its own form. Plain functions: no device, no view.
namespace keymatrix {

constexpr int kEntries = 16;
constexpr int kEntryBytes = 4;
constexpr int kBlockBytes = kEntries * kEntryBytes;
// The device holds matrix 1 (the user's) and the gun matrices 2 ... 4.
constexpr int kGunMatrices = 3;

enum class Family { F553, F560 };

using Entry = std::array<uchar, kEntryBytes>;
using Block = std::array<uchar, kBlockBytes>;

// Assignment types of the stored form.
enum StoredType : uchar {
    MouseFunction = 0x00,
    Fire = 0x01,
    Combination = 0x02,
    Media = 0x03,
    Macro = 0x04,
    DpiFunction = 0x05,
    WindowsFunction = 0x06,
    Shortcut = 0x07,
    GunFunction = 0x08,
    FixedEntry = 0xFF,
};

// Device types of the block the device takes.
enum DeviceType : uchar {
    Keyboard = 0x00,
    MouseButton = 0x01,
    Consumer = 0x03,
    Fixed = 0x04,
    Dpi = 0x07,
    Gun = 0x08,
    MacroPlay = 0x09,
    RepeatFire = 0x0A,
    Special = 0x0B,
};

// One stored entry in the device's form.
Entry translate(const Entry &stored, Family family);

// A list of values as a block: each value as an integer (a text that is not a
// number counts 0), its low eight bits; missing values are 0.
Block blockFromValues(const QVariantList &values);
// Entry n of a block.
Entry entryAt(const Block &block, int n);
void setEntry(Block &block, int n, const Entry &entry);

// The whole stored matrix in the device's form (matrix 1).
Block translateMatrix(const Block &stored, Family family);
bool hasGunEntry(const Block &deviceMatrix);

// Matrices 2 ... 4 built from the firmware key matrix for the gun entries of
// matrix 1 (which they patch too), and the mask the "560" family keeps in
// byte 2 of on-device profile 0 (none when no gun entry asks for one).
struct GunMatrices
{
    std::array<Block, kGunMatrices> matrices{};
    std::optional<uchar> profileMask;
};
// periods: the firing periods of the guns in slots 1, 2, 3 (low eight bits).
GunMatrices buildGunMatrices(Block &matrix1, const Block &firmware, Family family,
                             const std::array<uchar, kGunMatrices> &periods);

} // namespace keymatrix
