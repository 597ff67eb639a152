// Copying a file in 16384-byte blocks through DOS handles, as the installer
// copies the distribution, against the same copy with plain host read and
// write. The two should run at nearly the same speed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "pc/dos/dos_handles.h"

namespace {

// Both benchmarks copy the same 8 MiB source to the same target in equal blocks, 512 per copy, so
// their byte rates compare directly. The files are made once, on first use, and removed when the
// process exits.
constexpr size_t BLOCK = 16384;
constexpr size_t FILE_BYTES = 8 << 20;

struct CopyFiles {
    std::string dir, source, target;
    CopyFiles() {
        // mkdtemp writes the final name into this array, so it must be writable and not a string
        // literal.
        char name[] = "/tmp/dos_bench_XXXXXX";
        dir = mkdtemp(name);
        source = dir + "/source.bin";
        target = dir + "/target.bin";
        std::vector<char> data(FILE_BYTES);
        // The low byte of i * 31 goes 0, 31, 62 and so on, repeating every 256 bytes.
        for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 31);
        int fd = open(source.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || write(fd, data.data(), data.size()) != static_cast<ssize_t>(data.size()))
            std::abort();
        close(fd);
    }
    ~CopyFiles() {
        unlink(source.c_str());
        unlink(target.c_str());
        // rmdir removes only an empty directory, so both files go first.
        rmdir(dir.c_str());
    }
};

const CopyFiles& files() {
    // Built at the first call, which both benchmarks make before their timed loop, so creating the
    // source is not measured.
    static CopyFiles f;
    return f;
}

void BM_CopyThroughDosHandles(benchmark::State& state) {
    static char buffer[BLOCK];
    const CopyFiles& f = files();
    for (auto _ : state) {
        int in = pc::dos_open(f.source.c_str(), 0);
        int out = pc::dos_create(f.target.c_str(), 0);
        // A read of 0 at end of file or a negative result ends the copy.
        for (long n; (n = pc::dos_read(in, buffer, BLOCK)) > 0;) pc::dos_write(out, buffer, n);
        pc::dos_close(in);
        pc::dos_close(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * FILE_BYTES);
}
BENCHMARK(BM_CopyThroughDosHandles)->Unit(benchmark::kMillisecond);

void BM_CopyThroughHostCalls(benchmark::State& state) {
    static char buffer[BLOCK];
    const CopyFiles& f = files();
    for (auto _ : state) {
        int in = open(f.source.c_str(), O_RDONLY);
        // O_TRUNC empties the target left by the previous iteration, so each copy starts from
        // length zero.
        int out = open(f.target.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0666);
        for (ssize_t n; (n = read(in, buffer, BLOCK)) > 0;) {
            if (write(out, buffer, static_cast<size_t>(n)) != n) break;
        }
        close(in);
        close(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * FILE_BYTES);
}
BENCHMARK(BM_CopyThroughHostCalls)->Unit(benchmark::kMillisecond);

} // namespace
