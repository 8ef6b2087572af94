#include "platform/memory.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

// Worth it only for blocks of many large pages.
constexpr std::size_t kSmallestBlock = 4u << 20;

} // namespace

void PrepareForFilling(void* start, std::size_t size)
{
#ifdef __linux__
    if (size < kSmallestBlock)
        return;
    // Whole pages inside the block only: the advice applies to whole pages.
    constexpr std::uintptr_t kPage = 4096;
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(start) + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(start) + size) & ~(kPage - 1);
    // Large pages are faulted in one at a time as well, but 512 times more
    // bytes each. (Faulting everything in ahead was slower: the system then
    // stops to gather large pages.)
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)start;
    (void)size;
#endif
}
