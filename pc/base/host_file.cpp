// Host files replaced through a temporary beside them.
#include "pc/base/host_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace pc {

int host_file_create_beside(const char* path, std::string& temp) {
    temp = std::string(path) + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return -1;
    // mkstemp makes the file private; the finished file should read like
    // any other the user creates.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    return fd;
}

bool host_file_finish_beside(const std::string& temp, const char* path, bool keep) {
    if (keep && std::rename(temp.c_str(), path) == 0) return true;
    int why = errno;
    unlink(temp.c_str());
    errno = why;
    return false;
}

} // namespace pc
