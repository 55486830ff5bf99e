#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The scene's texts per language: one INI file per language code in
// ./modules/i18n/, read as UTF-8, one group per page. A group holds `total`
// and the texts under the keys 0 ... total-1.
namespace translations {

inline const QString folder = QStringLiteral("./modules/i18n/");

// More texts than any page has by far; a larger `total` is taken as this many.
constexpr int maxTexts = 1024;

// The group that carries the eight DPI notification texts instead of page texts.
inline const QString dpiNoticeGroup = QStringLiteral("other");

// The tray's texts: its menu entries "Show", "Quit", the notices' title, the
// notice of a found mouse and that of a mouse it may not open.
inline const QString trayGroup = QStringLiteral("tray");

// Each file's own entry in the language choice: 0 the word "Language", 1 the
// language's name, both written in that language ("中文", not "Chinese").
inline const QString languageGroup = QStringLiteral("language");

// The language code names a file, so it must stay one plain file name inside
// the folder: no separators, no "..", no NUL, not empty.
bool isAcceptableLanguageCode(const QString &langCode);

// The file of a language code; empty when the code is refused.
QString fileOf(const QString &langCode, const QString &i18nFolder = folder);

// The texts of group `typeStr`, in index order; an absent numbered key gives
// an empty text. Empty when the code is refused, the file is missing or the
// group has no `total`. Installing the "other" texts as DPI notification texts
// is the caller's part.
QStringList getLangStrings(const QString &typeStr, const QString &langCode,
                           const QString &i18nFolder = folder);

inline const QString english = QStringLiteral("English");
inline const QString chinese = QStringLiteral("ChineseSimplified");

// The language the desktop asks for, read the way gettext reads it: the
// messages locale is the first set of LC_ALL, LC_MESSAGES, LANG; unless that
// is the C locale, the list in LANGUAGE comes first. Chinese locales (zh, any
// region) give Chinese, anything else English, the texts' own language.
QString languageOfLocale(const QProcessEnvironment &environment);

// The language the scene shows: the one the user configured while its file
// exists, otherwise the desktop's.
QString chooseLanguage(const QString &configured, const QProcessEnvironment &environment,
                       const QString &i18nFolder = folder);

// A language the user can pick: a file of the folder that names its language.
struct Language
{
    QString code;
    QString name;
};

// The languages of the folder's files, in the order of their names; a file
// without its name (group languageGroup) is not offered.
QList<Language> available(const QString &i18nFolder = folder);

}
