#pragma once

#include "shell/commandtexts.h"

#include <QString>
#include <QStringList>

namespace commandline {

enum class Action { Run, Help, Version, Error, Command };

// The sub-commands scripts use; the GUI is what a start without one gives.
enum class Verb { None, Status, ProfileList, ProfileUse, ProfileExport, ProfileImport, DpiStage };

struct Command {
    Verb verb = Verb::None;
    QString profile; // ProfileUse, ProfileExport: a name, or the number profile list shows
    QString file;    // ProfileExport, ProfileImport: the file, as given
    QString name;    // ProfileImport: the new entry's name; empty: after the file
    int stage = 0;   // DpiStage: 1 ... 8
    bool json = false;
};

struct Outcome {
    Action action = Action::Run;
    commandtexts::Message error; // with Action::Error: what was wrong, for the user
    Command command; // with Action::Command
};

// The longest profile name, as the profile page's renaming takes it.
constexpr int maxNameLength = 32;

// Exit statuses of a sub-command.
constexpr int exitDone = 0;
constexpr int exitNotThere = 1; // no mouse, no such profile, the mouse did not take it
constexpr int exitUsage = 2;

// Decides what a start with these arguments (without the program name) does.
// Beyond the sub-commands the program takes only --help and --version; the
// toolkit's own options (-platform xcb, -style …) pass through to the GUI.
Outcome parse(const QStringList &arguments);

// The arguments with a command's file made absolute against `currentDir`:
// the command may be done by the running window, whose current directory is
// its own. Other arguments stay as they are.
QStringList withAbsoluteFiles(const QStringList &arguments, const QString &currentDir);

QString helpText(const QString &programName);
QString versionText();

}
