// name.bin of any content, read as each list type.
#include "fuzzsupport.h"
#include "store/namelists.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::silenceDiagnostics();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // Types 0 ... 3 are lists; the others must read as nothing.
    const int type = data[0] % 6;
    const QString suffix = QStringLiteral(".bin");
    const QString name = fuzzsupport::writeInput(QStringLiteral("name"), suffix, data + 1, size - 1);
    const QVariantList names = namelists::getNameList(type, fuzzsupport::pathOf(name, suffix));
    if (names.size() > namelists::maxNames(type))
        std::abort();
    if (type > 3 && !names.isEmpty())
        std::abort();
    fuzzsupport::removeInput(name, suffix);
    return 0;
}
