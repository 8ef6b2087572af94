#pragma once
// Drawing through a drawing context, without a toolkit.
//
// A dialog draws into a control (or into its own client area) during its
// paint handler. The drawing is kept as a short list of operations that the
// peer replays whenever the control is painted: the wxWidgets peer onto the
// screen, the in-memory peer into a list that tests read back.

#include "ui/dialog_template.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

struct DrawOp {
    enum Kind {
        rectangle, // a rectangle drawn with a solid pen and filled with a solid brush
        image,     // an encoded image (BMP, PNG, JPEG, GIF) stretched over `where`
        icon,      // an icon resource at `where`'s top-left, at its own size
    };
    Kind kind = rectangle;
    Rect where; // pixels, in the control's client area
    Colour pen;
    int penWidth = 1;
    Colour brush;
    // image: the encoded bytes, shared so that replays copy nothing
    std::shared_ptr<const std::string> imageBytes;
    int iconId = 0;

    // Equal when they draw the same; images compare by their bytes, so that a
    // paint handler that hands over a fresh copy of the same picture changes
    // nothing (and does not make the control repaint itself without end).
    friend bool operator==(const DrawOp& a, const DrawOp& b);
};

using DrawList = std::vector<DrawOp>;

// The drawing context of one control (or of the dialog, control 0) for one
// paint. What it gathers replaces the control's earlier drawing when the
// context ends.
class CDrawingContext {
public:
    CDrawingContext() = default;
    explicit CDrawingContext(Rect clientRect) : m_clientRect(clientRect) {}

    const Rect& ClientRect() const { return m_clientRect; }

    void Rectangle(const Rect& where, Colour pen, int penWidth, Colour brush);
    // Stretches the encoded image over `where`; the aspect ratio is not kept.
    void DrawImage(std::shared_ptr<const std::string> encodedImage, const Rect& where);
    // Draws the image at its own size with its top-left corner at (x, y); a
    // part outside the client area is clipped. `width`/`height` are its size.
    void DrawImageAt(std::shared_ptr<const std::string> encodedImage, int x, int y, int width, int height);
    void DrawIcon(int iconId, int x, int y, int width, int height);

    const DrawList& Operations() const { return m_ops; }

private:
    Rect m_clientRect;
    DrawList m_ops;
};
