#pragma once

#include <array>

// The on-device profile block of the "560" family: profiles 0 ... 4, 128
// bytes each, read with 8CH and written whole with 0CH. Profile 0 holds what
// all profiles share; 1 ... 4 are the profiles the device switches between.
// Every field the program writes is named here with its position and width;
// bytes not named are kept as read from the device.
namespace profile560 {

inline constexpr int kBlockSize = 128;
inline constexpr int kBlockCount = 5;
using Block = std::array<unsigned char, kBlockSize>;
using Cache = std::array<Block, kBlockCount>;

struct Field
{
    int at;
    int width;
    constexpr int end() const { return at + width; }
};

// --- profile 0 ---
// Which profiles hold the gun matrices of the key matrix (keymatrix::GunMatrices).
inline constexpr Field kGunProfileMask{2, 1};
// Red, green, blue of colour slots 1 ... 8 on a colourful model.
inline constexpr Field kColorfulColours{24, 24};

// --- profiles 1 ... 4 ---
// Bit 0x04: the recoil function is off.
inline constexpr Field kRecoilFlags{65, 1};
// Lighting effect: mode, speed or brightness, third byte.
inline constexpr Field kEffect{71, 3};
// Recoil data of the gun slot the profile belongs to: marker 0xF0, times, X, Y.
inline constexpr Field kRecoil{78, 4};
// Ninth bit of the stage codes under the "3389" rule, bit i for stage i + 1; twice.
inline constexpr Field kDpiHighBits{82, 2};
// The eight DPI stage codes, and the same codes once more.
inline constexpr Field kDpiCodes{84, 8};
inline constexpr Field kDpiCodesAgain{92, 8};
// Bits 0 ... n-1 for n active DPI stages.
inline constexpr Field kDpiActiveMask{100, 1};
// Red, green, blue of colour slots 1 ... 8 of a model that is not colourful (profile 1).
inline constexpr Field kPlainColours{104, 24};

// The fields of profiles 1 ... 4 in the order of the block: none overlaps the
// next, and the last ends inside the block.
inline constexpr std::array<Field, 8> kProfileFields{
    kRecoilFlags, kEffect, kRecoil, kDpiHighBits, kDpiCodes, kDpiCodesAgain, kDpiActiveMask, kPlainColours};
constexpr bool inOrderWithinBlock(const Field *fields, int count)
{
    for (int i = 0; i < count; ++i) {
        if (fields[i].at < 0 || fields[i].width < 1 || fields[i].end() > kBlockSize)
            return false;
        if (i > 0 && fields[i - 1].end() > fields[i].at)
            return false;
    }
    return true;
}
static_assert(inOrderWithinBlock(kProfileFields.data(), int(kProfileFields.size())),
              "profile fields overlap or leave the block");
static_assert(kGunProfileMask.end() <= kColorfulColours.at && kColorfulColours.end() <= kBlockSize,
              "profile 0 fields overlap or leave the block");
static_assert(kDpiCodes.width == 8 && kDpiCodesAgain.at == kDpiCodes.end(), "eight stage codes, twice");
static_assert(sizeof(Block) == kBlockSize && kPlainColours.end() == kBlockSize, "a block is 128 bytes");

// Which profiles a model uses. Profiles 2 ... 4 belong to the gun slots of a
// model with the recoil function; another model uses profile 1 alone. So:
// - the profile blocks sent after a change of their DPI or lighting effect
//   fields, and read when the device connects (with profile 0), are 1 ...
//   lastBlockSent: all four on a model with the recoil function, 1 otherwise;
constexpr int lastBlockSent(bool hasRecoil) { return hasRecoil ? kBlockCount - 1 : 1; }
// - the report rate and the current DPI stage (03H, 04H, one command per
//   profile) go to profiles 1 ... 4 on a model without it, while a model
//   with it keeps them in profile 1 only.
constexpr int lastProfileOfRateAndStage(bool hasRecoil) { return hasRecoil ? 1 : kBlockCount - 1; }

} // namespace profile560
