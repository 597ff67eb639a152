/*
 * Looks settings up in the environment afresh at each call, ends the program over a value that
 * cannot be understood, and searches the DOSPC_FAULT list item by item.
 */
#include "pc/base/settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/base/exit.h"

namespace pc {

const char* setting(const char* name) {
    return std::getenv(name);
}

void setting_error(const char* name, const char* value, const char* expected) {
    std::fprintf(stderr, "%s: cannot understand \"%s\" (expected %s)\n", name, value, expected);
    pc_exit(2);
}

bool fault_item(const char* what, char* rest, int size) {
    const char* list = setting("DOSPC_FAULT");
    if (!list) return false;
    size_t wlen = std::strlen(what);
    const char* p = list;
    while (*p) {
        const char* end = std::strchr(p, ',');
        size_t len = end ? static_cast<size_t>(end - p) : std::strlen(p);
        // The name must fill the item or stop at a colon: "dos" matches "dos:40:2" but not "dosx".
        if (len >= wlen && std::strncmp(p, what, wlen) == 0 && (len == wlen || p[wlen] == ':')) {
            if (rest && size > 0) {
                // For "initgraph:-3" this is 12 - 9 - 1 = 2 characters. An item without a colon
                // gives an empty rest, and a long one is cut to size - 1.
                size_t n = len > wlen ? len - wlen - 1 : 0;
                if (n >= static_cast<size_t>(size)) n = static_cast<size_t>(size) - 1;
                std::memcpy(rest, p + wlen + (len > wlen ? 1 : 0), n);
                rest[n] = '\0';
            }
            return true;
        }
        if (!end) break;
        p = end + 1;
    }
    return false;
}

} // namespace pc
