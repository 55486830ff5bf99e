#include "shell/qtsinglecoreapplication.h"

#include "platform/linux/localpeers.h"
#include "platform/linux/runtimepaths.h"

#include <QDataStream>
#include <QDebug>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

namespace {
// A message is a length-prefixed UTF-8 text; anything longer is not ours.
constexpr quint32 maxMessageBytes = 64 * 1024;
constexpr int readTimeoutMs = 2000;
}

QtSingleCoreApplication::QtSingleCoreApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    const QString folder = runtimepaths::privateRuntimeDir();
    if (folder.isEmpty()) {
        // No safe place for a lock: a second start could not be told apart.
        m_unguarded = true;
        return;
    }
    const QString base = folder + QLatin1Char('/') + runtimepaths::instanceId(applicationFilePath());
    m_socketPath = base + QStringLiteral(".sock");

    // QLockFile removes a lock whose owner process is gone, so a killed first
    // instance does not block the next start.
    m_lock = new QLockFile(base + QStringLiteral(".lock"));
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        m_running = m_lock->error() == QLockFile::LockFailedError;
        return;
    }

    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket file left there is stale.
    QLocalServer::removeServer(m_socketPath);
    if (!m_server->listen(m_socketPath))
        qWarning().noquote() << "Single-instance channel not available:" << m_server->errorString();
    connect(m_server, &QLocalServer::newConnection, this, &QtSingleCoreApplication::acceptConnections);
}

QtSingleCoreApplication::~QtSingleCoreApplication()
{
    if (m_server)
        m_server->close();
    delete m_lock;
}

bool QtSingleCoreApplication::sendMessage(const QString &text, int timeoutMs)
{
    if (!m_running)
        return false;
    QElapsedTimer clock;
    clock.start();
    QLocalSocket socket;
    // The first instance may still be setting up its server: keep trying.
    while (true) {
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(qMax(1, timeoutMs - int(clock.elapsed()))))
            break;
        if (clock.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(50);
    }
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    out << text.toUtf8();
    socket.write(frame);
    const bool written = socket.waitForBytesWritten(qMax(1, timeoutMs - int(clock.elapsed())));
    // Wait for the first instance to close, so the message has arrived.
    socket.waitForDisconnected(qMax(1, timeoutMs - int(clock.elapsed())));
    return written;
}

void QtSingleCoreApplication::acceptConnections()
{
    localpeers::acceptOwnUser(m_server, this, readTimeoutMs, "Single-instance message",
                              [this](QLocalSocket *socket) { readMessage(socket); });
}

void QtSingleCoreApplication::readMessage(QLocalSocket *socket)
{
    if (socket->bytesAvailable() < 4)
        return;
    QDataStream in(socket);
    in.startTransaction();
    quint32 length = 0;
    in >> length;
    // 0xFFFFFFFF is how the stream writes an empty text.
    if (length != 0xFFFFFFFF && length > maxMessageBytes) {
        socket->abort();
        return;
    }
    in.rollbackTransaction();
    in.startTransaction();
    QByteArray bytes;
    in >> bytes;
    if (!in.commitTransaction())
        return; // wait for the rest
    socket->disconnectFromServer();
    emit messageReceived(QString::fromUtf8(bytes));
}
