#include "platform/linux/xpointermouse.h"

#include <X11/Xlib.h>

#include <algorithm>

XPointerMouse::XPointerMouse(QByteArray display)
    : m_display(std::move(display))
{
}

bool XPointerMouse::setPointerSpeed(int speed)
{
    // A connection of its own for each change: changes are rare, and the
    // program may run without an X display (Wayland without XWayland).
    Display *dpy = XOpenDisplay(m_display.isEmpty() ? nullptr : m_display.constData());
    if (!dpy)
        return false;
    XChangePointerControl(dpy, True, False, std::max(1, speed), kAccelDenominator, -1);
    // A round trip: the change has reached the server when this returns.
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return true;
}
