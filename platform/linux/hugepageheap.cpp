#include "platform/linux/hugepageheap.h"

#include <cstdint>
#include <cstdlib>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace hugepageheap {

std::size_t reserve(std::size_t bytes)
{
// A sanitizer's allocator keeps a heap of its own.
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE) && !defined(__SANITIZE_ADDRESS__)
    constexpr std::uintptr_t hugePage = std::uintptr_t(2) << 20;
    // Blocks up to this size come from the heap: a block in a mapping of its
    // own would fault page by page again. malloc_trim gives the heap back.
    constexpr int largestHeapBlock = 32 << 20;
    mallopt(M_MMAP_THRESHOLD, largestHeapBlock);

    // Free space at the top of the heap goes back to the system only beyond
    // the reserve (and when malloc_trim asks), so the reserve stays.
    mallopt(M_TRIM_THRESHOLD, int(bytes));

    // One growth of the heap by `bytes`: a block just larger than the free
    // space at its top makes malloc grow it, by the block and the top pad.
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    mallopt(M_TOP_PAD, int(bytes));
    void *grow = std::malloc(mallinfo2().keepcost + 4096);
    std::free(grow);
    mallopt(M_TOP_PAD, 128 * 1024); // malloc's default again
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));

    const std::uintptr_t first = (before + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t last = after & ~(hugePage - 1);
    if (!grow || last <= first)
        return 0;
    if (madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE) != 0)
        return 0;
    return last - first;
#else
    (void)bytes;
    return 0;
#endif
}

}
