/*
 * Records drawing calls as operations in call order, and compares operations by what they draw.
 */
#include "ui/drawing.h"

#include <utility>

bool operator==(const DrawOp& a, const DrawOp& b)
{
    // A shared image is equal without reading its bytes. Two null images are equal too; a null and
    // an image are not.
    const bool sameImage =
        a.imageBytes == b.imageBytes || (a.imageBytes && b.imageBytes && *a.imageBytes == *b.imageBytes);
    return a.kind == b.kind && a.where == b.where && a.pen == b.pen && a.penWidth == b.penWidth && a.brush == b.brush &&
           sameImage && a.iconId == b.iconId;
}

void CDrawingContext::Rectangle(const Rect& where, Colour pen, int penWidth, Colour brush)
{
    // Fields this kind does not use keep their defaults. Equality compares them as well, so a
    // stray value would make equal drawings differ.
    DrawOp op;
    op.kind = DrawOp::rectangle;
    op.where = where;
    op.pen = pen;
    op.penWidth = penWidth;
    op.brush = brush;
    m_ops.push_back(std::move(op));
}

void CDrawingContext::DrawImage(std::shared_ptr<const std::string> encodedImage, const Rect& where)
{
    DrawOp op;
    op.kind = DrawOp::image;
    op.where = where;
    op.imageBytes = std::move(encodedImage);
    m_ops.push_back(std::move(op));
}

void CDrawingContext::DrawImageAt(std::shared_ptr<const std::string> encodedImage, int x, int y, int width, int height)
{
    DrawImage(std::move(encodedImage), RectAt(x, y, width, height));
}

void CDrawingContext::DrawIcon(int iconId, int x, int y, int width, int height)
{
    DrawOp op;
    op.kind = DrawOp::icon;
    op.where = RectAt(x, y, width, height);
    op.iconId = iconId;
    m_ops.push_back(std::move(op));
}
