// The 128-byte macro block from whatever values the scene hands over.
#include "view/macroblock.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Each value: a kind byte, then a byte that becomes a number, a text or a flag.
    QVariantList values;
    for (size_t i = 0; i + 1 < size; i += 2) {
        const uint8_t value = data[i + 1];
        switch (data[i] % 5) {
        case 0: values.append(int(value) - 128 + int(data[i]) * 256); break;
        case 1: values.append(double(value) / 3.0); break;
        case 2: values.append(QString::number(value * 1000003)); break;
        case 3: values.append(bool(value & 1)); break;
        default: values.append(QVariant()); break;
        }
    }
    const auto block = macroblock::fromValues(values);
    if (block.has_value() != (values.size() <= macroblock::blockSize))
        std::abort();
    if (block) {
        for (int i = 0; i < values.size(); ++i) {
            if ((*block)[size_t(i)] != static_cast<unsigned char>(values.at(i).toLongLong() & 0xFF))
                std::abort();
        }
        for (size_t i = size_t(values.size()); i < block->size(); ++i) {
            if ((*block)[i] != 0)
                std::abort();
        }
    }
    for (const QVariant &value : values) {
        const auto slot = macroblock::slotFor(value);
        if (slot && (*slot < 1 || *slot > macroblock::slotCount))
            std::abort();
    }
    return 0;
}
