#pragma once
// Large blocks of memory that are about to be filled.

#include <cstddef>

// Asks the system to back the `size` bytes at `start` (freshly allocated,
// not yet written) with large pages where it can, instead of small pages
// each faulted in as it is first written: a catalogue of 100,000 products
// otherwise spends much of its loading time in page faults. Only a hint:
// where the system offers nothing of the kind, nothing happens.
void PrepareForFilling(void* start, std::size_t size);

// A block of `size` bytes straight from the system, for many small texts
// written once one after another: backed by large pages where the system
// offers them, and costing no memory for the part never written (an upper
// bound is a fine size). Zero-filled. Throws std::bad_alloc when the system
// has no room.
class CLargeBlock {
public:
    explicit CLargeBlock(std::size_t size);
    ~CLargeBlock();
    CLargeBlock(const CLargeBlock&) = delete;
    CLargeBlock& operator=(const CLargeBlock&) = delete;

    char* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }
    // Gives the room behind the first `used` bytes back to the system, once
    // the block is filled for good; Size() becomes at least `used`.
    void Shrink(std::size_t used);

private:
    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_mapped = 0;
};
