/*
 * Client half of the single-instance channel. A command payload is a marker line followed by the
 * arguments as a QDataStream string list. deliver wraps any payload once more as a length-prefixed
 * byte array, then connects and writes it. sendCommand then reads until the instance closes, and
 * decodes the answer frame: exit code, then the standard output bytes, then the standard error
 * bytes. Each of deliver and sendCommand starts its own clock, and left() turns the one timeout
 * into what remains of it.
 */
#include "shell/instancechannel.h"

#include "platform/linux/runtimepaths.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>

#include <cstdio>

namespace instancechannel {

namespace {
const QByteArray commandMarker = QByteArrayLiteral("marlo-command\n");

int left(int timeoutMs, const QElapsedTimer &clock)
{
    // Never below 1, because a negative wait in Qt's waitFor calls means no timeout. For example,
    // a 2000 ms budget with 2100 ms elapsed waits 1 ms instead of forever.
    return qMax(1, timeoutMs - int(clock.elapsed()));
}
}

int relay(const Answer &answer)
{
    std::fwrite(answer.out.constData(), 1, size_t(answer.out.size()), stdout);
    std::fwrite(answer.err.constData(), 1, size_t(answer.err.size()), stderr);
    return answer.exitCode;
}

QString socketPath(const QString &runtimeDir, const QString &programPath)
{
    return runtimeDir + QLatin1Char('/') + runtimepaths::instanceId(programPath) + QStringLiteral(".sock");
}

QByteArray commandPayload(const QStringList &arguments)
{
    QByteArray payload = commandMarker;
    QDataStream command(&payload, QIODevice::Append);
    command << arguments;
    return payload;
}

bool readCommand(const QByteArray &payload, QStringList *arguments)
{
    if (!payload.startsWith(commandMarker))
        return false;
    // Returns true as soon as the marker matches; the stream's status after reading the list is
    // not checked.
    QDataStream command(payload.mid(commandMarker.size()));
    command >> *arguments;
    return true;
}

QByteArray answerFrame(const Answer &answer)
{
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    // The order is a qint32, then the two byte arrays; sendCommand reads them back in exactly this
    // order.
    out << qint32(answer.exitCode) << answer.out << answer.err;
    return frame;
}

QLocalSocket *deliver(const QString &socketPath, const QByteArray &payload, int timeoutMs, bool retry)
{
    QElapsedTimer clock;
    clock.start();
    auto *socket = new QLocalSocket;
    // Without retry, one failed connect ends the loop. With retry, it tries again every 50 ms
    // until the budget is spent.
    while (true) {
        socket->connectToServer(socketPath);
        if (socket->waitForConnected(left(timeoutMs, clock)))
            break;
        if (!retry || clock.elapsed() >= timeoutMs) {
            delete socket;
            return nullptr;
        }
        QThread::msleep(50);
    }
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    // Streaming the QByteArray puts a quint32 length before the bytes, which is the prefix the
    // instance checks against maxMessageBytes.
    out << payload;
    socket->write(frame);
    if (!socket->waitForBytesWritten(left(timeoutMs, clock))) {
        delete socket;
        return nullptr;
    }
    return socket;
}

bool sendCommand(const QString &socketPath, const QStringList &arguments, int timeoutMs, bool retry,
                 Answer *answer, bool *reached)
{
    QElapsedTimer clock;
    clock.start();
    QLocalSocket *socket = deliver(socketPath, commandPayload(arguments), timeoutMs, retry);
    if (reached)
        *reached = socket != nullptr;
    if (!socket)
        return false;
    QByteArray received;
    // The answer comes whole, then the instance closes.
    while (socket->state() == QLocalSocket::ConnectedState && clock.elapsed() < timeoutMs) {
        socket->waitForReadyRead(left(timeoutMs, clock));
        received += socket->readAll();
    }
    // Picks up bytes that arrived together with the disconnect.
    received += socket->readAll();
    delete socket;
    QDataStream in(received);
    // Stays 1 if the frame is cut short. The return value tells whether all three fields were
    // decoded.
    qint32 exitCode = 1;
    in >> exitCode >> answer->out >> answer->err;
    answer->exitCode = exitCode;
    return in.status() == QDataStream::Ok;
}

}
