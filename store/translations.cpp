#include "store/translations.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace translations {

bool isAcceptableLanguageCode(const QString &langCode)
{
    return !langCode.isEmpty() && !langCode.contains(QLatin1Char('/'))
           && !langCode.contains(QLatin1Char('\\')) && !langCode.contains(QLatin1String(".."))
           && !langCode.contains(QChar(0)) && !QDir::isAbsolutePath(langCode);
}

QString fileOf(const QString &langCode, const QString &i18nFolder)
{
    if (!isAcceptableLanguageCode(langCode))
        return QString();
    return i18nFolder + langCode + QStringLiteral(".ini");
}

namespace {

// A text with unquoted commas reads back as a list of its pieces; put them
// together again rather than lose the text.
QString textOf(const QVariant &value, const QString &key)
{
    if (value.typeId() != QMetaType::QStringList)
        return value.toString();
    qDebug().noquote() << "Translation" << key << "holds unquoted commas; quote the text";
    return value.toStringList().join(QStringLiteral(", "));
}

int textCount(const QSettings &language, const QString &typeStr)
{
    const QString key = typeStr + QStringLiteral("/total");
    const QVariant total = language.value(key);
    bool isNumber = false;
    const qlonglong count = total.toLongLong(&isNumber);
    if (!total.isValid() || !isNumber || count < 0) {
        qWarning().noquote() << "No usable text count" << key << "in" << language.fileName();
        return 0;
    }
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
        qWarning().noquote() << "Language code" << langCode.toUtf8().toPercentEncoding()
                             << "is not a plain file name - no texts";
        return QStringList();
    }
    if (!QFileInfo(fileName).isFile()) {
        qWarning().noquote() << "No translation file" << fileName;
        return QStringList();
    }

    // Qt reads INI files as UTF-8, keys and values alike.
    const QSettings language(fileName, QSettings::IniFormat);
    const int count = textCount(language, typeStr);
    QStringList texts;
    texts.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString key = typeStr + QLatin1Char('/') + QString::number(i);
        texts.append(textOf(language.value(key), key));
    }
    return texts;
}

}
