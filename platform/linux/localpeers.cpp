/*
 * Admits connections to a user-only local server. Each pending socket is checked for the peer's
 * user, given a named single-shot cut-off timer, and wired so readFrame runs as bytes arrive.
 * frameTaken later stops that timer.
 */
#include "platform/linux/localpeers.h"

#include "platform/linux/runtimepaths.h"

#include <QDebug>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace localpeers {

void acceptOwnUser(QLocalServer *server, QObject *context, int timeoutMs, const char *channel,
                   const std::function<void(QLocalSocket *)> &readFrame)
{
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        // Sockets free themselves once disconnected.
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!runtimepaths::peerIsSameUser(*socket)) {
            qWarning() << channel << "from another user refused";
            socket->abort();
            continue;
        }
        // Parented to the socket, the timer dies with it; frameTaken finds it by its object name.
        auto *cutOff = new QTimer(socket);
        cutOff->setObjectName(QStringLiteral("localpeers-cutoff"));
        cutOff->setSingleShot(true);
        QObject::connect(cutOff, &QTimer::timeout, socket, &QLocalSocket::abort);
        cutOff->start(timeoutMs);
        QObject::connect(socket, &QLocalSocket::readyRead, context, [socket, readFrame] { readFrame(socket); });
        // Bytes already buffered before the connect above are read now.
        if (socket->bytesAvailable() > 0)
            readFrame(socket);
    }
}

void frameTaken(QLocalSocket *socket)
{
    if (auto *cutOff = socket->findChild<QTimer *>(QStringLiteral("localpeers-cutoff"),
                                                   Qt::FindDirectChildrenOnly))
        cutOff->stop();
}

}
