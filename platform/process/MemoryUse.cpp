#include "platform/process/MemoryUse.h"

#include <malloc.h>

namespace platform::process {

namespace {
constexpr int kLargeBlockBytes = 128 * 1024;
}

void returnLargeBlocksWhenFreed()
{
    // Left alone, the allocator raises this threshold to the size of each large block that is freed:
    // once a big picture has gone, later pictures come from the heap, whose freed pages mostly stay
    // with the process. Fixed, a hidden window's pixels really go.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}

} // namespace platform::process
