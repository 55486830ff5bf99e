#pragma once

#include "programcopy.h"

#include <QProcess>
#include <QtTest>

// Another X client beside the program's window (xmessage), to take the
// keyboard focus while keys are typed outside the program. Sets `window` to
// its window id; a failed step fails the test.
inline void startOtherClient(QProcess &other, QString &window)
{
    other.start("xmessage", {"-geometry", "200x60+1060+700", "-title", "other-client", "other client"});
    QVERIFY(other.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(
        !(window = ProgramCopy::xdotool({"search", "--name", "^other-client$"}).split('\n').first()).isEmpty(), 5000);
}
