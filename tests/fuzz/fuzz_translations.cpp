// Translation files of any content, and language codes of any text.
#include "fuzzsupport.h"
#include "store/translations.h"

#include <QStringList>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::silenceDiagnostics();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the group, as the scene asks for them.
    static const QStringList groups{"main", "keyMatrix", "keyAssigment", "dpiSetting", "lightControl",
                                    "macroEditor", "systemSetting", "gunControl", "profile", "keyCode", "other"};
    const QString group = groups.at(data[0] % groups.size());
    const QString suffix = QStringLiteral(".ini");
    const QString language = fuzzsupport::writeInput(QStringLiteral("English"), suffix, data + 1, size - 1);
    const QStringList texts = translations::getLangStrings(group, language, fuzzsupport::scratchFolder() + QLatin1Char('/'));
    if (texts.size() > translations::maxTexts)
        std::abort();
    fuzzsupport::removeInput(language, suffix);

    // A language code from the same bytes never names a file outside the folder.
    const QString code = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QString file = translations::fileOf(code, QStringLiteral("/i18n/"));
    if (!file.isEmpty() && (code.contains(QLatin1Char('/')) || code.contains(QLatin1String(".."))))
        std::abort();
    return 0;
}
