#include "shell/commandline.h"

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

}

Outcome parse(const QStringList &arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return {Action::Help, {}};
        if (argument == QLatin1String("--version"))
            return {Action::Version, {}};
    }
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (!argument.startsWith(QLatin1Char('-')) || argument.size() < 2)
            return {Action::Error, QStringLiteral("unexpected argument '%1'").arg(argument)};
        const QString name = optionName(argument);
        if (toolkitFlags().contains(name))
            continue;
        if (toolkitOptionsWithValue().contains(name)) {
            if (argument.contains(QLatin1Char('=')))
                continue;
            if (i + 1 >= arguments.size())
                return {Action::Error, QStringLiteral("option '%1' needs a value").arg(argument)};
            ++i;
            continue;
        }
        return {Action::Error, QStringLiteral("unknown option '%1'").arg(argument)};
    }
    return {Action::Run, {}};
}

QString helpText(const QString &programName)
{
    return QStringLiteral(
               "Usage: %1 [--help] [--version]\n"
               "Configures the buttons, macros, DPI stages, report rate, lighting and\n"
               "recoil data of the supported USB gaming mice, and keeps ten profiles.\n"
               "\n"
               "  -h, --help     print this help and exit\n"
               "      --version  print the version and exit\n"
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
