#pragma once
// Pictures in dialogs: the product picture that the entry dialog previews,
// stretched over its frame, and the template thumbnails, drawn centred at
// their own size.

#include "templates/template_image.h"
#include "ui/drawing.h"

#include <memory>
#include <optional>
#include <string>

// A decoded picture: the file's bytes, which the drawing hands to the peer
// (the same bytes at every paint), and its size in pixels.
struct CPicture {
    std::shared_ptr<const std::string> bytes;
    int width = 0;
    int height = 0;
};

// Reads the whole file at `sjisPath` and decodes it with the toolkit's image
// loader. Nothing, after a message box, when the file cannot be opened (the
// path followed by "がありません"), when it is empty ("GlobalLock失敗"), when
// it cannot be read whole ("一度に読み込むことができません。"), when memory
// runs out ("メモリが確保できません。") or when it does not decode ("IStream失敗").
std::optional<CPicture> LoadPictureFile(const std::string& sjisPath);

// Stretches the picture over the whole client rectangle of a frame, without
// keeping its aspect ratio. Without a picture nothing is drawn.
void DrawPictureInFrame(CDrawingContext& dc, const Rect& clientRect, const std::optional<CPicture>& picture);

// Draws a thumbnail at its own size (the width and height its BITMAPINFO
// header gives), centred in the client rectangle: a larger one gets negative
// offsets and is clipped. A thumbnail too short to hold its header is not
// drawn.
void DrawTemplateImage(CDrawingContext& dc, const Rect& clientRect, const TemplateImage& image);
