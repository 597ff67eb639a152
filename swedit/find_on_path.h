// Looks for a file in the current directory and then along the DOS PATH.
#pragma once

// The full path of the first existing file called name: the current drive
// and directory first, then each PATH element in order. The result lies in
// one static 81-character buffer that the next call overwrites; null when
// no candidate exists. Candidates longer than 80 characters are skipped.
const char* find_on_path(const char* name);
