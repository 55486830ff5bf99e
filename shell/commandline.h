#pragma once

#include <QString>
#include <QStringList>

namespace commandline {

enum class Action { Run, Help, Version, Error };

struct Outcome {
    Action action = Action::Run;
    QString error; // with Action::Error: what was wrong, for the user
};

// Decides what a start with these arguments (without the program name) does.
// The program takes no options of its own beyond --help and --version; the
// toolkit's own options (-platform xcb, -style …) pass through to it.
Outcome parse(const QStringList &arguments);

QString helpText(const QString &programName);
QString versionText();

}
