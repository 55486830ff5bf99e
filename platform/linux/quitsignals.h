#pragma once

#include <QObject>

class QSocketNotifier;

// Brings SIGTERM and SIGINT (a session ending, `kill`, Ctrl+C in a terminal)
// into the event loop as quitRequested, so the program ends the way its own
// Quit ends it and writes what its stores still hold. The handler only writes
// the signal's number into a pipe; everything else runs in the event loop.
// A second signal of the same kind ends the program at once, as it would
// without this, in case the way out hangs.
class QuitSignals : public QObject
{
    Q_OBJECT
public:
    explicit QuitSignals(QObject *parent = nullptr);
    // Puts back the default action of both signals.
    ~QuitSignals() override;

    // One instance per process. False, with a diagnostic line, when the
    // signals cannot be caught; they then end the program as before.
    bool install();

signals:
    void quitRequested(int signalNumber);

private:
    void drain();

    QSocketNotifier *m_notifier = nullptr;
};
