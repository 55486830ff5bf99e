#pragma once

#include "store/translations.h"

#include <QString>
#include <QStringList>

// What the sub-commands tell the user on standard error, in the language the
// window shows: the group "commandline" of the translation files, numbered as
// Text is. What they answer on standard output stays as it is, for scripts.
namespace commandtexts {

inline const QString group = QStringLiteral("commandline");

enum Text {
    TryHelp,
    UnknownOption,
    UnexpectedArgument,
    OptionNeedsValue,
    ProfileNeedsWord,
    UnknownProfileCommand,
    UseNeedsProfile,
    ExportNeedsOperands,
    ImportNeedsFile,
    BadProfileName,
    DpiNeedsStage,
    StageNeedsNumber,
    NoLockFolder,
    NoAnswer,
    WindowNotStarted,
    NotACommand,
    NoMouse,
    NoProfile,
    NoMouseProfileStays,
    TransfersFailed,
    StageNotActive,
    StageRefused,
    NameTaken,
    FileNotAbsolute,
    Count
};

// A text with what goes into its %1, %2 ...; `text` Count for none.
struct Message {
    Text text = Count;
    QStringList args;
    bool isEmpty() const { return text == Count; }
};

// The texts of `language`; the built-in English ones where its file lacks the group.
QStringList load(const QString &language, const QString &i18nFolder = translations::folder);
QString render(const QStringList &texts, const Message &message);
// The built-in English wording, for the log and the tests.
QString english(const Message &message);

// Writes "marlo: " and the message on standard error in the language of
// this program (QCoreApplication must exist); a usage error gets the hint
// to --help after it.
void tell(const Message &message, bool usageError = false);

// The language a command run from the program at `programPath` speaks in:
// the configured one, else the desktop's; nothing is created or written to
// find it out. The folder whose i18n/ holds its texts goes to i18nFolder.
QString languageOfProgram(const QString &programPath, QString *i18nFolder);

}
