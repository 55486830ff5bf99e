#include "shell/commandline.h"
#include "shell/commandtexts.h"
#include "shell/instancechannel.h"

#include "platform/linux/runtimepaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <dlfcn.h>

// The process entry. The window, the scene and the device link live in a
// module of their own (marlo-window.so): loading the GUI toolkit's libraries
// takes longer than a command's whole exchange with a running window. So a
// command first asks the running window over the single-instance channel,
// with nothing but QtCore and QtNetwork loaded, and the module is loaded
// only for the window itself or a command that has no window to ask.

namespace {

// A command's answer from the running window; -1 when no window listens.
int askRunningWindow(int argc, char *argv[], const QStringList &arguments)
{
    QCoreApplication app(argc, argv);
    const QString folder = runtimepaths::privateRuntimeDir();
    if (folder.isEmpty())
        return -1; // the module tells why nothing can run
    // The window does it in a current directory of its own.
    const QStringList absolute = commandline::withAbsoluteFiles(arguments, QDir::currentPath());
    // Transfers of a whole profile take a few seconds.
    constexpr int answerTimeoutMs = 60000;
    instancechannel::Answer answer;
    bool reached = false;
    if (instancechannel::sendCommand(instancechannel::socketPath(folder, QCoreApplication::applicationFilePath()),
                                     absolute, answerTimeoutMs, false, &answer, &reached))
        return instancechannel::relay(answer);
    if (!reached)
        return -1;
    commandtexts::tell({commandtexts::NoAnswer, {}});
    return commandline::exitNotThere;
}

// Beside the program (a build or a portable copy), or where the package
// puts it relative to the program.
QString windowModule()
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString folder = QFileInfo(program).absolutePath();
    const QString beside = folder + QStringLiteral("/marlo-window.so");
    if (QFileInfo::exists(beside))
        return beside;
    return QDir::cleanPath(folder + QStringLiteral("/" MARLO_WINDOW_MODULE));
}

int runWindow(int argc, char *argv[])
{
    const QByteArray module = QFile::encodeName(windowModule());
    // Global, as the program's own symbols were when it was one file.
    void *handle = ::dlopen(module.constData(), RTLD_NOW | RTLD_GLOBAL);
    using Entry = int (*)(int, char **);
    auto entry = handle ? reinterpret_cast<Entry>(::dlsym(handle, "marlo_window_main")) : nullptr;
    if (!entry) {
        std::fprintf(stderr, "marlo: cannot load the window: %s\n", ::dlerror());
        return 3;
    }
    return entry(argc, argv);
}

}

int main(int argc, char *argv[])
{
    // Decided before the application object exists: --help and --version
    // touch neither the single-instance channel nor the settings.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const commandline::Outcome outcome = commandline::parse(arguments);
    switch (outcome.action) {
    case commandline::Action::Help:
        std::fputs(qPrintable(commandline::helpText(QStringLiteral("marlo"))), stdout);
        return 0;
    case commandline::Action::Version:
        std::fputs(qPrintable(commandline::versionText()), stdout);
        return 0;
    case commandline::Action::Error: {
        QCoreApplication app(argc, argv);
        commandtexts::tell(outcome.error, true);
        return commandline::exitUsage;
    }
    case commandline::Action::Command:
        if (const int status = askRunningWindow(argc, argv, arguments); status >= 0)
            return status;
        break;
    case commandline::Action::Run:
        break;
    }
    return runWindow(argc, argv);
}
