#pragma once

// Tells glibc to keep its heap, as the client does at start-up: without it, a frame's worth of
// memory handed back to the kernel costs page faults in the next frame. Benchmarks report the
// answer as the counter malloc_kept_heap.
#include <malloc.h>

namespace vexel_bench {

inline bool keepHeap()
{
    static const bool kept = mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024) && mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    return kept;
}

} // namespace vexel_bench
