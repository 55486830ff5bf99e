#include "shell/commandline.h"

#include <QDir>
#include <QSet>

namespace commandline {

namespace {

// Options the toolkit's application object takes and removes itself; each
// may be written with one or two dashes.
const QSet<QString> &toolkitOptionsWithValue()
{
    static const QSet<QString> options{
        QStringLiteral("platform"), QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"), QStringLiteral("plugin"),
        QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"), QStringLiteral("display"), QStringLiteral("name"),
        QStringLiteral("title"), QStringLiteral("geometry"), QStringLiteral("style"),
        QStringLiteral("stylesheet"), QStringLiteral("session"),
    };
    return options;
}

const QSet<QString> &toolkitFlags()
{
    static const QSet<QString> flags{
        QStringLiteral("reverse"), QStringLiteral("nograb"), QStringLiteral("dograb"),
        QStringLiteral("sync"), QStringLiteral("widgetcount"),
    };
    return flags;
}

QString optionName(const QString &argument)
{
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    return name.left(name.indexOf(QLatin1Char('=')) < 0 ? name.size()
                                                        : name.indexOf(QLatin1Char('=')));
}

using commandtexts::Text;

Outcome refused(Text text, const QString &arg = QString())
{
    return {Action::Error, {text, arg.isNull() ? QStringList() : QStringList{arg}}, {}};
}

const QString jsonOption = QStringLiteral("--json");

// A name the profile list can show and the page could have given.
bool isAcceptableName(const QString &name)
{
    if (name.trimmed().isEmpty() || name.size() > maxNameLength)
        return false;
    return std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.isPrint(); });
}

// A sub-command and its operands; arguments start with the sub-command's word.
Outcome parseCommand(QStringList arguments)
{
    Command command;
    command.json = arguments.removeAll(jsonOption) > 0;
    for (const QString &argument : arguments) {
        if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1)
            return refused(Text::UnknownOption, argument);
    }
    const QString word = arguments.value(0);
    const QString what = arguments.value(1);
    int operands = 1;
    if (word == QLatin1String("status")) {
        command.verb = Verb::Status;
    } else if (word == QLatin1String("profile") && what == QLatin1String("list")) {
        command.verb = Verb::ProfileList;
        operands = 2;
    } else if (word == QLatin1String("profile") && what == QLatin1String("use")) {
        if (arguments.value(2).isEmpty())
            return refused(Text::UseNeedsProfile);
        command.verb = Verb::ProfileUse;
        command.profile = arguments.at(2);
        operands = 3;
    } else if (word == QLatin1String("profile") && what == QLatin1String("export")) {
        if (arguments.value(2).isEmpty() || arguments.value(3).isEmpty())
            return refused(Text::ExportNeedsOperands);
        command.verb = Verb::ProfileExport;
        command.profile = arguments.at(2);
        command.file = arguments.at(3);
        operands = 4;
    } else if (word == QLatin1String("profile") && what == QLatin1String("import")) {
        if (arguments.value(2).isEmpty())
            return refused(Text::ImportNeedsFile);
        command.verb = Verb::ProfileImport;
        command.file = arguments.at(2);
        operands = 3;
        if (arguments.size() > 3) {
            command.name = arguments.at(3);
            if (!isAcceptableName(command.name))
                return refused(Text::BadProfileName);
            operands = 4;
        }
    } else if (word == QLatin1String("profile")) {
        return what.isEmpty() ? refused(Text::ProfileNeedsWord) : refused(Text::UnknownProfileCommand, what);
    } else if (word == QLatin1String("dpi") && what == QLatin1String("stage")) {
        bool ok = false;
        command.stage = arguments.value(2).toInt(&ok);
        if (!ok || command.stage < 1 || command.stage > 8)
            return refused(Text::StageNeedsNumber);
        command.verb = Verb::DpiStage;
        operands = 3;
    } else if (word == QLatin1String("dpi")) {
        return refused(Text::DpiNeedsStage);
    } else {
        return refused(Text::UnexpectedArgument, word);
    }
    if (arguments.size() > operands)
        return refused(Text::UnexpectedArgument, arguments.at(operands));
    return {Action::Command, {}, command};
}

}

Outcome parse(const QStringList &arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return {Action::Help, {}, {}};
        if (argument == QLatin1String("--version"))
            return {Action::Version, {}, {}};
    }
    if (!arguments.isEmpty() && !arguments.first().startsWith(QLatin1Char('-')))
        return parseCommand(arguments);
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (!argument.startsWith(QLatin1Char('-')) || argument.size() < 2)
            return refused(Text::UnexpectedArgument, argument);
        const QString name = optionName(argument);
        if (toolkitFlags().contains(name))
            continue;
        if (toolkitOptionsWithValue().contains(name)) {
            if (argument.contains(QLatin1Char('=')))
                continue;
            if (i + 1 >= arguments.size())
                return refused(Text::OptionNeedsValue, argument);
            ++i;
            continue;
        }
        return refused(Text::UnknownOption, argument);
    }
    return {Action::Run, {}, {}};
}

QStringList withAbsoluteFiles(const QStringList &arguments, const QString &currentDir)
{
    const Outcome outcome = parse(arguments);
    int fileOperand = -1;
    if (outcome.action == Action::Command && outcome.command.verb == Verb::ProfileExport)
        fileOperand = 3;
    else if (outcome.action == Action::Command && outcome.command.verb == Verb::ProfileImport)
        fileOperand = 2;
    QStringList result = arguments;
    int operand = 0;
    for (int i = 0; i < result.size() && fileOperand >= 0; ++i) {
        if (result.at(i) == jsonOption)
            continue;
        if (operand++ == fileOperand)
            // Not cleaned: ".." after a symbolic link means what the system makes of it.
            result[i] = QDir(currentDir).absoluteFilePath(result.at(i));
    }
    return result;
}

QString helpText(const QString &programName)
{
    return QStringLiteral(
               "Usage: %1 [--help] [--version]\n"
               "       %1 COMMAND [--json]\n"
               "Configures the buttons, macros, DPI stages, report rate, lighting and\n"
               "recoil data of the supported USB gaming mice, and keeps ten profiles.\n"
               "\n"
               "  -h, --help     print this help and exit\n"
               "      --version  print the version and exit\n"
               "\n"
               "Commands (for scripts; without one the window opens):\n"
               "  status                  the mouse, the profile in use, DPI stage, report rate\n"
               "  profile list            the profiles, with their numbers\n"
               "  profile use NAME|NUMBER switch profile as the profile list does\n"
               "  profile export NAME|NUMBER FILE\n"
               "                          write the profile to FILE (.pf), as the profile\n"
               "                          page's Export does\n"
               "  profile import FILE [NAME]\n"
               "                          add the profile in FILE as a new profile, named\n"
               "                          NAME or after the file, as the page's Import does\n"
               "  dpi stage N             make DPI stage N (1-8) current\n"
               "  --json                  answer as one line of JSON\n"
               "A command goes to the running window when there is one; otherwise it\n"
               "is done without opening a window. Exit status: 0 done, 1 no mouse, no\n"
               "such profile, not a profile file, six profiles already or a file not\n"
               "written, 2 usage error.\n"
               "\n"
               "The program runs once per user: a second start brings the running\n"
               "window to the front and exits with status 1. The toolkit's own\n"
               "options (for example -platform xcb) are accepted.\n")
        .arg(programName);
}

QString versionText()
{
    return QStringLiteral("marlo " MARLO_VERSION "\n");
}

}
