/*
 * Turns key transitions into USB usages through the key tables. It drops any transition that does
 * not change the state kept for that usage in a 256-entry array, so a repeated press or an unseen
 * release is not reported. Pointer buttons map to fixed codes and pass straight to the callback.
 */
#include "input/keyhook.h"

#include "input/keytables.h"

uchar KeyHook::usageOf(const KeyTransition &t)
{
    quint32 scan = t.scanCode;
    quint16 key = 0;
    // Scan codes above 255 cannot form a table key, so they are looked up as key 0.
    if (scan > 255)
        scan = 0;
    else
        key = keytables::scanKey(quint16(scan), t.extended);
    uchar intermediate = keytables::intermediateOf(key);
    // Ctrl+Break arrives as an extended scan 46, Alt+Print Screen as scan 54.
    if (scan == 0x46 && t.extended)
        intermediate = 0x13;
    else if (scan == 0x54 && t.altHeld)
        intermediate = 0x2C;
    return intermediate == 0 ? 0 : keytables::usageOf(intermediate);
}

void KeyHook::key(const KeyTransition &t)
{
    const uchar usage = usageOf(t);
    const uchar pressed = t.down ? 1 : 0;
    // Usage 0 is dropped. A second down for a usage already down, as with auto-repeat, is dropped
    // too.
    if (usage == 0 || m_pressed[usage] == pressed)
        return;
    m_pressed[usage] = pressed;
    if (m_keyCallback)
        m_keyCallback(usage, t.down);
}

uchar KeyHook::buttonCode(PointerButton which)
{
    switch (which) {
    case PointerButton::Left: return 0xF0;
    case PointerButton::Right: return 0xF1;
    case PointerButton::Middle: return 0xF2;
    }
    return 0;
}

void KeyHook::button(PointerButton which, bool pressed, int x, int y)
{
    if (m_buttonCallback)
        m_buttonCallback(buttonCode(which), pressed, x, y);
}
