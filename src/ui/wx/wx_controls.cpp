/*
 * Draws the pictures and tabs of the dialogs, keeps the rows of their lists and breaks text into
 * lines. ReplayDrawing walks a drawing list onto a device context and carries decoded images from
 * one replay to the next through the caller's cache. The tab strip works out its rectangles afresh
 * for painting, hit testing and clicks, so the three agree. The list owns its cell text while the
 * toolkit holds the selection by row index, so the methods that insert, delete or reorder rows
 * read the selection first and set it again afterwards.
 */
#include "ui/wx/wx_controls.h"

#include "ui/resources.h"
#include "ui/wx/wx_text.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/settings.h>

#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#include <windowsx.h>
#endif

#include <algorithm>

namespace {

// Gives an invalid bitmap for empty or undecodable bytes, so callers test IsOk before drawing. The
// stream reads the bytes in place, so they need to live only for the length of the call.
wxBitmap DecodeBitmap(std::string_view bytes)
{
    if (bytes.empty())
        return wxBitmap();
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage image;
    {
        wxLogNull quiet; // a damaged picture is simply not drawn
        if (!image.LoadFile(in, wxBITMAP_TYPE_ANY))
            return wxBitmap();
    }
    return wxBitmap(image);
}

wxColour ToColour(const Colour& c)
{
    return wxColour(c.red, c.green, c.blue);
}

} // namespace

wxBitmap IconBitmap(int iconId)
{
    return DecodeBitmap(FindIconResource(iconId));
}

void ReplayDrawing(wxDC& dc, const DrawList& drawing, ImageCache& cache)
{
    // Gathers the images this replay meets. Swapped into the cache at the end, it drops those the
    // drawing no longer uses.
    ImageCache used;
    for (const DrawOp& op : drawing) {
        const wxRect r(op.where.left, op.where.top, op.where.Width(), op.where.Height());
        switch (op.kind) {
        case DrawOp::rectangle:
            dc.SetPen(wxPen(ToColour(op.pen), op.penWidth));
            dc.SetBrush(wxBrush(ToColour(op.brush)));
            dc.DrawRectangle(r);
            break;
        case DrawOp::image: {
            if (!op.imageBytes)
                break;
            // Looks among this replay's images first, then among the last one's, and decodes only
            // when both miss. A failed decode is kept as well, as an invalid bitmap, so damaged
            // bytes are not tried again at the next paint.
            auto it = used.find(op.imageBytes.get());
            if (it == used.end()) {
                const auto cached = cache.find(op.imageBytes.get());
                it = cached != cache.end()
                         ? used.insert(*cached).first
                         : used.emplace(op.imageBytes.get(), CachedImage{op.imageBytes, DecodeBitmap(*op.imageBytes)})
                               .first;
            }
            const wxBitmap& bitmap = it->second.bitmap;
            // Scale needs a positive width and height, so an empty or inverted rectangle must stop
            // here.
            if (!bitmap.IsOk() || r.width <= 0 || r.height <= 0)
                break;
            if (bitmap.GetWidth() == r.width && bitmap.GetHeight() == r.height) {
                dc.DrawBitmap(bitmap, r.x, r.y, true);
            } else {
                // The cache holds the bitmap at its own size, so the scaling is done again at each
                // replay.
                const wxImage scaled = bitmap.ConvertToImage().Scale(r.width, r.height, wxIMAGE_QUALITY_HIGH);
                dc.DrawBitmap(wxBitmap(scaled), r.x, r.y, true);
            }
            break;
        }
        case DrawOp::icon: {
            // Icons bypass the cache and are drawn at their own size; only the rectangle's corner
            // counts.
            const wxBitmap icon = IconBitmap(op.iconId);
            if (icon.IsOk())
                dc.DrawBitmap(icon, r.x, r.y, true);
            break;
        }
        }
    }
    cache.swap(used);
}

// ---------------------------------------------------------------- ReportList

ReportList::ReportList(wxWindow* parent, int id, const wxRect& rect, long style)
    : wxListCtrl(parent, id, rect.GetPosition(), rect.GetSize(), style | wxLC_REPORT | wxLC_VIRTUAL)
{
}

// Called by the toolkit while it paints. A row may hold fewer cells than the list has columns;
// Cell answers those with empty text.
wxString ReportList::OnGetItemText(long item, long column) const
{
    return ToWx(Cell(static_cast<int>(item), static_cast<int>(column)));
}

std::vector<int> ReportList::SelectedRows() const
{
    std::vector<int> rows;
    if (GetSelectedItemCount() == 0)
        return rows; // the usual case, known without a walk over the rows
    // The search starts after the row it is given, so -1 includes row 0 and the rows come out in
    // ascending order.
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(static_cast<int>(row));
    return rows;
}

void ReportList::Reselect(const std::vector<int>& rows)
{
    // SelectedRows returns a finished copy, so clearing states does not disturb the walk.
    for (int row : SelectedRows())
        SetItemState(row, 0, wxLIST_STATE_SELECTED);
    for (int row : rows)
        if (row >= 0 && row < RowCount())
            SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

int ReportList::InsertRow(int row, const std::string& text)
{
    row = std::clamp(row, 0, RowCount());
    // Read before the count changes, while the toolkit's indices still match the old rows. With
    // rows 1 and 3 selected, an insertion at 2 leaves 1 alone and moves 3 to 4.
    std::vector<int> selected = SelectedRows();
    m_rows.insert(m_rows.begin() + row, std::vector<std::string>{text});
    SetItemCount(RowCount());
    if (!selected.empty()) {
        for (int& s : selected)
            if (s >= row)
                ++s;
        Reselect(selected);
    }
    Refresh();
    return row;
}

void ReportList::SetCell(int row, int column, const std::string& text)
{
    if (row < 0 || row >= RowCount() || column < 0)
        return;
    std::vector<std::string>& cells = m_rows[static_cast<std::size_t>(row)];
    // Rows grow only as far as they are written: setting column 3 of a one-cell row makes four
    // cells, with 1 and 2 empty.
    if (cells.size() <= static_cast<std::size_t>(column))
        cells.resize(static_cast<std::size_t>(column) + 1);
    cells[static_cast<std::size_t>(column)] = text;
    RefreshItem(row);
}

std::string ReportList::Cell(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0)
        return {};
    const std::vector<std::string>& cells = m_rows[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : std::string();
}

void ReportList::DeleteRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    std::vector<int> kept;
    // Rows below the deleted one move up: with 1, 2 and 4 selected, deleting 2 keeps 1 and 3.
    for (int s : SelectedRows())
        if (s != row)
            kept.push_back(s > row ? s - 1 : s);
    m_rows.erase(m_rows.begin() + row);
    // Clears the selection while the toolkit still has the old count, so that a selected last row
    // is deselected before its index ceases to exist.
    Reselect({});
    SetItemCount(RowCount());
    Reselect(kept);
    Refresh();
}

void ReportList::DeleteAllRows()
{
    m_rows.clear();
    DeleteAllItems();
}

void ReportList::Reorder(const std::vector<int>& newOrder)
{
    // A list of another length changes nothing. The caller must name each old row exactly once,
    // since the rows are moved out of their old places.
    if (static_cast<int>(newOrder.size()) != RowCount())
        return;
    const std::vector<int> selected = SelectedRows();
    std::vector<int> newIndex(newOrder.size());
    std::deque<std::vector<std::string>> rows(newOrder.size());
    for (std::size_t i = 0; i < newOrder.size(); ++i) {
        rows[i] = std::move(m_rows[static_cast<std::size_t>(newOrder[i])]);
        // The inverse of newOrder, needed to follow the selection: for {2, 0, 1} it becomes {1, 2,
        // 0}, so a selected row 2 ends up selected at 0.
        newIndex[static_cast<std::size_t>(newOrder[i])] = static_cast<int>(i);
    }
    m_rows = std::move(rows);
    std::vector<int> moved;
    for (int s : selected)
        moved.push_back(newIndex[static_cast<std::size_t>(s)]);
    Reselect(moved);
    Refresh();
}

bool ReportList::IsRowSelected(int row) const
{
    return row >= 0 && row < RowCount() && GetItemState(row, wxLIST_STATE_SELECTED) != 0;
}

void ReportList::SelectRow(int row, bool selected)
{
    // The last argument is a mask: only the selected state changes, and the row's other states,
    // such as focus, stay.
    if (row >= 0 && row < RowCount())
        SetItemState(row, selected ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
}

// ---------------------------------------------------------------- PictureWindow

PictureWindow::PictureWindow(wxWindow* parent, int id, const wxRect& rect, long style, int bitmapId, bool blackFrame,
                             bool realSize)
    : wxWindow(parent, id, rect.GetPosition(), rect.GetSize(), style | wxFULL_REPAINT_ON_RESIZE),
      m_bitmap(DecodeBitmap(FindBitmapResource(bitmapId))), m_bBlackFrame(blackFrame)
{
    // The buffered paint context in OnPaint requires this style. The system then erases nothing,
    // so Draw must fill the whole area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (m_bitmap.IsOk() && realSize) {
        // A bitmap shown at its own size sizes its control, as on the platform.
        SetClientSize(m_bitmap.GetWidth(), m_bitmap.GetHeight());
    }
    Bind(wxEVT_PAINT, &PictureWindow::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
        if (m_onClick)
            m_onClick();
    });
}

void PictureWindow::SetDrawing(DrawList drawing)
{
    if (drawing == m_drawing)
        return;
    m_drawing = std::move(drawing);
    // No erase is needed, as Draw clears the background first.
    Refresh(false);
}

void PictureWindow::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void PictureWindow::Draw(wxDC& dc)
{
    // The parent's colour lets the parts that no picture covers blend into the dialog.
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    if (m_bitmap.IsOk())
        dc.DrawBitmap(m_bitmap, 0, 0, true);
    ReplayDrawing(dc, m_drawing, m_cache);
    if (m_bBlackFrame) {
        const wxSize size = GetClientSize();
        dc.SetPen(*wxBLACK_PEN);
        // Without a transparent brush the frame would fill its inside and hide what was just
        // drawn.
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(0, 0, size.x, size.y);
    }
}

// ---------------------------------------------------------------- TabStrip

TabStrip::TabStrip(wxWindow* parent, int id, const wxRect& rect)
    : wxWindow(parent, id, rect.GetPosition(), rect.GetSize(), wxFULL_REPAINT_ON_RESIZE)
{
    Bind(wxEVT_PAINT, &TabStrip::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &TabStrip::OnClick, this);
}

void TabStrip::InsertItem(int index, const wxString& text)
{
    const int at = std::clamp(index, 0, GetCount());
    m_items.insert(m_items.begin() + at, text);
    // The first tab becomes current by itself, without a call to the change handler.
    if (m_nSelection < 0)
        m_nSelection = 0;
    Refresh();
}

void TabStrip::SetSelection(int index)
{
    // An index out of range leaves no tab current. The change handler is not called here but in
    // OnClick, so a change made by the program is not reported back to it.
    m_nSelection = (index >= 0 && index < GetCount()) ? index : -1;
    Refresh();
}

std::vector<wxRect> TabStrip::TabRects() const
{
    std::vector<wxRect> rects;
    // Text 40 pixels wide in a font 16 high gives a tab of 56 by 24; the first lies at x 2, the
    // next at 58.
    const int height = GetCharHeight() + 8;
    int x = 2;
    for (const wxString& item : m_items) {
        const int width = GetTextExtent(item).x + 16;
        rects.emplace_back(x, 2, width, height);
        x += width;
    }
    return rects;
}

#ifdef __WXMSW__
WXLRESULT TabStrip::MSWWindowProc(WXUINT message, WXWPARAM wParam, WXLPARAM lParam)
{
    // Windows puts each new control below the ones made before it, so the
    // tab control, made first, lies above the controls drawn on its page.
    // As the system's own tab control does, its page lets the pointer
    // through to them; only the tabs take clicks.
    if (message == WM_NCHITTEST) {
        // The message carries screen coordinates, which are negative on a monitor left of or above
        // the main one; these macros keep the sign.
        const wxPoint at = ScreenToClient(wxPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        const std::vector<wxRect> tabs = TabRects();
        if (std::none_of(tabs.begin(), tabs.end(), [&](const wxRect& tab) { return tab.Contains(at); }))
            return HTTRANSPARENT;
    }
    return wxWindow::MSWWindowProc(message, wParam, lParam);
}
#endif

wxRect TabStrip::TabRect(int index) const
{
    const std::vector<wxRect> tabs = TabRects();
    return index >= 0 && index < static_cast<int>(tabs.size()) ? tabs[static_cast<std::size_t>(index)] : wxRect();
}

void TabStrip::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // TabRects measures with the window's font, so the text must be drawn in the same one to fit.
    dc.SetFont(GetFont());
    const wxSize size = GetClientSize();
    const std::vector<wxRect> tabs = TabRects();
    // GetBottom is the last row inside the tab: top 2 and height 24 give 25, so the page starts at
    // 26.
    const int pageTop = tabs.empty() ? 0 : tabs.front().GetBottom() + 1;
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    dc.SetPen(wxPen(shadow));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, pageTop, size.x, size.y - pageTop);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        wxRect r = tabs[i];
        const bool selected = static_cast<int>(i) == m_nSelection;
        if (selected) {
            // The current tab stands out over the frame.
            r.Inflate(1, 0);
            // A tab from 2 with height 24 now runs from 0 with height 27; its last row, 26, lies
            // on the frame's top line.
            r.y -= 2;
            r.height += 3;
        }
        dc.SetBrush(wxBrush(selected ? GetParent()->GetBackgroundColour()
                                     : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE).ChangeLightness(92)));
        dc.DrawRoundedRectangle(r, 2);
        dc.DrawText(m_items[i], r.x + 8, r.y + (r.height - dc.GetCharHeight()) / 2);
    }
}

void TabStrip::OnClick(wxMouseEvent& event)
{
    const std::vector<wxRect> tabs = TabRects();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // A click on the current tab matches nothing and so reports no change.
        if (tabs[i].Contains(event.GetPosition()) && static_cast<int>(i) != m_nSelection) {
            // Selected before the handler runs, so that a handler asking for the selection gets
            // the new tab.
            SetSelection(static_cast<int>(i));
            if (m_onChange)
                m_onChange(m_nSelection);
            return;
        }
    }
}

// ---------------------------------------------------------------- wrapping

wxString WrapToWidth(const wxWindow& window, const wxString& text, int width)
{
    if (width <= 0)
        return text;
    wxString out;
    wxString line;
    int lastBlank = -1; // position in `line` after which a break between words is possible
    for (wxUniChar c : text) {
        if (c == '\n') {
            out += line + '\n';
            line.clear();
            lastBlank = -1;
            continue;
        }
        line += c;
        if (c == ' ')
            lastBlank = static_cast<int>(line.length());
        // A line of one character is accepted even when it is too wide; otherwise a very narrow
        // width would put out empty lines.
        if (window.GetTextExtent(line).x <= width || line.length() == 1)
            continue;
        // Only an ASCII character carries its word over. Another character, such as a Japanese
        // one, or a blank starts the next line itself.
        if (lastBlank > 0 && c.IsAscii() && c != ' ') {
            // Break after the last blank, carrying the word over.
            out += line.Left(static_cast<size_t>(lastBlank)).Trim() + '\n';
            line = line.Mid(static_cast<size_t>(lastBlank));
        } else {
            out += line.Left(line.length() - 1) + '\n';
            line = wxString(c);
        }
        // The old position belonged to the line just put out, and a word carried over holds no
        // blank.
        lastBlank = -1;
    }
    return out + line;
}
