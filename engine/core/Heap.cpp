#include "engine/core/Heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

#if defined(__GLIBC__)
namespace {
// Blocks from this size up are mapped on their own. glibc's default starts at
// 128 KiB but rises to the size of any mapped block freed (up to 32 MiB), so
// after the first decoded page is freed the next ones land in the heap.
// Setting it fixes it.
constexpr int kOwnMappingFrom = 256 * 1024;
// Every thread that allocates gets a heap ("arena") of its own, up to eight
// per core, and each keeps what it once held: the loader's decoding threads
// left tens of megabytes so. Two serve the few threads there are.
constexpr int kArenas = 2;
}  // namespace
#endif

void TuneHeap() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
    mallopt(M_ARENA_MAX, kArenas);
#endif
}

void ReturnFreeHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
