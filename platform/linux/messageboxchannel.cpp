/*
 * Receives warning-box requests on a user-only local socket. readFrame waits for a whole frame and
 * checks the header, then reads the frame, closes the connection and emits messageRequested with
 * the text that decode accepts. encode builds the same frame for a sender.
 */
#include "platform/linux/messageboxchannel.h"

#include "platform/linux/localpeers.h"

#include <QDebug>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

namespace {
// Two 32-bit fields: the tag, then the byte count.
constexpr int headerBytes = 8;
// A sender that stalls half-way is cut off after this long.
constexpr int frameTimeoutMs = 2000;
}

MessageBoxChannel::MessageBoxChannel(QObject *parent)
    : QObject(parent)
    , m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &MessageBoxChannel::accept);
}

bool MessageBoxChannel::listen(const QString &socketPath)
{
    // Removes a socket file left at that path, on which listen would otherwise fail.
    QLocalServer::removeServer(socketPath);
    if (!m_server->listen(socketPath)) {
        qWarning().noquote() << "Message-box channel not available:" << m_server->errorString();
        return false;
    }
    return true;
}

QString MessageBoxChannel::socketPath() const
{
    return m_server->fullServerName();
}

std::optional<QString> MessageBoxChannel::decode(quint32 frameTag, quint32 count,
                                                 const QByteArray &bytes)
{
    if (frameTag != tag || count != quint32(bytes.size()))
        return std::nullopt;
    // The text stops at the first zero byte. For example, count 5 with "ab\0cd" decodes "ab",
    // whose 2 UTF-8 bytes differ from 5, so the frame is refused.
    const qsizetype end = bytes.indexOf('\0');
    const QString text = QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
    // Bytes that are not UTF-8, or a zero byte inside the count, change the
    // length on the way back.
    if (quint32(text.toUtf8().size()) != count)
        return std::nullopt;
    return text;
}

QByteArray MessageBoxChannel::encode(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray frame(headerBytes, '\0');
    qToLittleEndian<quint32>(tag, frame.data());
    qToLittleEndian<quint32>(quint32(utf8.size()), frame.data() + 4);
    return frame + utf8;
}

void MessageBoxChannel::accept()
{
    localpeers::acceptOwnUser(m_server, this, frameTimeoutMs, "Message-box request",
                              [this](QLocalSocket *socket) { readFrame(socket); });
}

void MessageBoxChannel::readFrame(QLocalSocket *socket)
{
    if (socket->bytesAvailable() < headerBytes)
        return;
    // peek leaves the header buffered, so a partial frame is read again from its start on the next
    // readyRead.
    const QByteArray header = socket->peek(headerBytes);
    const quint32 frameTag = qFromLittleEndian<quint32>(header.constData());
    const quint32 count = qFromLittleEndian<quint32>(header.constData() + 4);
    // This is checked before the body arrives, so a wrong tag or an oversized count ends the
    // connection without buffering the rest.
    if (frameTag != tag || count > maxTextBytes) {
        socket->abort();
        return;
    }
    // A frame with count 5 needs 13 bytes buffered; until then nothing is consumed.
    if (socket->bytesAvailable() < headerBytes + qint64(count))
        return;
    socket->skip(headerBytes);
    const QByteArray bytes = socket->read(count);
    // One frame per connection.
    socket->disconnectFromServer();
    if (const auto text = decode(frameTag, count, bytes))
        emit messageRequested(*text);
}
