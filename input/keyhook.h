#pragma once

#include <QtGlobal>

#include <array>
#include <functional>

// What a system-wide input source reports of one key transition: the PC scan
// code with its extended flag, whether Alt was held, and down or up.
struct KeyTransition
{
    quint32 scanCode = 0;
    bool extended = false;
    bool altHeld = false;
    bool down = false;
};

enum class PointerButton { Left, Right, Middle };

// The capture's rules between a source and its listener: scan codes become
// USB usages through the key tables, and only changes of a key's state are
// reported (no auto-repeat, no release of a key never seen pressed). Mouse
// buttons become the button codes 0xF0 left, 0xF1 right, 0xF2 middle; every
// button transition is reported.
class KeyHook
{
public:
    using KeyCallback = std::function<void(uchar usage, bool pressed)>;
    using ButtonCallback = std::function<void(uchar buttonCode, bool pressed, int x, int y)>;

    void setKeyCallback(KeyCallback callback) { m_keyCallback = std::move(callback); }
    void setButtonCallback(ButtonCallback callback) { m_buttonCallback = std::move(callback); }

    void key(const KeyTransition &transition);
    void button(PointerButton which, bool pressed, int x, int y);

    // Forgets which keys are down: a listener that starts later must not miss
    // the press of a key whose release it never saw.
    void resetPressed() { m_pressed.fill(0); }

    // The usage a transition stands for, before the state check; 0 for none.
    static uchar usageOf(const KeyTransition &transition);
    static uchar buttonCode(PointerButton which);

private:
    std::array<uchar, 256> m_pressed{};
    KeyCallback m_keyCallback;
    ButtonCallback m_buttonCallback;
};
