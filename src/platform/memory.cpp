/*
 * Raises glibc's trim and mmap thresholds so freed memory stays in the process heap.
 */
#include "platform/memory.h"

#include <malloc.h>

namespace tw {

void keepfreedmemory()
{
    constexpr int keep = 256 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, keep);
    // Blocks under 32 MiB come from the heap, not their own mappings.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
}

}  // namespace tw
