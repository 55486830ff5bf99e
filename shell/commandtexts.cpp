#include "shell/commandtexts.h"

#include "shell/datalocation.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QSettings>

#include <cstdio>

namespace commandtexts {

namespace {

// In the order of Text; the translation files number theirs the same way.
const char *const englishTexts[Count] = {
    "Try 'marlo --help' for more information.",
    "unknown option '%1'",
    "unexpected argument '%1'",
    "option '%1' needs a value",
    "'profile' needs 'list', 'use', 'export' or 'import'",
    "unknown profile command '%1'",
    "'profile use' needs a profile name or number",
    "'profile export' needs a profile name or number and a file",
    "'profile import' needs a file, and takes a profile name after it",
    "a profile name has 1 to 32 characters, none of them a control character",
    "'dpi' needs 'stage N'",
    "'dpi stage' needs a stage number from 1 to 8",
    "no private folder for the single-instance lock",
    "the running marlo did not answer",
    "the window did not finish starting",
    "not a command",
    "no mouse connected",
    "no profile '%1' (see 'marlo profile list')",
    "no mouse connected; the profile in use stays",
    "the mouse did not take every transfer; they are sent again when it is back",
    "DPI stage %1 is not active: the profile has %2 stages",
    "the mouse did not take the DPI stage",
    "a profile named '%1' exists already",
    "a file must be given with its full path",
};

// In one pass: a profile name holding "%2" stays as it is.
QString fill(const QString &text, const QStringList &args)
{
    switch (args.size()) {
    case 0:
        return text;
    case 1:
        return text.arg(args.at(0));
    default:
        return text.arg(args.at(0), args.at(1));
    }
}

}

QStringList load(const QString &language, const QString &i18nFolder)
{
    const QStringList loaded = translations::getLangStrings(group, language, i18nFolder);
    QStringList texts;
    for (int i = 0; i < Count; ++i) {
        // An empty or missing translation keeps the English text.
        const QString translated = loaded.value(i);
        texts << (translated.isEmpty() ? QString::fromUtf8(englishTexts[i]) : translated);
    }
    return texts;
}

QString render(const QStringList &texts, const Message &message)
{
    return message.isEmpty() ? QString() : fill(texts.value(message.text), message.args);
}

QString english(const Message &message)
{
    return message.isEmpty() ? QString() : fill(QString::fromUtf8(englishTexts[message.text]), message.args);
}

QString languageOfProgram(const QString &programPath, QString *i18nFolder)
{
    const QString folder = datalocation::existingDataFolder(programPath);
    *i18nFolder = folder + QStringLiteral("/modules/i18n/");
    const QSettings config(folder + QStringLiteral("/modules/setting/apConfig.bin"), QSettings::IniFormat);
    return translations::chooseLanguage(config.value(QStringLiteral("common/language")).toString(),
                                        QProcessEnvironment::systemEnvironment(), *i18nFolder);
}

}

namespace commandtexts {

void tell(const Message &message, bool usageError)
{
    QString i18nFolder;
    const QString language = languageOfProgram(QCoreApplication::applicationFilePath(), &i18nFolder);
    const QStringList texts = load(language, i18nFolder);
    QString line = QStringLiteral("marlo: %1\n").arg(render(texts, message));
    if (usageError)
        line += render(texts, {TryHelp, {}}) + QLatin1Char('\n');
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

}
