#pragma once
// A template thumbnail: a Windows BMP file kept whole in memory, with the
// positions that drawing needs. Nothing in it is validated when it is read;
// whoever draws it checks the positions against the size of the bytes.

#include <cstddef>
#include <optional>
#include <vector>

// A thumbnail's size in pixels.
struct TemplateImageSize {
    int width = 0;
    int height = 0;
};

struct TemplateImage {
    // The whole file; empty when the template has no readable thumbnail.
    std::vector<unsigned char> m_bytes;
    // BITMAPINFO, right behind the 14-byte BITMAPFILEHEADER.
    std::size_t m_nInfoOffset = 0;
    // The pixel data: the header's bfOffBits; 0 when the file is too short to hold it.
    std::size_t m_nBitsOffset = 0;

    bool IsEmpty() const { return m_bytes.empty(); }

    // The size it is drawn at: biWidth by biHeight of its header, a negative
    // height (rows stored top-down) counting as tall as it is. Nothing when
    // the header does not fit in the bytes or gives no size.
    std::optional<TemplateImageSize> DrawnSize() const;
};
