/*
 * Ties a KeyHook to a system-wide XInputSource, or to the window's own key events when no such
 * source opens. The hook's callbacks are re-emitted as signals. Listener names act as leases: the
 * source streams only while the set is non-empty and the capture is not suspended. Each change of
 * lease or suspension resets the hook's pressed-key state.
 */
#include "input/inputcapture.h"

#include "platform/linux/evdevscancodes.h"
#include "platform/linux/xinputsource.h"

#include <QDebug>

InputCapture::InputCapture(QObject *parent)
    : QObject(parent)
{
    m_hook.setKeyCallback([this](uchar usage, bool pressed) { emit keyReported(usage, pressed); });
    m_hook.setButtonCallback([this](uchar code, bool pressed, int x, int y) {
        emit buttonReported(code, pressed, x, y);
    });
}

InputCapture::~InputCapture()
{
    remove();
}

bool InputCapture::install()
{
    // Drops any earlier source first, so calling install twice never leaves two sources connected.
    remove();
    auto *source = new XInputSource(this);
    if (!source->open()) {
        qInfo().noquote() << "Key capture limited to this window:" << source->problem();
        delete source;
        return false;
    }
    m_source = source;
    connect(m_source, &XInputSource::keyTransition, this, &InputCapture::deliverScanCode);
    connect(m_source, &XInputSource::buttonTransition, this, [this](int xButton, bool down, int x, int y) {
        // X button 1 is left and 3 is right. Every other number, including 2, is reported as
        // middle.
        const PointerButton which = xButton == 1 ? PointerButton::Left
                                  : xButton == 3 ? PointerButton::Right : PointerButton::Middle;
        m_hook.button(which, down, x, y);
    });
    // If install comes after a listener already started, the stream is switched on at once.
    if (isListening() && !m_suspended)
        m_source->setListening(true);
    return true;
}

void InputCapture::remove()
{
    delete m_source;
    m_source = nullptr;
}

bool InputCapture::isSystemWide() const
{
    return m_source != nullptr;
}

bool InputCapture::startListening(const QString &listener)
{
    if (!isListening()) {
        // Keys released while nobody listened were never seen going up.
        m_hook.resetPressed();
        if (m_source && !m_suspended)
            m_source->setListening(true);
    }
    // The set holds each name once, so one stopListening ends a lease however often it was
    // started.
    m_listeners.insert(listener);
    return isSystemWide();
}

void InputCapture::stopListening(const QString &listener)
{
    m_listeners.remove(listener);
    // Only the last lease to end stops the stream.
    if (!isListening() && m_source)
        m_source->setListening(false);
}

void InputCapture::setSuspended(bool suspended)
{
    if (suspended == m_suspended)
        return;
    m_suspended = suspended;
    if (!isListening())
        return;
    // Keys released meanwhile were never seen going up.
    m_hook.resetPressed();
    if (m_source)
        m_source->setListening(!suspended);
}

void InputCapture::windowKey(quint32 nativeScanCode, bool down, bool autoRepeat, bool altHeld, bool ctrlHeld)
{
    // With a system-wide source the window's events are ignored, so keys are not reported twice. X
    // key codes below 8 have no evdev code.
    if (!isListening() || m_suspended || isSystemWide() || autoRepeat || nativeScanCode < 8)
        return;
    const auto scan = evdevscancodes::scanCodeOf(int(nativeScanCode) - 8, altHeld, ctrlHeld);
    if (scan)
        deliverScanCode(scan->scan, scan->extended, altHeld, down);
}

void InputCapture::deliverScanCode(quint16 scanCode, bool extended, bool altHeld, bool down)
{
    m_hook.key({scanCode, extended, altHeld, down});
}
