#pragma once

#include "platform/linux/systemmouse.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// What decides where the system mouse settings go: the desktop that is
// running (not which settings schemas happen to be installed), whether its
// session bus answers, and which tools exist.
struct DesktopFacts
{
    QStringList desktops;  // XDG_CURRENT_DESKTOP's names, upper case
    bool waylandSession = false;
    bool xDisplay = false; // an X display of the session's own (not XWayland)
    bool sessionBus = false;
    int kdeVersion = 0;    // KDE_SESSION_VERSION; 0 when unset
    // The full path of a tool, empty when it is not installed.
    std::function<QString(const QString &)> findTool;

    static DesktopFacts fromEnvironment();
    bool runs(const QString &desktop) const { return desktops.contains(desktop); }
};

namespace systemmouse {
// The backends for that desktop, best first: its own store (KDE Plasma,
// the GNOME family, Xfce), then the X server's pointer control on X.
std::vector<std::unique_ptr<SystemMouseBackend>> backendsFor(const DesktopFacts &facts, ToolRunner &tools);
std::unique_ptr<SystemMouse> forThisDesktop();
// Whether the session bus named in the environment accepts a connection.
bool sessionBusAnswers();
} // namespace systemmouse
