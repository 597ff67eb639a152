// The record behind a DOS stream and the buffer moves that the stream
// routines share.
#pragma once

#include <cstddef>

#include "pc/dos/dos_stream.h"

namespace pc {

constexpr size_t STREAM_BUFFER = 4096;

enum StreamState : int { STREAM_IDLE, STREAM_READING, STREAM_WRITING };

struct DosStream {
    int handle;
    bool text, can_read, can_write, append;
    bool standard;   // standard output or error: never freed
    bool unbuffered; // standard error
    bool eof, error;
    StreamState state;
    size_t pos, len; // reading: the next byte and the end; writing: pos 0, len pending
    int pushed;      // a character given back by ungetc, or -1
    unsigned char buffer[STREAM_BUFFER];
};

// A new stream on an open handle, or null (the handle is closed again).
DosStream* stream_on_handle(int handle, bool text, bool can_read, bool can_write);
// Writes the pending bytes; -1 when they could not all be written.
int stream_flush(DosStream* s);
// Gives unread buffered bytes back to the handle (its position steps back).
void stream_drop_read(DosStream* s);

// Closes every stream but the standard ones, flushes those, and starts the
// table again: the streams of a fresh program.
void dos_streams_reset();

} // namespace pc
