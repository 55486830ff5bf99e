#pragma once

#include "childprocess.h"
#include "programcopy.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

// Whether some client owns the selection on the display of $DISPLAY
// (support/xselection.cpp, kept apart so Xlib's macros stay out of Qt code).
bool xSelectionOwned(const char *selection);

// The parts of a desktop the shell depends on, started for one test on the
// test display: a window manager (openbox: its Alt+F4 closes the active
// window, minimised windows become iconic) and an XEmbed system tray
// (trayer). Each is stopped when the object goes.
class Desktop
{
public:
    ~Desktop()
    {
        stop(m_tray);
        stop(m_windowManager);
    }

    static const char *unavailable()
    {
        for (const char *tool : {"openbox", "trayer", "xprop"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                return "needs openbox, trayer and xprop (tools/deps.txt)";
        }
        return nullptr;
    }

    bool startWindowManager()
    {
        childprocess::endWithTest(m_windowManager);
        m_windowManager.start("openbox", {"--sm-disable"});
        if (!m_windowManager.waitForStarted())
            return false;
        // Openbox owns the WM_S0 selection once it manages the screen.
        return waitFor([] { return selectionOwned("WM_S0"); });
    }

    bool startTray()
    {
        childprocess::endWithTest(m_tray);
        m_tray.start("trayer", {"--edge", "top", "--align", "left", "--widthtype", "pixel", "--width", "120",
                                "--heighttype", "pixel", "--height", "32", "--SetDockType", "true"});
        if (!m_tray.waitForStarted())
            return false;
        return waitFor([] { return selectionOwned("_NET_SYSTEM_TRAY_S0"); });
    }

    void stopTray() { stop(m_tray); }

    // The tray host's window, where the icons sit.
    static QString trayWindow() { return ProgramCopy::xdotool({"search", "--classname", "trayer"}).section('\n', 0, 0); }

    // "Normal", "Iconic" or "Withdrawn" as the window manager keeps it; empty
    // when the window has no state (never shown, or unmanaged).
    static QString windowState(const QString &window)
    {
        QProcess xprop;
        xprop.start("xprop", {"-id", window, "WM_STATE"});
        xprop.waitForFinished(5000);
        const QString out = QString::fromUtf8(xprop.readAllStandardOutput());
        const int at = out.indexOf("window state:");
        return at < 0 ? QString() : out.mid(at + 13).section('\n', 0, 0).trimmed();
    }

    // Whether some client owns the selection on the test display: WM_S0 for
    // a window manager, _NET_SYSTEM_TRAY_S0 for an XEmbed tray.
    static bool selectionOwned(const char *selection) { return xSelectionOwned(selection); }

private:
    template <typename Check>
    static bool waitFor(Check check, int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            if (check())
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    static void stop(QProcess &process) { childprocess::stop(process, 3000); }

    QProcess m_windowManager;
    QProcess m_tray;
};
