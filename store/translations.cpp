/*
 * Resolves a language code to an INI file in the i18n folder and reads a page's numbered texts
 * from it, refusing any code that is not a plain file name. getLangStrings goes through fileOf and
 * then textCount, which caps the group's total before each numbered key is read. chooseLanguage
 * keeps a configured language only while its file exists, and otherwise falls back to
 * languageOfLocale, which reads the process environment. available offers each folder file whose
 * language group names its language, sorted by that name.
 */
#include "store/translations.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace translations {

bool isAcceptableLanguageCode(const QString &langCode)
{
    // A separator, "..", NUL or an absolute path would let the code name a file outside the folder
    // once appended to it; an empty code would name the bare file ".ini".
    return !langCode.isEmpty() && !langCode.contains(QLatin1Char('/'))
           && !langCode.contains(QLatin1Char('\\')) && !langCode.contains(QLatin1String(".."))
           && !langCode.contains(QChar(0)) && !QDir::isAbsolutePath(langCode);
}

QString fileOf(const QString &langCode, const QString &i18nFolder)
{
    if (!isAcceptableLanguageCode(langCode))
        return QString();
    // The code is appended directly, so the folder must end in a separator: "en" with
    // "./modules/i18n/" gives "./modules/i18n/en.ini".
    return i18nFolder + langCode + QStringLiteral(".ini");
}

namespace {

// A text with unquoted commas reads back as a list of its pieces; put them
// together again rather than lose the text.
QString textOf(const QVariant &value, const QString &key)
{
    // Any other type is converted to text directly, so an absent key gives an empty text.
    if (value.typeId() != QMetaType::QStringList)
        return value.toString();
    qDebug().noquote() << "Translation" << key << "holds unquoted commas; quote the text";
    // The pieces ["Left", "Right"] come back as "Left, Right".
    return value.toStringList().join(QStringLiteral(", "));
}

int textCount(const QSettings &language, const QString &typeStr)
{
    const QString key = typeStr + QStringLiteral("/total");
    const QVariant total = language.value(key);
    bool isNumber = false;
    const qlonglong count = total.toLongLong(&isNumber);
    // A missing, non-numeric or negative total, such as total=abc or total=-3, counts as zero
    // texts, so the caller gets an empty list.
    if (!total.isValid() || !isNumber || count < 0) {
        qWarning().noquote() << "No usable text count" << key << "in" << language.fileName();
        return 0;
    }
    // The cap bounds reserve() and the read loop: total=1000000 reads only the first 1024 keys.
    if (count > maxTexts) {
        qWarning().noquote() << "Text count" << key << "=" << count << "in"
                             << language.fileName() << "is taken as" << maxTexts;
        return maxTexts;
    }
    return int(count);
}

}

QStringList getLangStrings(const QString &typeStr, const QString &langCode,
                           const QString &i18nFolder)
{
    const QString fileName = fileOf(langCode, i18nFolder);
    if (fileName.isEmpty()) {
        // The code is logged percent-encoded, so one holding line breaks or NUL still prints as a
        // single readable line.
        qWarning().noquote() << "Language code" << langCode.toUtf8().toPercentEncoding()
                             << "is not a plain file name - no texts";
        return QStringList();
    }
    // Without this check QSettings would open a missing file as empty, and the only diagnostic
    // would be a missing total.
    if (!QFileInfo(fileName).isFile()) {
        qWarning().noquote() << "No translation file" << fileName;
        return QStringList();
    }

    // Qt reads INI files as UTF-8, keys and values alike.
    const QSettings language(fileName, QSettings::IniFormat);
    const int count = textCount(language, typeStr);
    QStringList texts;
    texts.reserve(count);
    // For group "main" with total=3 this reads main/0, main/1 and main/2; an absent key still
    // takes its slot, keeping positions equal to indices.
    for (int i = 0; i < count; ++i) {
        const QString key = typeStr + QLatin1Char('/') + QString::number(i);
        texts.append(textOf(language.value(key), key));
    }
    return texts;
}

namespace {

// The language of one locale name such as "zh_CN.UTF-8" or "en_GB@euro";
// empty for one that names neither.
QString languageOfName(const QString &localeName)
{
    // "zh_CN.UTF-8" becomes "zh_CN" and then "zh"; "en_GB@euro" becomes "en_GB" and then "en";
    // "zh-Hant" also gives "zh".
    const QString name = localeName.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    const QString code = name.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0).toLower();
    if (code == QLatin1String("zh"))
        return chinese;
    if (code == QLatin1String("en"))
        return english;
    return QString();
}

bool isCLocale(const QString &localeName)
{
    // "C.UTF-8" also counts as the C locale.
    return localeName.isEmpty() || localeName == QLatin1String("C") || localeName == QLatin1String("POSIX")
           || localeName.startsWith(QLatin1String("C."));
}

}

QString languageOfLocale(const QProcessEnvironment &environment)
{
    QString messages;
    // The first non-empty variable wins: with LC_ALL and LC_MESSAGES unset and LANG=zh_CN.UTF-8,
    // the messages locale is "zh_CN.UTF-8".
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = environment.value(QLatin1String(name));
        if (!messages.isEmpty())
            break;
    }
    // This comes before LANGUAGE is read, so LANGUAGE=zh with LANG=C still gives English.
    if (isCLocale(messages))
        return english;
    // LANGUAGE lists the user's languages in order; the first one with texts here wins.
    const QStringList preferred = environment.value(QStringLiteral("LANGUAGE")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // With LANGUAGE=fr:zh_CN:en, "fr" names neither language and is passed over, so the result is
    // Chinese.
    for (const QString &entry : preferred) {
        const QString language = languageOfName(entry);
        if (!language.isEmpty())
            return language;
    }
    const QString language = languageOfName(messages);
    // With LANG=de_DE.UTF-8 and no usable LANGUAGE entry, the result is English.
    return language.isEmpty() ? english : language;
}

QString chooseLanguage(const QString &configured, const QProcessEnvironment &environment,
                       const QString &i18nFolder)
{
    if (!configured.isEmpty()) {
        const QString fileName = fileOf(configured, i18nFolder);
        if (!fileName.isEmpty() && QFileInfo(fileName).isFile())
            return configured;
        qWarning().noquote() << "No translation file for the configured language"
                             << configured.toUtf8().toPercentEncoding() << "- the desktop's language is shown";
    }
    return languageOfLocale(environment);
}

QList<Language> available(const QString &i18nFolder)
{
    QList<Language> languages;
    const QDir dir(i18nFolder);
    // completeBaseName keeps inner dots, so "en.v2.ini" gives the code "en.v2", which fileOf maps
    // back to the same file.
    for (const QFileInfo &file : dir.entryInfoList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name)) {
        const QString code = file.completeBaseName();
        if (!isAcceptableLanguageCode(code))
            continue;
        const QStringList texts = getLangStrings(languageGroup, code, i18nFolder);
        // Entry 1 is the language's own name; a file without it, or with only blanks there, is not
        // offered.
        const QString name = texts.value(1).trimmed();
        if (!name.isEmpty())
            languages.append({code, name});
    }
    std::sort(languages.begin(), languages.end(),
              [](const Language &a, const Language &b) { return a.name < b.name; });
    return languages;
}

}
