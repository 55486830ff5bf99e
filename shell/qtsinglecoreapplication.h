#pragma once

#include "shell/instancechannel.h"

#include <QApplication>
#include <QStringList>

#include <functional>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// The application object of a program that runs once per user and copy.
// The first instance holds a lock file and listens on a user-only local
// socket; a later start finds the lock taken and can hand the first one a
// text message.
class QtSingleCoreApplication : public QApplication
{
    Q_OBJECT
public:
    QtSingleCoreApplication(int &argc, char **argv);
    ~QtSingleCoreApplication() override;

    // True when another instance of this copy runs for this user.
    bool isRunning() const { return m_running; }
    // True when there was no private folder for the lock: the program must
    // not run, since it could not tell a second start from the first.
    bool isUnguarded() const { return m_unguarded; }

    // Sends text to the running instance; false when it could not be
    // delivered within timeoutMs.
    bool sendMessage(const QString &text, int timeoutMs);

    using Answer = instancechannel::Answer;
    // Has the running instance run a command (the arguments of a start);
    // false when it could not be asked or did not answer within timeoutMs.
    bool sendCommand(const QStringList &arguments, int timeoutMs, Answer *answer);
    // Runs the commands other starts send; the handler calls `reply` once,
    // now or later.
    using CommandHandler =
        std::function<void(const QStringList &arguments, std::function<void(const Answer &)> reply)>;
    void setCommandHandler(CommandHandler handler) { m_commandHandler = std::move(handler); }

    // The socket path of this copy, for other local channels to sit beside.
    QString socketPath() const { return m_socketPath; }

signals:
    void messageReceived(const QString &text);

private:
    void acceptConnections();
    void readMessage(QLocalSocket *socket);

    QString m_socketPath;
    QLockFile *m_lock = nullptr;
    QLocalServer *m_server = nullptr;
    bool m_running = false;
    bool m_unguarded = false;
    CommandHandler m_commandHandler;
};
