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
#include <QThread>

namespace {
// A message is a length-prefixed UTF-8 text; anything longer is not ours.
constexpr quint32 maxMessageBytes = 64 * 1024;
constexpr int readTimeoutMs = 2000;
// A command frame: this marker, then the arguments as a string list. The
// plain restore request is the empty text, which never starts with it.
const QByteArray commandMarker = QByteArrayLiteral("marlo-command\n");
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

QLocalSocket *QtSingleCoreApplication::deliver(const QByteArray &payload, int timeoutMs, qint64 &elapsedMs)
{
    if (!m_running)
        return nullptr;
    QElapsedTimer clock;
    clock.start();
    auto *socket = new QLocalSocket(this);
    // The first instance may still be setting up its server: keep trying.
    while (true) {
        socket->connectToServer(m_socketPath);
        if (socket->waitForConnected(qMax(1, timeoutMs - int(clock.elapsed()))))
            break;
        if (clock.elapsed() >= timeoutMs) {
            delete socket;
            return nullptr;
        }
        QThread::msleep(50);
    }
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    out << payload;
    socket->write(frame);
    const bool written = socket->waitForBytesWritten(qMax(1, timeoutMs - int(clock.elapsed())));
    elapsedMs = clock.elapsed();
    if (!written) {
        delete socket;
        return nullptr;
    }
    return socket;
}

bool QtSingleCoreApplication::sendMessage(const QString &text, int timeoutMs)
{
    qint64 elapsed = 0;
    QLocalSocket *socket = deliver(text.toUtf8(), timeoutMs, elapsed);
    if (!socket)
        return false;
    // Wait for the first instance to close, so the message has arrived.
    socket->waitForDisconnected(qMax(1, timeoutMs - int(elapsed)));
    delete socket;
    return true;
}

bool QtSingleCoreApplication::sendCommand(const QStringList &arguments, int timeoutMs, Answer *answer)
{
    QByteArray payload = commandMarker;
    QDataStream command(&payload, QIODevice::Append);
    command << arguments;
    qint64 elapsed = 0;
    QLocalSocket *socket = deliver(payload, timeoutMs, elapsed);
    if (!socket)
        return false;
    QElapsedTimer clock;
    clock.start();
    QByteArray received;
    // The answer comes whole, then the first instance closes.
    while (socket->state() == QLocalSocket::ConnectedState && clock.elapsed() + elapsed < timeoutMs) {
        socket->waitForReadyRead(qMax(1, timeoutMs - int(elapsed + clock.elapsed())));
        received += socket->readAll();
    }
    received += socket->readAll();
    delete socket;
    QDataStream in(received);
    qint32 exitCode = 1;
    in >> exitCode >> answer->out >> answer->err;
    answer->exitCode = exitCode;
    return in.status() == QDataStream::Ok;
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
    localpeers::frameTaken(socket);
    if (!bytes.startsWith(commandMarker) || !m_commandHandler) {
        socket->disconnectFromServer();
        emit messageReceived(QString::fromUtf8(bytes));
        return;
    }
    QStringList arguments;
    QDataStream command(bytes.mid(commandMarker.size()));
    command >> arguments;
    // The socket may be gone by the time the answer is ready: the peer gave up.
    QPointer<QLocalSocket> peer(socket);
    m_commandHandler(arguments, [peer](const Answer &answer) {
        if (!peer)
            return;
        QByteArray frame;
        QDataStream out(&frame, QIODevice::WriteOnly);
        out << qint32(answer.exitCode) << answer.out << answer.err;
        peer->write(frame);
        peer->disconnectFromServer();
    });
}
