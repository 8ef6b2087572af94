#include "app/picture_drawing.h"

#include "platform/file.h"
#include "platform/message_box.h"
#include "text/encoding.h"
#include "ui/ui_peer.h"

#include <new>

std::optional<CPicture> LoadPictureFile(const std::string& sjisPath)
{
    // A folder is no picture file: on Windows it does not even open.
    CFile file;
    if (IsFolder(sjisPath) || !file.Open(sjisPath, CFile::modeRead)) {
        ShowMessage(sjisPath + Sjis("がありません"));
        return std::nullopt;
    }
    auto bytes = std::make_shared<std::string>();
    try {
        *bytes = file.ReadAll();
    } catch (const std::bad_alloc&) {
        ShowMessage(Sjis("メモリが確保できません。"));
        return std::nullopt;
    } catch (const CFileException&) {
        // A preview never ends the command that asked for it.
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

void DrawTemplateImage(CDrawingContext& dc, const Rect& clientRect, const TemplateImage& image)
{
    const std::optional<TemplateImageSize> size = image.DrawnSize();
    if (!size)
        return;
    const int x = (clientRect.Width() - size->width) / 2;
    const int y = (clientRect.Height() - size->height) / 2;
    auto bytes = std::make_shared<const std::string>(image.m_bytes.begin(), image.m_bytes.end());
    dc.DrawImageAt(std::move(bytes), x, y, size->width, size->height);
}
