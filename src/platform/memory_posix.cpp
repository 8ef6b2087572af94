// The POSIX backend of the large blocks: anonymous mappings, with Linux's
// transparent large pages asked for where the system leaves them to the
// program.

#include "platform/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

namespace {

// Worth it only for blocks of many large pages.
constexpr std::size_t kSmallestBlock = 4u << 20;

std::uintptr_t PageSize()
{
    static const std::uintptr_t size = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

} // namespace

void PrepareForFilling(void* start, std::size_t size)
{
#ifdef MADV_HUGEPAGE
    if (size < kSmallestBlock)
        return;
    // Whole pages inside the block only: the advice applies to whole pages.
    const std::uintptr_t page = PageSize();
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(start) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(start) + size) & ~(page - 1);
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

CLargeBlock::CLargeBlock(std::size_t size)
{
    if (size == 0)
        return;
    void* mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    m_data = static_cast<char*>(mapped);
    m_size = size;
    m_mapped = size;
    PrepareForFilling(m_data, m_size);
}

CLargeBlock::~CLargeBlock()
{
    if (m_data != nullptr)
        ::munmap(m_data, m_mapped);
}

void CLargeBlock::Shrink(std::size_t used)
{
    const std::uintptr_t page = PageSize();
    const std::size_t kept = (used + page - 1) & ~(page - 1);
    if (kept >= m_mapped)
        return;
    if (::munmap(m_data + kept, m_mapped - kept) != 0)
        return; // the room stays mapped; nothing is lost but address space
    m_mapped = kept;
    m_size = kept;
    if (kept == 0)
        m_data = nullptr;
}
