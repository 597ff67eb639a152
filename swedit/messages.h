// The editor's messages on standard output (the DOS console).
#pragma once

void say(const char* format, ...) __attribute__((format(printf, 1, 2)));
