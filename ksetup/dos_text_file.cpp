/*
 * Writes a text file in two steps: create_text_file gives the handle, and finish_text_file
 * converts the text, writes it in one call and closes the handle whether or not the write
 * succeeded.
 */
#include "ksetup/dos_text_file.h"

#include "ksetup/dialogue.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/dos_handles.h"

std::string dos_text(const std::string& text) {
    std::string stored;
    stored.reserve(text.size() + text.size() / 8);
    for (char ch : text) {
        if (ch == '\n') stored += '\r';
        stored += ch;
    }
    return stored;
}

int create_text_file(const std::string& path) {
    const int handle = pc::dos_create(path.c_str(), 0);
    if (handle < 0) fatal_screen(CANNOT_WRITE_FILE);
    return handle;
}

void finish_text_file(int handle, const std::string& path, const std::string& text) {
    const std::string stored = dos_text(text);
    const long written = pc::dos_write(handle, stored.data(), stored.size());
    // The sign is tested first, since a negative result cast to size_t would become a huge count.
    const bool whole = written >= 0 && static_cast<size_t>(written) == stored.size();
    const bool closed = pc::dos_close(handle) == 0;
    if (whole && closed) return;
    // What was written is not the file the user was told about: it goes.
    pc::dos_delete(path.c_str());
    fatal_screen(CANNOT_WRITE_FILE);
}
