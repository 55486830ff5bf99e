#include "shell/commandline.h"
#include "shell/datalocation.h"
#include "shell/instancechannel.h"
#include "shell/qtsinglecoreapplication.h"
#include "shell/scriptcommands.h"
#include "shell/ui_controler.h"
#include "shell/widget.h"

#include "input/inputcapture.h"
#include "platform/linux/hugepageheap.h"
#include "platform/linux/quitsignals.h"
#include "view/myqquickview.h"

#include <QDir>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QTimer>
#include <QWindow>
#include <QSGRendererInterface>

#include <cstdio>
#include <vector>

namespace {

// The device check holds the thread through the handshake's settle delays:
// the window reaches the screen first, so the user sees the program start.
void showBeforeDeviceCheck(QWidget &window)
{
    constexpr int longestWaitMs = 250;
    QElapsedTimer waited;
    waited.start();
    // Waits for events rather than sleeping between looks: the main screen
    // is being built meanwhile, a slice whenever the loop is free. The timer
    // bounds each wait.
    QTimer look;
    look.start(5);
    QCoreApplication::processEvents();
    while (window.windowHandle() && !window.windowHandle()->isExposed() && waited.elapsed() < longestWaitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The scene's script runs in short bursts: building the main screen runs each
// of its hundreds of bindings and handlers a few times, then it mostly waits
// for the user. The script engine compiles a function to machine code from
// its third call on, which at start costs more than interpreting it; only
// what really runs often (a drag, a long list) is worth compiling. A value
// in the environment stays the user's choice.
void compileOnlyHotScript()
{
    constexpr char threshold[] = "QV4_JIT_CALL_THRESHOLD";
    if (!qEnvironmentVariableIsSet(threshold))
        qputenv(threshold, "1000");
}

// A sub-command: the running window does it when there is one; otherwise it
// is done here, with the window's own code on a screen nobody sees, so no
// display is needed.
// A command answers on its own lines only: the toolkit's and the scene's
// diagnostics (a window on a screen nobody sees) would bury them.
void keepCommandOutputClean(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "marlo: %s\n", qPrintable(message));
}

int runCommand(int argc, char *argv[], QStringList arguments)
{
    // The running window may do it, in a current directory of its own.
    arguments = commandline::withAbsoluteFiles(arguments, QDir::currentPath());
    qInstallMessageHandler(keepCommandOutputClean);
    // Only the toolkit reads this; the command's own arguments were checked.
    std::vector<char *> offscreenArgv{argv[0], const_cast<char *>("-platform"),
                                      const_cast<char *>("offscreen")};
    int offscreenArgc = int(offscreenArgv.size());
    offscreenArgv.push_back(nullptr);
    Q_UNUSED(argc);

    QtSingleCoreApplication app(offscreenArgc, offscreenArgv.data());
    if (app.isUnguarded()) {
        commandtexts::tell({commandtexts::NoLockFolder, {}});
        return commandline::exitNotThere;
    }
    QtSingleCoreApplication::Answer answer;
    if (app.isRunning()) {
        // Transfers of a whole profile take a few seconds.
        constexpr int answerTimeoutMs = 60000;
        if (!app.sendCommand(arguments, answerTimeoutMs, &answer)) {
            commandtexts::tell({commandtexts::NoAnswer, {}});
            return commandline::exitNotThere;
        }
        return instancechannel::relay(answer);
    }

    datalocation::enterDataFolder(QCoreApplication::applicationFilePath());
    Widget window;
    ScriptCommands commands(window);
    // Other commands that come meanwhile wait for their turn.
    app.setCommandHandler([&commands](const QStringList &args, ScriptCommands::Reply reply) {
        commands.run(args, std::move(reply));
    });
    window.showNormal();
    window.checkDevice();
    commands.run(arguments, [&answer](const QtSingleCoreApplication::Answer &result) {
        answer = result;
        QCoreApplication::exit(0);
    });
    QApplication::exec();
    window.deviceLink().stopListening();
    return instancechannel::relay(answer);
}

}

// The window and the commands done without a running window; the launcher
// (main.cpp) loads this part only for them, and has answered --help,
// --version and usage errors itself.
extern "C" Q_DECL_EXPORT int marlo_window_main(int argc, char *argv[])
{
    compileOnlyHotScript();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (commandline::parse(arguments).action == commandline::Action::Command)
        return runCommand(argc, argv, arguments);

    // Before the toolkit fills the heap: the start-up's heap on huge pages.
    constexpr std::size_t startupHeap = 32 << 20;
    hugepageheap::reserve(startupHeap);

    // The scene is flat 2D: the software renderer starts faster and smaller.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

    QtSingleCoreApplication app(argc, argv);
    if (app.isUnguarded()) {
        std::fputs("marlo: no private folder for the single-instance lock; not starting\n", stderr);
        return 3;
    }
    if (app.isRunning()) {
        app.sendMessage(QString(), 5000);
        return 1;
    }

    datalocation::enterDataFolder(QCoreApplication::applicationFilePath());

    int result = 0;
    // Outlives the window: a signal that comes while the window closes and
    // its stores are written waits in the pipe instead of ending the program.
    QuitSignals quitSignals;
    {
        Widget window;
        QObject::connect(&quitSignals, &QuitSignals::quitRequested, &window, &Widget::exitSYS);
        // The capture source is opened now; it listens only while a page asks.
        InputCapture capture;
        capture.install();
        window.controller()->view()->setInputCapture(&capture);
        QObject::connect(&app, &QtSingleCoreApplication::messageReceived, &window,
                         &Widget::receiveMessage);
        ScriptCommands commands(window);
        app.setCommandHandler([&commands](const QStringList &args, ScriptCommands::Reply reply) {
            commands.run(args, std::move(reply));
        });
        if (!app.socketPath().isEmpty())
            window.listenForMessageBoxes(app.socketPath() + QStringLiteral(".msgbox"));
        window.showNormal();
        showBeforeDeviceCheck(window);
        window.checkDevice();
        // Caught only now: before the event loop runs there is no loop for
        // the way out to end (the start processes events of its own), and
        // nothing the user changed can be waiting yet.
        quitSignals.install();
        result = QApplication::exec();
        window.controller()->view()->setInputCapture(nullptr);
        capture.remove();
    }
    return result;
}
