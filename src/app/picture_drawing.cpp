#include "app/picture_drawing.h"

#include "platform/file.h"
#include "platform/message_box.h"
#include "text/encoding.h"
#include "ui/ui_peer.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <new>

std::optional<CPicture> LoadPictureFile(const std::string& sjisPath)
{
    CFile file;
    if (!file.Open(sjisPath, CFile::modeRead)) {
        ShowMessage(sjisPath + Sjis("がありません"));
        return std::nullopt;
    }
    auto bytes = std::make_shared<std::string>();
    try {
        *bytes = file.ReadAll();
    } catch (const std::bad_alloc&) {
        ShowMessage(Sjis("メモリが確保できません。"));
        return std::nullopt;
    } catch (const CFileException& e) {
        // A preview never ends the command that asked for it. A folder opens
        // here but not on Windows, where it is a file that is not there.
        if (e.GetOsError() == EISDIR)
            ShowMessage(sjisPath + Sjis("がありません"));
        else
            ShowMessage(Sjis("一度に読み込むことができません。"));
        return std::nullopt;
    }
    file.Close();
    if (bytes->empty()) {
        // What Windows reports for it: a memory block of no bytes cannot be locked.
        ShowMessage(Sjis("GlobalLock失敗"));
        return std::nullopt;
    }
    const auto size = GetUiPeer().DecodeImageSize(*bytes);
    if (!size) {
        ShowMessage(Sjis("IStream失敗"));
        return std::nullopt;
    }
    return CPicture{std::move(bytes), size->first, size->second};
}

void DrawPictureInFrame(CDrawingContext& dc, const Rect& clientRect, const std::optional<CPicture>& picture)
{
    if (!picture || !picture->bytes)
        return;
    dc.DrawImage(picture->bytes, Rect{0, 0, clientRect.right, clientRect.bottom});
}

namespace {

std::int32_t ReadInt32(const std::vector<unsigned char>& bytes, std::size_t at)
{
    const std::uint32_t v = std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
                            std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
    return static_cast<std::int32_t>(v);
}

} // namespace

void DrawTemplateImage(CDrawingContext& dc, const Rect& clientRect, const TemplateImage& image)
{
    // biWidth and biHeight follow the header's 4-byte size field.
    const std::size_t headerEnd = image.m_nInfoOffset + 12;
    if (image.IsEmpty() || headerEnd > image.m_bytes.size())
        return;
    const std::int64_t w = ReadInt32(image.m_bytes, image.m_nInfoOffset + 4);
    // A negative height marks rows stored top-down; the picture is as tall.
    const std::int64_t h = std::abs(std::int64_t{ReadInt32(image.m_bytes, image.m_nInfoOffset + 8)});
    if (w <= 0 || h <= 0 || h > INT32_MAX)
        return;
    const int x = static_cast<int>((clientRect.Width() - w) / 2);
    const int y = static_cast<int>((clientRect.Height() - h) / 2);
    auto bytes = std::make_shared<const std::string>(image.m_bytes.begin(), image.m_bytes.end());
    dc.DrawImageAt(std::move(bytes), x, y, static_cast<int>(w), static_cast<int>(h));
}
