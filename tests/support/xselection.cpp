/*
 * Reports whether any X client owns the named selection, through a display connection opened and
 * closed per call.
 */
#include <X11/Xlib.h>

bool xSelectionOwned(const char *selection)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Window owner = XGetSelectionOwner(display, XInternAtom(display, selection, False));
    XCloseDisplay(display);
    return owner != None;
}
