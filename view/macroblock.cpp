/*
 * Checks the scene's button index and macro values before a macro is sent. slotFor maps an index
 * to a device slot, and fromValues packs the values into a block.
 */
#include "view/macroblock.h"

namespace macroblock {

std::optional<unsigned char> slotFor(const QVariant &buttonIndex)
{
    bool isNumber = false;
    const qlonglong index = buttonIndex.toLongLong(&isNumber);
    // Checked whole: index 256 must not wrap round to slot 1.
    if (!isNumber || index < 0 || index >= slotCount)
        return std::nullopt;
    // Index 0 gives slot 1 and index 11 gives slot 12. Index 12, -1 or a non-number give none.
    return static_cast<unsigned char>(index + 1);
}

std::optional<Block> fromValues(const QVariantList &values)
{
    if (values.size() > blockSize)
        return std::nullopt;
    Block block{};
    for (int i = 0; i < values.size(); ++i)
        block[size_t(i)] = static_cast<unsigned char>(values.at(i).toLongLong() & 0xFF);
    return block;
}

}
