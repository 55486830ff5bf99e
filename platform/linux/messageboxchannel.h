#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QLocalServer;
class QLocalSocket;

// Lets another process of this user ask for a warning box. A request is one
// frame on a user-only local socket: the tag 0x250F (32 bits), the byte count
// (32 bits), both little-endian, then that many bytes of UTF-8 text.
class MessageBoxChannel : public QObject
{
    Q_OBJECT
public:
    static constexpr quint32 tag = 0x250F;
    // Larger frames are dropped unread: nobody has a reason to send them.
    static constexpr quint32 maxTextBytes = 64 * 1024;

    explicit MessageBoxChannel(QObject *parent = nullptr);

    // Listens at socketPath; a stale socket file there is replaced.
    bool listen(const QString &socketPath);
    QString socketPath() const;

    // The text of a request, if the frame is well formed: the tag is right and
    // the count equals the UTF-8 length of the text up to its first zero byte.
    static std::optional<QString> decode(quint32 frameTag, quint32 count, const QByteArray &bytes);
    static QByteArray encode(const QString &text);

signals:
    void messageRequested(const QString &text);

private:
    void accept();
    void readFrame(QLocalSocket *socket);

    QLocalServer *m_server = nullptr;
};
