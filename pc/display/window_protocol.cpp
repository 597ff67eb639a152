// The socket between a program and its window program: whole records sent
// and received, whatever parts the socket moves them in.
#include "pc/display/window_protocol.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pc {

bool window_send(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        ssize_t n = send(fd, p, size, MSG_NOSIGNAL);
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
        pollfd pf{fd, POLLIN, 0};
        int ready = poll(&pf, 1, timeout_ms);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        ssize_t n = read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace pc
