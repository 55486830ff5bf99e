#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QLocalSocket;

// The client side of the single-instance channel: a later start hands the
// running instance a text message or a command (the arguments of that start)
// over the user-only local socket, and reads the command's answer. Plain
// QtCore and QtNetwork, so a command start needs nothing of the GUI.
namespace instancechannel {

// A message is a length-prefixed byte string; anything longer is not ours.
constexpr quint32 maxMessageBytes = 64 * 1024;

// What a command run by the running instance answers.
struct Answer {
    int exitCode = 1;
    QByteArray out; // for standard output
    QByteArray err; // for standard error
};

// Writes an answer to standard output and error; its exit status.
int relay(const Answer &answer);

// The socket of the instance of the program at programPath for this user in
// runtimeDir (a private folder, see runtimepaths).
QString socketPath(const QString &runtimeDir, const QString &programPath);

// A command frame carries this marker, then the arguments as a string list.
// The plain restore request is the empty text, which never starts with it.
QByteArray commandPayload(const QStringList &arguments);
// The arguments of a command payload; false for a plain message.
bool readCommand(const QByteArray &payload, QStringList *arguments);
// The answer frame the running instance writes back.
QByteArray answerFrame(const Answer &answer);

// Connected to the socket with `payload` sent, or null. While the socket is
// not there yet, connecting is tried again until timeoutMs (the instance may
// still be setting up its server); with retry false, only once.
QLocalSocket *deliver(const QString &socketPath, const QByteArray &payload, int timeoutMs, bool retry);

// Has the instance run a command and reads its answer; false when it could
// not be reached (`reached` false) or did not answer within timeoutMs.
bool sendCommand(const QString &socketPath, const QStringList &arguments, int timeoutMs, bool retry,
                 Answer *answer, bool *reached = nullptr);

}
