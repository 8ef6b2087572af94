#pragma once
// A template thumbnail: a Windows BMP file kept whole in memory, with the
// positions that drawing needs. Nothing in it is validated when it is read;
// whoever draws it checks the positions against the size of the bytes.

#include <cstddef>
#include <vector>

struct TemplateImage {
    // The whole file; empty when the template has no readable thumbnail.
    std::vector<unsigned char> m_bytes;
    // BITMAPINFO, right behind the 14-byte BITMAPFILEHEADER.
    std::size_t m_nInfoOffset = 0;
    // The pixel data: the header's bfOffBits; 0 when the file is too short to hold it.
    std::size_t m_nBitsOffset = 0;

    bool IsEmpty() const { return m_bytes.empty(); }
};
