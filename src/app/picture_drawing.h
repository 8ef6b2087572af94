#pragma once
// Drawing pictures into the picture frames of dialogs.

#include "ui/drawing.h"
#include "templates/template_image.h"

// Draws a template thumbnail at its own size, centred in the frame whose
// client rectangle is `client`: at ((W - w) / 2, (H - h) / 2). A thumbnail
// larger than its frame is clipped by it, never scaled. A thumbnail too
// short to hold its header is not drawn.
void DrawTemplateImage(CDrawingContext& dc, const Rect& client, const TemplateImage& image);
