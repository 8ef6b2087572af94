#pragma once
// The controls that the toolkit has no direct counterpart for: a picture
// frame that shows a resource bitmap and the drawing of its dialog, and a tab
// control that is only a row of tabs over a frame (the dialog's own controls
// lie on top of it).

#include "ui/drawing.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/listctrl.h>
#include <wx/window.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Replays a drawing list on `dc`. Decoded images are kept in `cache`, keyed by
// the encoded bytes they came from; it keeps only the images of the drawing
// last replayed, and holds their bytes, so that no other picture's bytes can
// come to lie at a cached address.
struct CachedImage {
    std::shared_ptr<const std::string> bytes;
    wxBitmap bitmap;
};
using ImageCache = std::map<const std::string*, CachedImage>;
void ReplayDrawing(wxDC& dc, const DrawList& drawing, ImageCache& cache);

// The bitmap of an icon resource, or an invalid bitmap.
wxBitmap IconBitmap(int iconId);

class PictureWindow : public wxWindow {
public:
    PictureWindow(wxWindow* parent, int id, const wxRect& rect, long style, int bitmapId, bool blackFrame,
                  bool realSize);

    // Replaces the drawing; repaints only when it changed.
    void SetDrawing(DrawList drawing);
    void SetClickHandler(std::function<void()> handler) { m_onClick = std::move(handler); }
    bool HasResourceBitmap() const { return m_bitmap.IsOk(); }
    // Draws the control's content onto `dc`: its paint, and tests.
    void Draw(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);

    wxBitmap m_bitmap;
    bool m_bBlackFrame;
    DrawList m_drawing;
    ImageCache m_cache;
    std::function<void()> m_onClick;
};

class TabStrip : public wxWindow {
public:
    TabStrip(wxWindow* parent, int id, const wxRect& rect);

    void InsertItem(int index, const wxString& text);
    int GetCount() const { return static_cast<int>(m_items.size()); }
    int GetSelection() const { return m_nSelection; }
    void SetSelection(int index);
    // Called when the user picks another tab.
    void SetChangeHandler(std::function<void(int)> handler) { m_onChange = std::move(handler); }
    // Where the tab at `index` is drawn; empty when there is none.
    wxRect TabRect(int index) const;

private:
    std::vector<wxRect> TabRects() const;
#ifdef __WXMSW__
    WXLRESULT MSWWindowProc(WXUINT message, WXWPARAM wParam, WXLPARAM lParam) override;
#endif
    void OnPaint(wxPaintEvent& event);
    void OnClick(wxMouseEvent& event);

    std::vector<wxString> m_items;
    int m_nSelection = -1;
    std::function<void(int)> m_onChange;
};

// A report-style list view that keeps its rows itself (the toolkit's virtual
// list): the toolkit asks only for the cells in view, so that filling or
// reordering ten thousand rows makes no toolkit item per cell. Cells are kept
// as the program's Shift-JIS text and converted when shown. The selection
// stays with its row when rows are inserted, deleted or reordered.
class ReportList : public wxListCtrl {
public:
    ReportList(wxWindow* parent, int id, const wxRect& rect, long style);

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    // Inserts a row holding `text` in column 0 at `row` (clamped); returns its index.
    int InsertRow(int row, const std::string& text);
    void SetCell(int row, int column, const std::string& text);
    std::string Cell(int row, int column) const;
    void DeleteRow(int row);
    void DeleteAllRows();
    // newOrder[i] is the old index of row i.
    void Reorder(const std::vector<int>& newOrder);
    bool IsRowSelected(int row) const;
    void SelectRow(int row, bool selected);

protected:
    wxString OnGetItemText(long item, long column) const override;

private:
    std::vector<int> SelectedRows() const;
    // Selects exactly `rows` (after the row count changed).
    void Reselect(const std::vector<int>& rows);

    // Rows are filled at the top, one at a time (the newest product first).
    std::deque<std::vector<std::string>> m_rows;
};

// `text` broken into lines that fit `width` pixels in `window`'s font:
// between words where there are blanks, otherwise between characters (as
// Japanese text is broken).
wxString WrapToWidth(const wxWindow& window, const wxString& text, int width);
