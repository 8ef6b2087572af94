// The Windows backend of the large blocks: memory reserved and committed by
// the system, whose pages are zeroed and given to the program as they are
// first written. Large pages need a user right that shops' accounts lack,
// so none are asked for.

#include "platform/memory.h"

#include <windows.h>

#include <cstdint>
#include <new>

void PrepareForFilling(void* start, std::size_t size)
{
    (void)start;
    (void)size;
}

CLargeBlock::CLargeBlock(std::size_t size)
{
    if (size == 0)
        return;
    void* block = ::VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (block == nullptr)
        throw std::bad_alloc();
    m_data = static_cast<char*>(block);
    m_size = size;
    m_mapped = size;
}

CLargeBlock::~CLargeBlock()
{
    if (m_data != nullptr)
        ::VirtualFree(m_data, 0, MEM_RELEASE);
}

void CLargeBlock::Shrink(std::size_t used)
{
    SYSTEM_INFO info;
    ::GetSystemInfo(&info);
    const std::uintptr_t page = info.dwPageSize;
    const std::size_t kept = (used + page - 1) & ~(page - 1);
    if (kept >= m_mapped)
        return;
    // The tail is given back (decommitted) but stays reserved, so that the
    // whole block is released at once.
    if (!::VirtualFree(m_data + kept, m_mapped - kept, MEM_DECOMMIT))
        return;
    m_mapped = kept;
    m_size = kept;
}
