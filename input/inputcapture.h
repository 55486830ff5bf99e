#pragma once

#include "input/keyhook.h"

#include <QObject>
#include <QSet>
#include <QString>

class XInputSource;

// The program's key and button capture: the system-wide source of the
// platform, the key tables and transition rules, and the listeners. The raw
// stream runs only while at least one listener holds a lease; without a
// system-wide source, the program's own window hands in its key events.
class InputCapture : public QObject
{
    Q_OBJECT
public:
    explicit InputCapture(QObject *parent = nullptr);
    ~InputCapture() override;

    // Opens the system-wide source; false (and one log line) when there is
    // none, and the capture then works from the window's own keys.
    bool install();
    // Stops listening and closes the source.
    void remove();
    bool isSystemWide() const;

    // Adds or ends the lease of a listener ("keyAssignment", "macroRecord", ...).
    // Returns whether keys come from the whole system (else the window's own).
    bool startListening(const QString &listener);
    void stopListening(const QString &listener);
    bool isListening() const { return !m_listeners.isEmpty(); }

    // While the program's window is minimised or hidden nothing is taken,
    // whoever listens: keys typed then belong to other programs.
    void setSuspended(bool suspended);
    bool isSuspended() const { return m_suspended; }

    // A key event of the program's own window (evdev code = X/xkb key code
    // minus 8); taken only while listening without a system-wide source.
    void windowKey(quint32 nativeScanCode, bool down, bool autoRepeat, bool altHeld, bool ctrlHeld);

signals:
    void keyReported(int usage, bool down);
    void buttonReported(int buttonCode, bool down, int x, int y);

private:
    void deliverScanCode(quint16 scanCode, bool extended, bool altHeld, bool down);

    XInputSource *m_source = nullptr;
    KeyHook m_hook;
    QSet<QString> m_listeners;
    bool m_suspended = false;
};
