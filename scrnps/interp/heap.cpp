// The heap: blocks are cut from large chunks and never given back during a
// run, so an allocation costs one bump of a pointer. A cap keeps runaway input
// from exhausting the machine: it ends with "VMerror" instead.
#include <cstdlib>
#include <cstring>

#include "scrnps/interp/ps_object.h"

// The address sanitizer, as g++ and clang++ each announce it.
#if defined(__SANITIZE_ADDRESS__)
#define HEAP_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_CHECKED 1
#endif
#endif
#if defined(HEAP_CHECKED)
#include <sanitizer/asan_interface.h>
#define HEAP_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define HEAP_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define HEAP_POISON(p, n) ((void)(p), (void)(n))
#define HEAP_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

constexpr uint32_t CHUNK_SIZE = 1u << 20;
constexpr uint32_t ALIGNMENT = 16;
// Under the address sanitizer a poisoned gap follows every block, so reading
// past the end of one block is caught even inside a chunk.
#if defined(HEAP_CHECKED)
constexpr uint32_t GAP = 16;
#else
constexpr uint32_t GAP = 0;
#endif

// Chunks stay linked through their first bytes, so they remain reachable.
struct Chunk {
    Chunk* previous;
};

struct Heap {
    Chunk* chunks;
    char* next;        // first free byte of the newest chunk
    uint32_t left;     // free bytes from next to the end of the newest chunk
    uint32_t reserved; // bytes of all chunks, counted against the cap
    uint32_t used;
};
Heap heap;

uint32_t round_up(uint32_t n) {
    return (n + ALIGNMENT - 1) / ALIGNMENT * ALIGNMENT;
}

// Starts a new chunk that holds at least `need` bytes after its header.
void new_chunk(uint32_t need) {
    uint32_t size = need + ALIGNMENT > CHUNK_SIZE ? need + ALIGNMENT : CHUNK_SIZE;
    if (size > HEAP_CAP - heap.reserved) fatal_error("VMerror");
    void* block = std::aligned_alloc(ALIGNMENT, round_up(size));
    if (!block) fatal_error("VMerror");
    Chunk* chunk = static_cast<Chunk*>(block);
    chunk->previous = heap.chunks;
    heap.chunks = chunk;
    heap.reserved += size;
    heap.next = static_cast<char*>(block) + ALIGNMENT;
    heap.left = size - ALIGNMENT;
    HEAP_POISON(heap.next, heap.left);
}

} // namespace

void* ps_alloc(uint32_t size) {
    if (size == 0 || size > HEAP_CAP) fatal_error("VMerror");
    uint32_t need = round_up(size + GAP);
    if (need > heap.left) new_chunk(need);
    char* block = heap.next;
    heap.next += need;
    heap.left -= need;
    heap.used += need;
    HEAP_UNPOISON(block, size);
    return block;
}

char* ps_strdup(const char* text) {
    size_t length = std::strlen(text);
    if (length >= HEAP_CAP) fatal_error("VMerror");
    char* copy = static_cast<char*>(ps_alloc(static_cast<uint32_t>(length + 1)));
    std::memcpy(copy, text, length + 1);
    return copy;
}

uint32_t heap_used() {
    return heap.used;
}

void heap_reset() {
    while (heap.chunks) {
        Chunk* chunk = heap.chunks;
        heap.chunks = chunk->previous;
        std::free(chunk);
    }
    heap = Heap{};
}
