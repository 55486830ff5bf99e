#pragma once

#include <QProcess>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

// Processes a test starts: none of them outlives it.
namespace childprocess {

// The process ends with the test, also when the test is aborted (a watchdog,
// a crash, ctest's timeout) before any destructor can stop it. Call before
// start().
inline void endWithTest(QProcess &process)
{
    const pid_t test = ::getpid();
    process.setChildProcessModifier([test] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The test was gone before the line above took effect.
        if (::getppid() != test)
            ::_exit(1);
    });
}

// Asks the process to end; kills it when it has not ended within timeoutMs.
inline void stop(QProcess &process, int timeoutMs = 5000)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
}

}
