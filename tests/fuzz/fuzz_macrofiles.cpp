// Macro files of any content, and macro names of any text.
#include "fuzzsupport.h"
#include "store/macrofiles.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::silenceDiagnostics();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString suffix = QStringLiteral(".bin");
    const QString macro = fuzzsupport::writeInput(QStringLiteral("m"), suffix, data, size);
    const QStringList loaded = macrofiles::load(macro, fuzzsupport::scratchFolder());
    // The actions, then the repeat count.
    if (loaded.size() > macrofiles::maxActions + 1)
        std::abort();
    macrofiles::checkMacroFile(fuzzsupport::pathOf(macro, suffix));
    fuzzsupport::removeInput(macro, suffix);

    // A name the checks let through stays a file directly inside the folder.
    const QString name = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = macrofiles::pathOf(name, QStringLiteral("/macros"));
    if (!path.isEmpty() && QFileInfo(path).absolutePath() != QLatin1String("/macros"))
        std::abort();
    return 0;
}
