#pragma once
// Preparing large blocks of memory that are about to be filled.

#include <cstddef>

// Asks the system to back the `size` bytes at `start` (freshly allocated,
// not yet written) with large pages where it can, instead of small pages
// each faulted in as it is first written: a catalogue of 100,000 products
// otherwise spends much of its loading time in page faults. Only a hint:
// where the system offers nothing of the kind, nothing happens.
void PrepareForFilling(void* start, std::size_t size);
