#include "app/picture_drawing.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The part of the BITMAPINFOHEADER that drawing reads: biSize, biWidth, biHeight.
constexpr std::size_t kInfoHeaderPrefix = 12;

std::int32_t ReadInt32(const std::vector<unsigned char>& bytes, std::size_t at)
{
    const std::uint32_t value = static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
                                static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
                                static_cast<std::uint32_t>(bytes[at + 3]) << 24;
    return static_cast<std::int32_t>(value);
}

} // namespace

void DrawTemplateImage(CDrawingContext& dc, const Rect& client, const TemplateImage& image)
{
    const std::vector<unsigned char>& bytes = image.m_bytes;
    if (image.m_nInfoOffset + kInfoHeaderPrefix > bytes.size())
        return;
    const std::int64_t w = ReadInt32(bytes, image.m_nInfoOffset + 4);
    // A negative height marks rows stored top-down; the picture is as tall
    // either way.
    const std::int64_t h = std::abs(static_cast<std::int64_t>(ReadInt32(bytes, image.m_nInfoOffset + 8)));
    if (w <= 0 || h <= 0 || h > INT32_MAX)
        return;
    const int x = static_cast<int>((client.Width() - w) / 2);
    const int y = static_cast<int>((client.Height() - h) / 2);
    dc.DrawImageAt(std::make_shared<const std::string>(bytes.begin(), bytes.end()), x, y, static_cast<int>(w),
                   static_cast<int>(h));
}
