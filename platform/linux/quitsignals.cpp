/*
 * Routes SIGTERM and SIGINT through a non-blocking pipe. install creates the pipe and points both
 * signals at onSignal, which writes the signal number as one byte. A notifier on the read end runs
 * drain in the event loop, which empties the pipe and emits quitRequested for the last signal
 * read. The pipe ends live in file-scope variables, so only one instance can hold them.
 */
#include "platform/linux/quitsignals.h"

#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int caughtSignals[] = {SIGTERM, SIGINT};

// The pipe's write end, for the handler; -1 while no instance is installed.
int writeEnd = -1;
int readEnd = -1;

void onSignal(int signalNumber)
{
    // write may change errno, and the interrupted code must find it unchanged.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a request to quit: nothing is lost.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

const char *signalName(int signalNumber)
{
    return signalNumber == SIGTERM ? "SIGTERM" : signalNumber == SIGINT ? "SIGINT" : "a signal";
}

}

QuitSignals::QuitSignals(QObject *parent)
    : QObject(parent)
{
}

QuitSignals::~QuitSignals()
{
    if (!m_notifier)
        return;
    for (int signalNumber : caughtSignals)
        std::signal(signalNumber, SIG_DFL);
    ::close(writeEnd);
    ::close(readEnd);
    writeEnd = readEnd = -1;
}

bool QuitSignals::install()
{
    if (writeEnd >= 0) {
        qWarning("Quit signals are caught by another instance already");
        return false;
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("Cannot catch SIGTERM and SIGINT (no pipe: %s); they end the program without saving",
                 std::strerror(errno));
        return false;
    }
    readEnd = ends[0];
    writeEnd = ends[1];
    m_notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::drain);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the next signal of the kind takes its default action.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signalNumber : caughtSignals)
        ::sigaction(signalNumber, &action, nullptr);
    return true;
}

void QuitSignals::drain()
{
    unsigned char byte = 0;
    int last = 0;
    while (::read(readEnd, &byte, 1) == 1)
        last = byte;
    // last stays 0 when nothing was read, and no signal number is 0.
    if (last == 0)
        return;
    qInfo("Quitting on %s", signalName(last));
    emit quitRequested(last);
}
