#include "shell/ui_controler.h"

#include "device/hid_thread.h"
#include "view/myqquickview.h"
#include "view/scenecontract.h"

#include <QDebug>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWindow>
#include <QQmlContext>
#include <QSystemTrayIcon>
#include <QUrl>
#include <QWidget>

// Window moves, for whoever watches the program run.
Q_LOGGING_CATEGORY(lcWindow, "marlo.window", QtInfoMsg)

Ui_Controler::Ui_Controler(QObject *parent)
    : QObject(parent)
    , m_trayAvailable(&QSystemTrayIcon::isSystemTrayAvailable)
{
}

void Ui_Controler::setupWindow(QWidget *window, Hid_Thread *hid)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("Widget"));
    m_window = window;

    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    window->setWindowOpacity(1.0);
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setStyleSheet(QStringLiteral("background:transparent;"));

    m_view = new myQQuickView(window);
    // The start-up picture shows at once; the main screen is built behind it
    // and first reaches the context objects in its initUI.
    m_view->loadScene(QUrl(QLatin1String(scenecontract::mainSceneUrl)));
    QQmlContext *context = m_view->rootContext();
    context->setContextProperty(QLatin1String(scenecontract::viewContext), m_view);
    context->setContextProperty(QLatin1String(scenecontract::deviceLinkContext), hid);
    context->setContextProperty(QLatin1String(scenecontract::windowContext), this);

    window->resize(m_view->size());
    // The keyboard reaches the scene whenever the window is active.
    m_view->setFocusPolicy(Qt::StrongFocus);
    window->setFocusProxy(m_view);
    m_view->setFocus();

    // The view has the application store open already.
    window->setWindowTitle(m_view->getGlobalData(QStringLiteral("common/name")).toString());

    m_view->setDeviceLink(hid);
}

void Ui_Controler::onMinimize()
{
    if (m_window)
        m_window->showMinimized();
}

void Ui_Controler::onClose()
{
    if (!m_window)
        return;
    if (m_trayAvailable()) {
        m_toldNoTray = false;
        // Shown again, a hidden window is placed anew by the window manager
        // unless its position counts as chosen, and one the window manager
        // moved it to (an Alt+drag) does not: it is named as chosen here.
        if (QWindow *handle = m_window->windowHandle())
            handle->setPosition(handle->position());
        m_window->setVisible(false);
        return;
    }
    if (!m_toldNoTray) {
        qInfo("No system tray to bring the window back: closing minimises it instead");
        m_toldNoTray = true;
    }
    m_window->showMinimized();
}

bool Ui_Controler::compositorMoves()
{
    // A Wayland client cannot place its own window: the compositor moves it
    // for the rest of the drag, the pointer's button still down.
    if (!m_window || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    if (QWindow *handle = m_window->windowHandle()) {
        if (handle->startSystemMove())
            qCDebug(lcWindow) << "the compositor moves the window";
    }
    return true;
}

void Ui_Controler::onXChanged(int x)
{
    if (m_window && !compositorMoves())
        m_window->move(m_window->x() + x, m_window->y());
}

void Ui_Controler::onYChanged(int y)
{
    if (m_window && !compositorMoves())
        m_window->move(m_window->x(), m_window->y() + y);
}

void Ui_Controler::setBusy(int busyTime)
{
    if (m_view)
        m_view->setBusy(busyTime);
}

void Ui_Controler::setBusy()
{
    setBusy(0);
}
