#include "ueventpacing.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstddef>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace {
std::atomic<long> g_dropped{0};

using SendMsg = ssize_t (*)(int, const msghdr *, int);

SendMsg libcSendmsg()
{
    static const SendMsg next = reinterpret_cast<SendMsg>(::dlsym(RTLD_NEXT, "sendmsg"));
    return next;
}

// umockdev connects to the client's socket, <testbed>/event<number>, for each
// uevent (it leaves the message's address length at 0).
bool isUeventToClient(int fd)
{
    const char *root = std::getenv("UMOCKDEV_DIR");
    sockaddr_un peer{};
    socklen_t length = sizeof peer;
    if (!root || ::getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &length) != 0 || peer.sun_family != AF_UNIX
        || length <= offsetof(sockaddr_un, sun_path))
        return false;
    const std::string path(peer.sun_path, strnlen(peer.sun_path, length - offsetof(sockaddr_un, sun_path)));
    const std::string prefix = std::string(root) + "/event";
    return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0
           && path.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

size_t messageLength(const msghdr *msg)
{
    size_t length = 0;
    for (size_t i = 0; i < msg->msg_iovlen; ++i)
        length += msg->msg_iov[i].iov_len;
    return length;
}
}

namespace marlosim {

long droppedUevents()
{
    return g_dropped.load();
}

}

// Takes precedence over the C library's definition in this process (the
// dynamic linker looks in the executable first); see the header for why.
extern "C" __attribute__((visibility("default"))) ssize_t sendmsg(int fd, const msghdr *msg, int flags)
{
    const SendMsg next = libcSendmsg();
    if (!next) {
        errno = ENOSYS;
        return -1;
    }
    ssize_t sent = next(fd, msg, flags);
    if (sent >= 0 || errno != EAGAIN || !isUeventToClient(fd))
        return sent;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(marlosim::kUeventWaitMs);
    while (std::chrono::steady_clock::now() < deadline) {
        // A connected datagram socket polls writable once the peer's queue has room.
        pollfd room{fd, POLLOUT, 0};
        ::poll(&room, 1, 100);
        sent = next(fd, msg, flags);
        if (sent >= 0 || errno != EAGAIN)
            return sent;
    }
    g_dropped.fetch_add(1);
    std::fprintf(stderr, "marlo-sim: a client has not read its device events for %d ms; one is dropped for it\n",
                 marlosim::kUeventWaitMs);
    return ssize_t(messageLength(msg));
}
