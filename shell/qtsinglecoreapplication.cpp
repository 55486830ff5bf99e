#include "shell/qtsinglecoreapplication.h"

#include "platform/linux/localpeers.h"
#include "platform/linux/runtimepaths.h"

#include <QDataStream>
#include <QDebug>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>

namespace {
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
    m_socketPath = instancechannel::socketPath(folder, applicationFilePath());
    const QString base = m_socketPath.chopped(int(qstrlen(".sock")));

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
    QLocalSocket *socket = instancechannel::deliver(m_socketPath, text.toUtf8(), timeoutMs, true);
    if (!socket)
        return false;
    // Wait for the first instance to close, so the message has arrived.
    socket->waitForDisconnected(qMax(1, timeoutMs - int(clock.elapsed())));
    delete socket;
    return true;
}

bool QtSingleCoreApplication::sendCommand(const QStringList &arguments, int timeoutMs, Answer *answer)
{
    return m_running && instancechannel::sendCommand(m_socketPath, arguments, timeoutMs, true, answer);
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
    if (length != 0xFFFFFFFF && length > instancechannel::maxMessageBytes) {
        socket->abort();
        return;
    }
    in.rollbackTransaction();
    in.startTransaction();
    QByteArray bytes;
    in >> bytes;
    if (!in.commitTransaction())
        return; // wait for the rest
    localpeers::frameTaken(socket);
    QStringList arguments;
    if (!m_commandHandler || !instancechannel::readCommand(bytes, &arguments)) {
        socket->disconnectFromServer();
        emit messageReceived(QString::fromUtf8(bytes));
        return;
    }
    // The socket may be gone by the time the answer is ready: the peer gave up.
    QPointer<QLocalSocket> peer(socket);
    m_commandHandler(arguments, [peer](const Answer &answer) {
        if (!peer)
            return;
        peer->write(instancechannel::answerFrame(answer));
        peer->disconnectFromServer();
    });
}
