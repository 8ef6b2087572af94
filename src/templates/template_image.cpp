/*
 * Reads a thumbnail's size straight from its BMP header bytes, checking bounds before the reads.
 */
#include "templates/template_image.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Little-endian on any host; the caller must ensure that four bytes exist at `at`.
std::int32_t ReadInt32(const std::vector<unsigned char>& bytes, std::size_t at)
{
    const std::uint32_t v = std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
                            std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
    return static_cast<std::int32_t>(v);
}

} // namespace

std::optional<TemplateImageSize> TemplateImage::DrawnSize() const
{
    // biWidth and biHeight follow the header's 4-byte size field.
    const std::size_t headerEnd = m_nInfoOffset + 12;
    if (IsEmpty() || headerEnd > m_bytes.size())
        return std::nullopt;
    const std::int64_t w = ReadInt32(m_bytes, m_nInfoOffset + 4);
    // Widened before abs, since -2147483648 has no positive 32-bit counterpart; the INT32_MAX test
    // below then rejects it.
    const std::int64_t h = std::abs(std::int64_t{ReadInt32(m_bytes, m_nInfoOffset + 8)});
    if (w <= 0 || h <= 0 || h > INT32_MAX)
        return std::nullopt;
    return TemplateImageSize{static_cast<int>(w), static_cast<int>(h)};
}
