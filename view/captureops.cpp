// The view's side of the key capture: listeners in the scene start and end
// their lease; captured keys and buttons reach the scene's detectKeyboard and
// detectMouse, queued and in order.
#include "view/myqquickview.h"

#include "input/inputcapture.h"
#include "view/scenecalls.h"

#include <QKeyEvent>
#include <QLoggingCategory>
#include <QQuickItem>

// Every key that reaches the scene, for whoever watches the program run
// (QT_LOGGING_RULES="marlo.*.debug=true").
Q_LOGGING_CATEGORY(lcCapture, "marlo.capture", QtInfoMsg)

void myQQuickView::setInputCapture(InputCapture *capture)
{
    // Cuts every link from the previous capture to this view first, so a replaced capture no
    // longer reports keys to the scene.
    if (m_capture)
        disconnect(m_capture, nullptr, this, nullptr);
    m_capture = capture;
    // Without a capture the view also stops watching its window, since there is nothing left to
    // suspend.
    if (!m_capture) {
        window()->removeEventFilter(this);
        return;
    }
    // The filter lets eventFilter pause the capture while the window is hidden or minimized.
    window()->installEventFilter(this);
    connect(m_capture, &InputCapture::keyReported, this, [this](int usage, bool down) {
        qCDebug(lcCapture) << "captured key" << usage << (down ? "down" : "up");
        scenecalls::queued(scene(), scenecontract::detectKeyboard, {down, usage});
    });
    connect(m_capture, &InputCapture::buttonReported, this, [this](int code, bool down, int x, int y) {
        scenecalls::queued(scene(), scenecontract::detectMouse, {down, code, x, y});
    });
}

bool myQQuickView::eventFilter(QObject *watched, QEvent *event)
{
    if (m_capture && watched == window()
        && (event->type() == QEvent::Hide || event->type() == QEvent::Show
            || event->type() == QEvent::WindowStateChange)) {
        // Minimizing the window gives away = true and suspends the capture; showing or restoring
        // it gives false and resumes it.
        const bool away = !window()->isVisible() || window()->isMinimized();
        // Read before setSuspended changes it, so only a capture that was really listening causes
        // an interruption signal, and repeated Hide events raise it once.
        const bool wasListening = m_capture->isListening() && !m_capture->isSuspended();
        m_capture->setSuspended(away);
        if (away && wasListening) {
            qCDebug(lcCapture) << "window left: capture stopped";
            emit keyCaptureInterrupted();
        }
    }
    // The filter only watches: every event still goes on to its normal handling.
    return QQuickWidget::eventFilter(watched, event);
}

bool myQQuickView::startKeyCapture(const QString &listener)
{
    qCDebug(lcCapture) << "listening:" << listener;
    // False both without a capture and when the capture turns the listener down.
    return m_capture && m_capture->startListening(listener);
}

void myQQuickView::stopKeyCapture(const QString &listener)
{
    qCDebug(lcCapture) << "no longer listening:" << listener;
    if (m_capture)
        m_capture->stopListening(listener);
}

bool myQQuickView::keyCaptureListening() const
{
    return m_capture && m_capture->isListening();
}

void myQQuickView::forwardWindowKey(QKeyEvent *event, bool down)
{
    // The capture gets the hardware scan code, the auto-repeat flag and the Alt and Ctrl states;
    // without a capture the key is not forwarded.
    if (m_capture)
        m_capture->windowKey(event->nativeScanCode(), down, event->isAutoRepeat(),
                             event->modifiers() & Qt::AltModifier, event->modifiers() & Qt::ControlModifier);
}

void myQQuickView::keyPressEvent(QKeyEvent *event)
{
    // The capture sees the key first; the base handler then still delivers it to the Qt Quick
    // scene as usual.
    forwardWindowKey(event, true);
    QQuickWidget::keyPressEvent(event);
}

void myQQuickView::keyReleaseEvent(QKeyEvent *event)
{
    forwardWindowKey(event, false);
    QQuickWidget::keyReleaseEvent(event);
}
