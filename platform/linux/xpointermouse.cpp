#include "platform/linux/xpointermouse.h"

#include <X11/Xlib.h>

#include <algorithm>

XPointerMouse::XPointerMouse(QByteArray display)
    : m_display(std::move(display))
{
}

QString XPointerMouse::name() const
{
    return QStringLiteral("X pointer control");
}

bool XPointerMouse::offers(MouseSetting setting) const
{
    return setting == MouseSetting::PointerSpeed;
}

void XPointerMouse::apply(MouseSetting setting, int value, Done done)
{
    if (!offers(setting)) {
        done(QStringLiteral("no such setting"));
        return;
    }
    // A connection of its own for each change: changes are rare, and the
    // program may run without an X display (Wayland without XWayland).
    Display *dpy = XOpenDisplay(m_display.isEmpty() ? nullptr : m_display.constData());
    if (!dpy) {
        done(QStringLiteral("no X display answers"));
        return;
    }
    XChangePointerControl(dpy, True, False, std::max(1, value), kAccelDenominator, -1);
    // A round trip: the change has reached the server when this returns.
    XSync(dpy, False);
    XCloseDisplay(dpy);
    done(QString());
}
