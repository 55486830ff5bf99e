#pragma once

#include <QObject>

#include <functional>

class QWidget;
class myQQuickView;
class Hid_Thread;

// Lets the scene move, minimise and hide the frameless host window, and lets
// native code raise the scene's busy guard. Published as "ui_Ctl".
class Ui_Controler : public QObject
{
    Q_OBJECT
public:
    explicit Ui_Controler(QObject *parent = nullptr);

    // Builds the host window: flags, view, scene, context properties, size, title.
    void setupWindow(QWidget *window, Hid_Thread *hid);

    QWidget *window() const { return m_window; }
    myQQuickView *view() const { return m_view; }

    // Whether a system tray is there to bring a hidden window back; by
    // default the toolkit's answer at the moment of closing.
    void setTrayProbe(std::function<bool()> probe) { m_trayAvailable = std::move(probe); }

public slots:
    void onMinimize();
    // Hides the window; without a system tray there would be no way back,
    // so it minimises it instead.
    void onClose();
    // Relative moves: the scene sends the pointer's offset from where the
    // button went down, x first, then y.
    void onXChanged(int x);
    void onYChanged(int y);
    void setBusy(int busyTime);
    void setBusy();

private:
    // On Wayland hands the drag to the compositor and answers true.
    bool compositorMoves();

    QWidget *m_window = nullptr;
    myQQuickView *m_view = nullptr;
    std::function<bool()> m_trayAvailable;
    // The reason for minimising is logged once per spell without a tray.
    bool m_toldNoTray = false;
};
