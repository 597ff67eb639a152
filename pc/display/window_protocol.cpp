// The socket between a program and its window program: whole records sent
// and received, whatever parts the socket moves them in.
#include "pc/display/window_protocol.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pc {

// Waits up to timeout_ms for fd to be ready for events; false when it is
// not by then.
static bool ready(int fd, short events, int timeout_ms) {
    for (;;) {
        pollfd pf{fd, events, 0};
        int n = poll(&pf, 1, timeout_ms);
        if (n < 0 && errno == EINTR) continue;
        return n > 0;
    }
}

bool window_send(int fd, const void* data, size_t size, int timeout_ms) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        if (!ready(fd, POLLOUT, timeout_ms)) return false;
        ssize_t n = send(fd, p, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool window_receive(int fd, void* data, size_t size, int timeout_ms) {
    auto* p = static_cast<uint8_t*>(data);
    while (size > 0) {
        if (!ready(fd, POLLIN, timeout_ms)) return false;
        ssize_t n = read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace pc
