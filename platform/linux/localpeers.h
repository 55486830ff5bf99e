#pragma once

#include <functional>

class QLocalServer;
class QLocalSocket;
class QObject;

namespace localpeers {

// Takes the pending connections of a user-only local server. A peer that runs
// as another user is refused (logged with `channel`); one that has not sent
// its frame within timeoutMs is cut off. readFrame runs whenever bytes arrive,
// and at once for bytes already there; it reads what it can and returns.
void acceptOwnUser(QLocalServer *server, QObject *context, int timeoutMs, const char *channel,
                   const std::function<void(QLocalSocket *)> &readFrame);

// The peer's frame is in: it is no longer cut off, so an answer that takes
// longer than timeoutMs to work out still reaches it.
void frameTaken(QLocalSocket *socket);

}
