#pragma once

#include <QString>

class QLocalSocket;

namespace runtimepaths {

// A folder only this user can use, for sockets and locks:
// $XDG_RUNTIME_DIR when it is set and ours, else a private folder in the
// temporary folder, else (when that name is taken by something not ours and
// private) a private folder in the user's cache folder. Empty when no safe
// folder could be had.
QString privateRuntimeDir();
// The last of those: "marlo-runtime" in $XDG_CACHE_HOME or ~/.cache.
QString homeRuntimeDir();

// Identifies this copy of the program for this user: derived from the
// program's path and the user id, so two users, or two copies in different
// folders, never share sockets or locks.
QString instanceId(const QString &programPath);

// True when the peer of a connected local socket runs as this user.
bool peerIsSameUser(const QLocalSocket &socket);

}
