#pragma once

#include <QVariantList>

#include <array>
#include <optional>

// The 128-byte macro block as the device takes it, from the values the
// scene's encoder produced.
namespace macroblock {

constexpr int blockSize = 128;
// The device holds macro slots 1 ... 12; button index n uses slot n + 1.
constexpr int slotCount = 12;
using Block = std::array<unsigned char, blockSize>;

// The slot for a button index from the scene; none outside 0 ... 11.
std::optional<unsigned char> slotFor(const QVariant &buttonIndex);

// The values, each cut to eight bits, at the start of a zeroed block; none
// when there are more values than the block holds.
std::optional<Block> fromValues(const QVariantList &values);

}
