#include "shell/widget.h"

#include "device/dpinotice.h"
#include "platform/linux/messageboxchannel.h"
#include "platform/linux/udevmonitor.h"
#include "shell/ui_controler.h"
#include "shell/userevent.h"
#include "store/translations.h"
#include "view/myqquickview.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>

#include <utility>

// Tray notices and view state, for whoever watches the program run
// (QT_LOGGING_RULES="marlo.*.debug=true").
Q_LOGGING_CATEGORY(lcTray, "marlo.tray", QtInfoMsg)

namespace {

const char *const trayMenuStyle =
    "QMenu { border: 1px solid rgb(100, 100, 100); background: rgb(68, 69, 73); } "
    "QMenu::item { height: 22px; padding: 0px 25px 0px 20px; } "
    "QMenu::item:enabled { color: rgb(225, 225, 225); } "
    "QMenu::item:!enabled { color: rgb(155, 155, 155); } "
    "QMenu::item:enabled:selected { color: rgb(230, 230, 230); background: rgba(255, 255, 255, 40); } "
    "QMenu::separator { height: 1px; background: rgb(100, 100, 100); } "
    "QMenu::indicator { width: 13px; height: 13px; } "
    "QMenu::icon { padding-left: 2px; padding-right: 2px; } ";

const char *const trayToolTip = "QUILLON MARLO MOUSE K714";
const char *const trayIconFile = "./modules/img/logo.png";

}

Widget::Widget(QWidget *parent)
    : QWidget(parent)
{
    m_controller = new Ui_Controler;
    m_controller->setupWindow(this, &m_hid);
    // The window repaints and can be moved and minimised during a long transfer.
    m_hid.setEventsDuringPauses(true);

    m_deviceCheckTimer.setInterval(deviceCheckDelayMs);
    m_deviceCheckTimer.setSingleShot(true);
    connect(&m_deviceCheckTimer, &QTimer::timeout, this, &Widget::checkDevice);

    loadTrayTexts(m_controller->view()->uiLanguage());
    createTrayIcon();
    connect(m_controller->view(), &myQQuickView::languageChanged, this, &Widget::loadTrayTexts);

    // The listener task reports from its pool thread; its effects run here.
    connect(&m_hid, &Hid_Thread::dpiSwitched, this, &Widget::showDpiNotice, Qt::QueuedConnection);
    // A removed mouse leaves the window usable: the scene greys out what
    // needs the device and says that none is connected.
    connect(&m_hid, &Hid_Thread::deviceRemoved, this, [this] {
        m_controller->view()->setDeviceConnected(false);
        // A device change that came while the listener still ran (the pause
        // of a transfer lets it through at once) is looked at now.
        if (std::exchange(m_changeWhileListening, false)) {
            m_rechecksLeft = handshakeRechecks;
            m_deviceCheckTimer.start();
        }
    }, Qt::QueuedConnection);
    connect(&m_hid, &Hid_Thread::accessDenied, this, &Widget::showAccessDenied, Qt::QueuedConnection);

    m_udev = new UdevMonitor(this);
    connect(m_udev, &UdevMonitor::deviceChanged, this, &Widget::deviceChanged);
}

Widget::~Widget()
{
    m_hid.stopListening();
    m_controller->deleteLater();
    // The members go next: the device link waits for its listener task to end
    // before it is destroyed.
}

void Widget::createTrayIcon()
{
    // On Wayland the only tray is a StatusNotifier host; without one the
    // toolkit falls back to its X11 tray code, which has nothing to talk to.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
        && !QSystemTrayIcon::isSystemTrayAvailable()) {
        qCDebug(lcTray) << "no StatusNotifier host: no tray icon";
        return;
    }
    m_trayIcon = new QSystemTrayIcon(this);
    // Show first: on trays where a click opens the menu, it is the way back
    // to a hidden window.
    m_showAction = new QAction(m_trayTexts.at(TrayShow), this);
    connect(m_showAction, &QAction::triggered, this, &Widget::postRestore);
    m_quitAction = new QAction(m_trayTexts.at(TrayQuit), this);
    connect(m_quitAction, &QAction::triggered, this, &Widget::exitSYS);
    auto *menu = new QMenu(this);
    menu->addAction(m_showAction);
    menu->addAction(m_quitAction);
    menu->setStyleSheet(QString::fromLatin1(trayMenuStyle));
    m_trayIcon->setContextMenu(menu);
    m_trayIcon->setToolTip(QString::fromLatin1(trayToolTip));
    // One small picture, decoded once; a missing or unreadable file leaves the
    // icon empty and says so.
    const QPixmap trayPicture(QString::fromLatin1(trayIconFile));
    if (!trayPicture.isNull())
        m_trayIcon->setIcon(QIcon(trayPicture));
    else if (QFile::exists(QString::fromLatin1(trayIconFile)))
        qWarning() << "Tray icon file unreadable:" << trayIconFile;
    else
        qWarning() << "Tray icon file missing:" << trayIconFile;
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &Widget::trayIconActivated);
    m_trayIcon->setVisible(true);
}

void Widget::loadTrayTexts(const QString &language)
{
    // The built-in English texts stay where the translation file lacks the group.
    const QStringList trayTexts = translations::getLangStrings(translations::trayGroup, language);
    if (trayTexts.size() >= m_trayTexts.size())
        m_trayTexts = trayTexts;
    if (m_showAction)
        m_showAction->setText(m_trayTexts.at(TrayShow));
    if (m_quitAction)
        m_quitAction->setText(m_trayTexts.at(TrayQuit));
    qCDebug(lcTray).noquote() << "menu" << m_trayTexts.at(TrayShow) << '|' << m_trayTexts.at(TrayQuit) << '|';
}

void Widget::trayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    // A hidden window must always be reachable, with or without a mouse:
    // StatusNotifier hosts report a click as Trigger, XEmbed trays a
    // double-click as DoubleClick.
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
        postRestore();
}

void Widget::checkDevice()
{
    // Not from the pause of a transfer: the check would replace the
    // descriptors under it and its handshake could not take the transport.
    if (m_hid.isPausing()) {
        m_deviceCheckTimer.start();
        return;
    }
    myQQuickView *view = m_controller->view();
    m_changeWhileListening = false;
    // Discovery replaces the descriptors the listener task reads: it must not
    // run meanwhile.
    m_hid.stopListeningAndWait();
    m_hid.discoverDevices();

    bool attached = false;
    for (const DeviceDescriptor &d : m_hid.descriptors())
        attached = attached || !d.commandPath.isEmpty();
    int connected = -1;
    for (int index = 0; index < int(m_hid.descriptors().size()); ++index) {
        if (m_hid.descriptors().at(size_t(index)).commandPath.isEmpty())
            continue;
        if (m_hid.chkDeviceIsEnCode(index)) {
            connected = index;
            break;
        }
    }

    if (connected < 0) {
        qDebug() << "Device DisConnect";
        view->setDeviceConnected(false);
        // A mouse is there but did not answer: it may have been busy for a
        // moment. Look again a few times rather than wait for a replug.
        if (attached && m_rechecksLeft > 0) {
            --m_rechecksLeft;
            m_deviceCheckTimer.start();
        }
        startScene();
        return;
    }

    qDebug() << "Device Connect";
    m_rechecksLeft = handshakeRechecks;
    view->clearHidBusy();
    showTrayNotice(m_trayTexts.at(TrayDeviceFound));
    m_hid.startListen(uint(m_hid.currentDeviceIndex()));
    view->readProfilesOnConnect();
    view->setEnabled(true);
    view->setDeviceConnected(true);
    startScene();
}

void Widget::showDpiNotice(int stage, const QString &leadIn)
{
    m_controller->view()->setCurrentDPI(stage);
    showTrayNotice(dpinotice::describe(leadIn, stage, stageDpi(stage)));
}

int Widget::stageDpi(int stage)
{
    myQQuickView *view = m_controller->view();
    QStringList values;
    for (const QVariant &value : view->getDataList(QStringLiteral("mouse/dpiValueArray"), false))
        values << value.toString();
    bool ok = false;
    int active = view->getData(QStringLiteral("mouse/currentDpiCount"), false).toInt(&ok);
    if (!ok)
        active = int(values.size());
    return dpinotice::stageDpi(values, active, stage);
}

void Widget::showTrayNotice(const QString &text)
{
    qCDebug(lcTray).noquote() << "notice" << m_trayTexts.at(TrayInfo) << '|' << text << '|';
    if (m_trayIcon)
        m_trayIcon->showMessage(m_trayTexts.at(TrayInfo), text, QSystemTrayIcon::Information, trayNoticeMs);
}

void Widget::exitSYS()
{
    m_hid.stopListening();
    QCoreApplication::exit(0);
}

void Widget::receiveMessage(const QString &)
{
    postRestore();
}

void Widget::deviceChanged()
{
    if (!m_hid.isListening()) {
        m_rechecksLeft = handshakeRechecks;
        m_deviceCheckTimer.start();
    } else {
        m_changeWhileListening = true;
    }
}

void Widget::showAccessDenied()
{
    if (m_accessNoticeShown)
        return;
    m_accessNoticeShown = true;
    showTrayNotice(m_trayTexts.at(TrayAccessDenied));
}

void Widget::startScene()
{
    m_controller->view()->initUI();
    QCoreApplication::postEvent(this, new UserEvent(UserEvent::runScene));
}

void Widget::closeEvent(QCloseEvent *event)
{
    // The window manager's close (its button, Alt+F4) does what the scene's
    // close button does; only the tray's Quit ends the program.
    event->ignore();
    m_controller->onClose();
}

void Widget::customEvent(QEvent *event)
{
    if (event->type() == QEvent::User
        && static_cast<UserEvent *>(event)->code() == UserEvent::runScene)
        m_controller->view()->runUI();
}

void Widget::postRestore()
{
    QMetaObject::invokeMethod(this, "restoreWindow", Qt::QueuedConnection);
}

void Widget::restoreWindow()
{
    // A Wayland client can neither take its window out of the compositor's
    // minimised state nor learn that it is in it, nor raise it; shown anew,
    // it is a new window that the compositor maps on top.
    qCDebug(lcTray) << "restoring the window";
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        setVisible(false);
    setVisible(true);
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

void Widget::listenForMessageBoxes(const QString &socketPath)
{
    m_messageBoxes = new MessageBoxChannel(this);
    connect(m_messageBoxes, &MessageBoxChannel::messageRequested, this, &Widget::showMessageBox);
    m_messageBoxes->listen(socketPath);
}

void Widget::showMessageBox(const QString &text)
{
    // The box is modal: requests that arrive while it is open would each open
    // another box inside its event loop, one nested in the other, until the
    // stack runs out. They wait in a short queue instead; the rest are dropped.
    if (m_showingMessageBox) {
        if (m_pendingMessageBoxes.size() < maxPendingMessageBoxes) {
            m_pendingMessageBoxes.enqueue(text);
        } else if (!m_droppingMessageBoxes) {
            m_droppingMessageBoxes = true;
            qWarning().noquote() << "Message-box requests arrive faster than they are read; dropping them"
                                 << "until the open box is closed";
        }
        return;
    }
    m_showingMessageBox = true;
    for (QString next = text;; next = m_pendingMessageBoxes.dequeue()) {
        // The text comes from another process: shown as it is, never as rich
        // text (which could load images from anywhere).
        QMessageBox box(QMessageBox::Warning, windowTitle(), next, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        if (m_pendingMessageBoxes.isEmpty())
            break;
    }
    m_showingMessageBox = false;
    m_droppingMessageBoxes = false;
}
