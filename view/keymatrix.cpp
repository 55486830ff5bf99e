/*
 * Converts the scene's stored key matrix into the blocks the device takes. blockFromValues turns
 * the scene's value list into a 64-byte block, and translateMatrix runs translate over all 16
 * entries to give matrix 1. When matrix 1 has a gun entry, buildGunMatrices derives matrices 2 ...
 * 4 from the firmware matrix and patches matrix 1 in place. Entry n always sits at bytes 4n ...
 * 4n+3.
 */
#include "view/keymatrix.h"

namespace keymatrix {

namespace {
// Gun counts 1 ... 3 ("One Gun" ... "Three Gun").
bool isGunCount(uchar g)
{
    return g >= 1 && g <= 3;
}

// What byte 2 (560) or byte 3 (553) of a gun entry becomes in matrices 1 ... 4.
constexpr uchar kGunByte560[3][4] = {{1, 0, 0, 0}, {1, 3, 0, 0}, {1, 3, 3, 0}};
constexpr uchar kGunByte553[3][4] = {{1, 0, 0, 0}, {1, 2, 0, 0}, {1, 2, 3, 0}};
constexpr uchar kGunMask560[3] = {0x07, 0x0F, 0x1F};
} // namespace

Entry translate(const Entry &stored, Family family)
{
    // The switch works on a copy, so types it does not name, and the bytes a case leaves alone,
    // pass through unchanged.
    Entry e = stored;
    switch (stored[0]) {
    case MouseFunction:
        if (e[2] == 0x1E && e[3] == 0x02)
            e[0] = RepeatFire;   // double fire: left button, 30 ms, twice
        else if (e[2] == 0xF0 && e[3] == 0xF0)
            e = {Special, 0, 0, 0};
        else
            e[0] = MouseButton;
        break;
    case Fire:
        e[0] = RepeatFire;
        break;
    case Combination:
    case WindowsFunction:
    case Shortcut:
        e[0] = Keyboard;
        break;
    case Media:
        e[0] = Consumer;
        break;
    case Macro:
        // The device counts its macros from 1.
        e[0] = MacroPlay;
        // uchar arithmetic wraps: stored macro 0 becomes 1, and stored 255 becomes 0.
        e[2] = uchar(e[2] + 1);
        break;
    case DpiFunction:
        // Unlike the other cases, sniper replaces all four bytes, so the stored parameters are
        // dropped.
        if (e[2] == 4)   // sniper
            e = family == Family::F560 ? Entry{Special, 0, 1, 1} : Entry{Dpi, 0, 4, 1};
        else
            e[0] = Dpi;
        break;
    case GunFunction:
        e[0] = Gun;
        break;
    case FixedEntry:
        e[0] = Fixed;
        break;
    default:
        break;
    }
    // "My PC", "Index" and "Search" are consumer usages whatever the type
    // says; the rule looks at the bytes alone.
    if (((e[2] == 0x21 || e[2] == 0x23) && e[3] == 0x02) || (e[2] == 0x94 && e[3] == 0x01))
        e[0] = Consumer;
    return e;
}

Block blockFromValues(const QVariantList &values)
{
    Block block{};
    const int count = std::min<int>(int(values.size()), kBlockBytes);
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        const qlonglong v = values.at(i).toLongLong(&ok);
        // Keeps the low eight bits: 300 gives 44 and -1 gives 255. A value that does not convert
        // gives 0.
        block[size_t(i)] = ok ? uchar(v & 0xFF) : 0;
    }
    return block;
}

Entry entryAt(const Block &block, int n)
{
    // There is no bounds check. n must be 0 ... 15, because std::array's operator[] does not check
    // and would read past the block.
    const size_t at = size_t(n * kEntryBytes);
    return {block[at], block[at + 1], block[at + 2], block[at + 3]};
}

void setEntry(Block &block, int n, const Entry &entry)
{
    for (int i = 0; i < kEntryBytes; ++i)
        block[size_t(n * kEntryBytes + i)] = entry[size_t(i)];
}

Block translateMatrix(const Block &stored, Family family)
{
    Block device{};
    for (int n = 0; n < kEntries; ++n)
        setEntry(device, n, translate(entryAt(stored, n), family));
    return device;
}

bool hasGunEntry(const Block &deviceMatrix)
{
    for (int n = 0; n < kEntries; ++n)
        if (deviceMatrix[size_t(n * kEntryBytes)] == Gun)
            return true;
    return false;
}

GunMatrices buildGunMatrices(Block &matrix1, const Block &firmware, Family family,
                             const std::array<uchar, kGunMatrices> &periods)
{
    GunMatrices out;
    // Matrices 2 ... 4 start as copies of the firmware matrix. Only gun positions and entry 0
    // change below.
    for (Block &m : out.matrices)
        m = firmware;
    // All four matrices, matrix 1 first, as the tables count them.
    std::array<Block *, 4> all = {&matrix1, &out.matrices[0], &out.matrices[1], &out.matrices[2]};

    // Entry 0 of the gun matrices is overwritten after this loop, so a gun entry at position 0
    // keeps its patched bytes only in matrix 1.
    for (int n = 0; n < kEntries; ++n) {
        const size_t at = size_t(n * kEntryBytes);
        if (matrix1[at] != Gun)
            continue;
        // The count is read here, before the 553 branch overwrites byte 2 of matrix 1 with 1.
        const uchar g = matrix1[at + 2];
        for (Block &m : out.matrices)
            m[at] = Gun;
        if (family == Family::F560) {
            // A count outside 1 ... 3 sets no byte 2 and no mask. For example, g = 2 gives bytes
            // 1, 3, 0, 0 and mask 0x0F. With several gun entries, the last valid one sets the
            // mask.
            if (isGunCount(g)) {
                for (size_t k = 0; k < all.size(); ++k)
                    (*all[k])[at + 2] = kGunByte560[g - 1][k];
                out.profileMask = kGunMask560[g - 1];
            }
        } else {
            // Here the count picks byte 3, while bytes 1 and 2 of all four matrices are set even
            // when the count is invalid.
            if (isGunCount(g))
                for (size_t k = 0; k < all.size(); ++k)
                    (*all[k])[at + 3] = kGunByte553[g - 1][k];
            for (Block *m : all) {
                (*m)[at + 1] = 0;
                (*m)[at + 2] = 1;
            }
        }
    }
    // Entry 0 of each gun matrix carries its slot and that gun's period.
    for (int slot = 0; slot < kGunMatrices; ++slot)
        setEntry(out.matrices[size_t(slot)], 0, {Special, uchar(slot), periods[size_t(slot)], 0});
    return out;
}

} // namespace keymatrix
