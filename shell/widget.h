#pragma once

#include "device/hid_thread.h"

#include <QQueue>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

class QAction;
class Ui_Controler;
class UdevMonitor;
class MessageBoxChannel;

// The one top-level window: frameless and transparent, the scene paints all
// of it. Owns the device link, the device check timer and the tray icon.
class Widget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int deviceCheckDelayMs = 2048;
    static constexpr int trayNoticeMs = 10000;

    explicit Widget(QWidget *parent = nullptr);
    ~Widget() override;

    Ui_Controler *controller() const { return m_controller; }
    Hid_Thread &deviceLink() { return m_hid; }
    QSystemTrayIcon *trayIcon() const { return m_trayIcon; }
    QTimer &deviceCheckTimer() { return m_deviceCheckTimer; }

    // Runs the scene: its initUI now (queued), its run once that has had its turn.
    void startScene();

    // Listens for warning-box requests from other processes of this user.
    void listenForMessageBoxes(const QString &socketPath);
    // Shows a warning box titled with the window title; one at a time, later
    // requests wait (up to maxPendingMessageBoxes, the rest are dropped).
    void showMessageBox(const QString &text);
    static constexpr int maxPendingMessageBoxes = 8;

    // The mouse switched DPI stage: mark it in the scene, tell the user.
    void showDpiNotice(int stage, const QString &leadIn);
    // The DPI of a stage (from 1) in the current profile; 0 when not known.
    int stageDpi(int stage);

public slots:
    void trayIconActivated(QSystemTrayIcon::ActivationReason reason);
    void checkDevice();
    void exitSYS();
    void receiveMessage(const QString &message);

    // Each device-change message (re)starts the check timer, unless a listener
    // task runs: that notices removal by itself.
    void deviceChanged();

protected:
    void closeEvent(QCloseEvent *event) override;
    void customEvent(QEvent *event) override;

private:
    Q_INVOKABLE void restoreWindow();
    // A tray balloon titled "Info" (in the scene's language), shown for trayNoticeMs.
    void showTrayNotice(const QString &text);
    void postRestore();
    void createTrayIcon();
    // The tray's menu and notices in `language`, at start and when the user picks another.
    void loadTrayTexts(const QString &language);
    // A node of the mouse could not be opened for lack of permission.
    void showAccessDenied();

    // The tray's texts in the scene's language (store/translations.h, trayGroup).
    enum TrayText { TrayShow, TrayQuit, TrayInfo, TrayDeviceFound, TrayAccessDenied };
    QStringList m_trayTexts{QStringLiteral("Show (&S)"), QStringLiteral("Quit (&Q)"), QStringLiteral("Info"),
                            QStringLiteral("Detect Device"),
                            QStringLiteral("No permission to open the mouse: install the device-access rule "
                                           "(see \"Device access\" in the README), then plug the mouse in again.")};

    QTimer m_deviceCheckTimer;
    Ui_Controler *m_controller = nullptr;
    Hid_Thread m_hid;
    QSystemTrayIcon *m_trayIcon = nullptr;
    QAction *m_showAction = nullptr;
    QAction *m_quitAction = nullptr;
    UdevMonitor *m_udev = nullptr;
    MessageBoxChannel *m_messageBoxes = nullptr;
    bool m_showingMessageBox = false;
    bool m_droppingMessageBoxes = false;
    QQueue<QString> m_pendingMessageBoxes;
    // A device whose handshake failed is checked again a few times before the
    // program waits for the next device change.
    static constexpr int handshakeRechecks = 3;
    int m_rechecksLeft = handshakeRechecks;
    // A device change came while the listener ran; acted on if it reports removal.
    bool m_changeWhileListening = false;
    bool m_accessNoticeShown = false;
};
