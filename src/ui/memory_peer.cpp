/*
 * Plays dialogs without a screen: each window is a set of plain records, and a script acts as the
 * user. The peer installs itself when constructed and builds a CMemoryDialog from a template on
 * request. RunModal takes the next queued script and runs it against the dialog. The script's
 * actions pass Acting, change the records and notify the CDialog, whose handlers come back through
 * the window calls to the same records. Calls that change a control report an unknown number to
 * the peer's Fail; the plain getters answer with a default. The end of the file reads image sizes
 * from header bytes.
 */
#include "ui/memory_peer.h"

#include "text/encoding.h"
#include "text/sjis.h"
#include "ui/dialog.h"

#include <algorithm>
#include <cstdint>

namespace {

// Static, so that the reference outlives the call.
const MemoryControl& NoControl()
{
    static const MemoryControl none;
    return none;
}

// Only CR LF pairs count as breaks. "a\r\nb\r\n" has three lines, the last one empty.
int CountLines(const std::string& text)
{
    if (text.empty())
        return 1;
    int lines = 1;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++lines;
    return lines;
}

bool InRange(int index, std::size_t size)
{
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

} // namespace

// ---------------------------------------------------------------- CMemoryDialog

CMemoryDialog::CMemoryDialog(CMemoryUiPeer& peer, CDialog& dialog, const DialogTemplate& tmpl, CMemoryDialog* parent)
    : m_peer(peer), m_dialog(dialog), m_tmpl(tmpl), m_pParent(parent)
{
    m_clientRect = DialogUnitsToPixels(RectAt(0, 0, tmpl.width, tmpl.height), peer.Base());
    for (const ControlTemplate& t : tmpl.controls) {
        MemoryControl c;
        c.tmpl = t;
        c.rect = DialogUnitsToPixels(t.place, peer.Base());
        c.text = t.text;
        // Creation order matters later: Click finds radio groups by it, and PressEnter takes the
        // first default button.
        m_controls.push_back(std::move(c));
    }
    // The peer holds a raw pointer until the destructor removes it, so the peer must outlive its
    // windows.
    m_peer.m_windows.push_back(this);
}

CMemoryDialog::~CMemoryDialog()
{
    auto& windows = m_peer.m_windows;
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

// Number 0 is the dialog's own client area and is never looked up in the list. Where controls
// share a number, the first is found.
MemoryControl* CMemoryDialog::Find(int id)
{
    if (id == 0)
        return &m_surface;
    for (MemoryControl& c : m_controls)
        if (c.tmpl.id == id)
            return &c;
    return nullptr;
}

const MemoryControl* CMemoryDialog::Find(int id) const
{
    return const_cast<CMemoryDialog*>(this)->Find(id);
}

// For calls that change a control. An unknown number is reported and yields a scratch record, so
// callers can write to the result without a null test.
MemoryControl& CMemoryDialog::Need(int id)
{
    if (MemoryControl* c = Find(id))
        return *c;
    m_peer.Fail("dialog " + std::to_string(m_tmpl.id) + " has no control " + std::to_string(id));
    static MemoryControl scratch;
    // Cleared on each miss, so that nothing written after an earlier miss shows up here.
    scratch = MemoryControl();
    return scratch;
}

// Gate for the user's actions: the window must be visible or in its modal run, and not yet ended.
// Once EndModal has run, further actions of the script are reported and do nothing.
bool CMemoryDialog::Acting(const char* what)
{
    if (!m_bEnded && (m_bVisible || m_bModal))
        return true;
    m_peer.Fail(std::string(what) + " on dialog " + std::to_string(m_tmpl.id) + ", which is not open");
    return false;
}

// Used by the readers meant for tests. Unlike GetText and the other window getters, it reports an
// unknown number.
const MemoryControl& CMemoryDialog::Control(int id) const
{
    const MemoryControl* c = Find(id);
    if (!c) {
        m_peer.Fail("dialog " + std::to_string(m_tmpl.id) + " has no control " + std::to_string(id));
        return NoControl();
    }
    return *c;
}

std::string CMemoryDialog::TextUtf8(int id) const
{
    return sjis::ToUtf8(Control(id).text);
}

const DrawList& CMemoryDialog::Drawing(int id) const
{
    return Control(id).drawing;
}

int CMemoryDialog::Invalidations(int id) const
{
    return Control(id).invalidations;
}

std::vector<std::string> CMemoryDialog::RowTexts(int id, int column) const
{
    std::vector<std::string> texts;
    // A row holds only the cells set so far. A short row gives an empty text, which keeps the
    // result at one entry per row.
    for (const MemoryControl::Row& row : Control(id).rows)
        texts.push_back(InRange(column, row.cells.size()) ? row.cells[static_cast<std::size_t>(column)]
                                                          : std::string());
    return texts;
}

// Acting as the user

void CMemoryDialog::Click(int id)
{
    if (!Acting("click"))
        return;
    MemoryControl& c = Need(id);
    if (!c.enabled || !c.shown) {
        m_peer.Fail("click on control " + std::to_string(id) + ", which is disabled or hidden");
        return;
    }
    // The check changes before the handler is told, so a handler that calls GetCheck sees the new
    // state.
    if (c.tmpl.kind == ControlKind::checkBox) {
        c.check = c.check ? 0 : 1;
    } else if (c.tmpl.kind == ControlKind::radioButton) {
        // Clear the other radio buttons of the group this one belongs to.
        auto self =
            std::find_if(m_controls.begin(), m_controls.end(), [&](const MemoryControl& m) { return &m == &c; });
        // Walks back to the start of the group: a button with kGroup, or one with no radio button
        // before it. With buttons A (kGroup), B, C (kGroup), D, a click on B goes back to A.
        auto first = self;
        while (first != m_controls.begin() && !(first->tmpl.style & cs::kGroup) &&
               std::prev(first)->tmpl.kind == ControlKind::radioButton)
            --first;
        for (auto it = first; it != m_controls.end() && it->tmpl.kind == ControlKind::radioButton; ++it) {
            // The next kGroup button belongs to another group. In the example above, clearing
            // stops at C, so C and D keep their state.
            if (it != first && (it->tmpl.style & cs::kGroup))
                break;
            it->check = 0;
        }
        c.check = 1;
    }
    if (c.tmpl.kind == ControlKind::pushButton || c.tmpl.kind == ControlKind::checkBox ||
        c.tmpl.kind == ControlKind::radioButton)
        m_nFocus = id;
    // OK and Cancel are sent as commands, the same notification Enter and Esc end in, so the
    // dialog handles mouse and keyboard alike.
    if (id == IDOK || id == IDCANCEL)
        m_dialog.Notify(id, ::Notify::command);
    else
        m_dialog.Notify(id, ::Notify::click);
}

void CMemoryDialog::Type(int id, const std::string& sjisText)
{
    if (!Acting("typing"))
        return;
    MemoryControl& c = Need(id);
    if (!c.enabled || (c.tmpl.style & cs::kReadOnly)) {
        m_peer.Fail("typing into control " + std::to_string(id) + ", which does not take input");
        return;
    }
    // The focus moves first, so the killFocus handler of the edit being left runs before this text
    // changes.
    if (m_nFocus != id)
        FocusTo(id);
    // The new text replaces the old. The limit is in bytes, and zero or less means no limit.
    c.text = c.limit > 0 ? std::string(sjis::WholeCharPrefix(sjisText, static_cast<std::size_t>(c.limit))) : sjisText;
}

void CMemoryDialog::TypeUtf8(int id, const std::string& utf8Text)
{
    const auto text = sjis::FromUtf8(utf8Text);
    if (!text) {
        // The real controls refuse such characters at entry.
        m_peer.Fail("text that Shift-JIS cannot hold typed into control " + std::to_string(id));
        return;
    }
    Type(id, *text);
}

void CMemoryDialog::FocusTo(int id)
{
    if (!Acting("focus change"))
        return;
    const int previous = m_nFocus;
    // Set before the notification, so that a killFocus handler that puts the focus elsewhere, such
    // as back on a faulty field, is not overruled afterwards.
    m_nFocus = id;
    const MemoryControl* old = Find(previous);
    if (previous != id && old && old->tmpl.kind == ControlKind::edit)
        m_dialog.Notify(previous, ::Notify::killFocus);
}

// Enter goes to the first taker: a focused button, an edit with kWantReturn, the default button,
// or, when the template has none, the dialog itself as IDOK.
void CMemoryDialog::PressEnter()
{
    if (!Acting("Enter"))
        return;
    if (const MemoryControl* focus = Find(m_nFocus); focus && m_nFocus != 0) {
        if (focus->tmpl.kind == ControlKind::pushButton) {
            Click(m_nFocus); // a focused button takes Enter itself
            return;
        }
        if (focus->tmpl.kind == ControlKind::edit && (focus->tmpl.style & cs::kWantReturn)) {
            Need(m_nFocus).text += "\r\n"; // a new line in a multi-line edit
            return;
        }
    }
    for (const MemoryControl& c : m_controls)
        if (c.tmpl.kind == ControlKind::pushButton && (c.tmpl.style & cs::kDefault)) {
            if (c.enabled)
                Click(c.tmpl.id);
            // A disabled default button uses up the key; IDOK is not sent in its place.
            return;
        }
    m_dialog.Notify(IDOK, ::Notify::command);
}

void CMemoryDialog::PressEscape()
{
    // No Cancel button is looked for, so Esc also works in a dialog that has none.
    if (Acting("Esc"))
        m_dialog.Notify(IDCANCEL, ::Notify::command);
}

void CMemoryDialog::CloseBox()
{
    if (Acting("close box"))
        m_dialog.Notify(IDCANCEL, ::Notify::command);
}

void CMemoryDialog::DoubleClick(int id)
{
    if (Acting("double click"))
        m_dialog.Notify(id, ::Notify::doubleClick);
}

void CMemoryDialog::ColumnClick(int id, int column)
{
    // The rows and the sort mark stay as they are unless the handler changes them.
    if (Acting("column click"))
        m_dialog.Notify(id, ::Notify::columnClick, {column});
}

void CMemoryDialog::SelectRow(int id, int row, bool selected)
{
    if (!Acting("row selection"))
        return;
    // The record changes first, so the handler reads the new selection. ListSetSelected itself
    // sends nothing, so program code that selects rows does not set off its own handler.
    ListSetSelected(id, row, selected);
    m_dialog.Notify(id, ::Notify::selChange, {row});
}

void CMemoryDialog::SelectLine(int id, int index)
{
    if (!Acting("line selection"))
        return;
    BoxSetCurSel(id, index);
    m_dialog.Notify(id, ::Notify::selChange, {index});
}

// Sends no notification, unlike SelectLine; the dialog sees the new state when it next calls
// BoxGetCheck.
void CMemoryDialog::TickLine(int id, int index, int state)
{
    if (Acting("ticking a line"))
        BoxSetCheck(id, index, state);
}

void CMemoryDialog::SelectTab(int id, int index)
{
    if (!Acting("tab change"))
        return;
    TabSetCurSel(id, index);
    m_dialog.Notify(id, ::Notify::selChange, {index});
}

void CMemoryDialog::Scroll(int id, ScrollRequest request, int thumb)
{
    // The scroll position does not move here. The handler gets the request and the thumb position
    // and must call SetScrollPos itself.
    if (Acting("scrolling"))
        m_dialog.Notify(id, ::Notify::scroll, {static_cast<int>(request), thumb});
}

void CMemoryDialog::Resize(int clientWidth, int clientHeight)
{
    // Stored before the notification, so a handler that lays out controls from GetRect(0) works
    // with the new size.
    m_clientRect = {0, 0, clientWidth, clientHeight};
    m_dialog.Notify(0, ::Notify::size);
}

void CMemoryDialog::Minimise(bool minimised)
{
    m_bMinimised = minimised;
    Paint();
}

void CMemoryDialog::Paint()
{
    m_dialog.Notify(0, ::Notify::paint);
}

// IDialogWindow

int CMemoryDialog::RunModal()
{
    m_bModal = true;
    m_bVisible = true;
    // Noted before the script is looked up, so a dialog that opens without a script is in the list
    // too.
    m_peer.m_modalRuns.push_back(m_tmpl.id);
    // The script takes the place of a message loop, and the run lasts as long as the script does.
    // Handlers called by its actions may open further modal dialogs, which run nested in here.
    if (auto script = m_peer.NextScript(m_tmpl.id)) {
        Paint();
        (*script)(*this);
        // A script has to end its dialog. One that does not is reported, and the run counts as
        // cancelled.
        if (!m_bEnded) {
            m_peer.Fail("the script left dialog " + std::to_string(m_tmpl.id) + " open");
            m_nResult = IDCANCEL;
        }
    } else {
        // NextScript has already reported the reason.
        m_nResult = IDCANCEL;
    }
    m_bModal = false;
    m_bVisible = false;
    return m_nResult;
}

// Only records the end. The script carries on to its last statement before RunModal returns this
// result.
void CMemoryDialog::EndModal(int result)
{
    m_bEnded = true;
    m_nResult = result;
}

void CMemoryDialog::ShowDialog(bool show)
{
    // Showing also restores a minimised window; hiding leaves that flag alone.
    m_bVisible = show;
    if (show)
        m_bMinimised = false;
}

bool CMemoryDialog::HasControl(int id) const
{
    return Find(id) != nullptr;
}

void CMemoryDialog::SetText(int id, const std::string& text)
{
    // The byte limit is not applied here: it binds what the user types, not what the program sets.
    Need(id).text = text;
}

std::string CMemoryDialog::GetText(int id) const
{
    const MemoryControl* c = Find(id);
    return c ? c->text : std::string();
}

void CMemoryDialog::AppendText(int id, const std::string& text)
{
    Need(id).text += text;
}

void CMemoryDialog::SetTextLimit(int id, int bytes)
{
    Need(id).limit = bytes;
}

void CMemoryDialog::SetCheck(int id, int state)
{
    Need(id).check = state;
}

int CMemoryDialog::GetCheck(int id) const
{
    const MemoryControl* c = Find(id);
    return c ? c->check : 0;
}

void CMemoryDialog::Enable(int id, bool enable)
{
    Need(id).enabled = enable;
}

bool CMemoryDialog::IsEnabled(int id) const
{
    const MemoryControl* c = Find(id);
    return c && c->enabled;
}

void CMemoryDialog::Show(int id, bool show)
{
    Need(id).shown = show;
}

bool CMemoryDialog::IsShown(int id) const
{
    const MemoryControl* c = Find(id);
    return c && c->shown;
}

void CMemoryDialog::SetFocus(int id)
{
    Need(id);
    m_nFocus = id;
}

Rect CMemoryDialog::GetRect(int id) const
{
    // Answered from m_clientRect, which the constructor and Resize keep, not from the record of
    // the client area.
    if (id == 0)
        return m_clientRect;
    const MemoryControl* c = Find(id);
    return c ? c->rect : Rect{};
}

void CMemoryDialog::Move(int id, const Rect& where, bool repaint)
{
    MemoryControl& c = Need(id);
    c.rect = where;
    if (repaint)
        ++c.invalidations;
}

void CMemoryDialog::BringToTop(int id)
{
    // The drawing order is a matter of the screen only.
    Need(id);
}

void CMemoryDialog::Invalidate(int id, bool /*erase*/)
{
    // Only counted; no paint handler runs from here, so a handler may invalidate while painting
    // without calling itself again.
    ++Need(id).invalidations;
}

void CMemoryDialog::Update(int id)
{
    Need(id);
    // Updating the client area paints at once, within this call. For a control, only its number is
    // checked.
    if (id == 0)
        Paint();
}

void CMemoryDialog::SetDrawing(int id, DrawList drawing)
{
    Need(id).drawing = std::move(drawing);
}

int CMemoryDialog::GetLineCount(int id) const
{
    const MemoryControl* c = Find(id);
    return c ? CountLines(c->text) : 0;
}

int CMemoryDialog::GetFirstVisibleLine(int id) const
{
    const MemoryControl* c = Find(id);
    return c ? c->firstVisibleLine : 0;
}

void CMemoryDialog::LineScroll(int id, int lines)
{
    MemoryControl& c = Need(id);
    c.firstVisibleLine = std::clamp(c.firstVisibleLine + lines, 0, std::max(0, CountLines(c.text) - 1));
}

void CMemoryDialog::ListSetFullRowSelect(int id, bool fullRow)
{
    Need(id).fullRowSelect = fullRow;
}

void CMemoryDialog::ListInsertColumn(int id, int column, const std::string& title, int width)
{
    MemoryControl& c = Need(id);
    // Titles and widths are parallel lists, so both are inserted at the same clamped place.
    const auto at = static_cast<std::size_t>(std::clamp(column, 0, static_cast<int>(c.columns.size())));
    c.columns.insert(c.columns.begin() + static_cast<std::ptrdiff_t>(at), title);
    c.columnWidths.insert(c.columnWidths.begin() + static_cast<std::ptrdiff_t>(at), width);
}

int CMemoryDialog::ListInsertItem(int id, int row, const std::string& text)
{
    MemoryControl& c = Need(id);
    const int at = std::clamp(row, 0, static_cast<int>(c.rows.size()));
    MemoryControl::Row newRow;
    newRow.cells.push_back(text);
    c.rows.insert(c.rows.begin() + at, std::move(newRow));
    // The place really used, which may not be the one asked for: row 99 in a list of 3 rows gives
    // 3.
    return at;
}

void CMemoryDialog::ListSetItemText(int id, int row, int column, const std::string& text)
{
    MemoryControl& c = Need(id);
    if (!InRange(row, c.rows.size()) || column < 0)
        return;
    auto& cells = c.rows[static_cast<std::size_t>(row)].cells;
    // Cells grow on demand. Setting column 3 in a row that has only column 0 makes four cells,
    // with 1 and 2 empty.
    if (cells.size() <= static_cast<std::size_t>(column))
        cells.resize(static_cast<std::size_t>(column) + 1);
    cells[static_cast<std::size_t>(column)] = text;
}

std::string CMemoryDialog::ListGetItemText(int id, int row, int column) const
{
    const MemoryControl* c = Find(id);
    if (!c || !InRange(row, c->rows.size()))
        return {};
    const auto& cells = c->rows[static_cast<std::size_t>(row)].cells;
    return InRange(column, cells.size()) ? cells[static_cast<std::size_t>(column)] : std::string();
}

int CMemoryDialog::ListGetItemCount(int id) const
{
    const MemoryControl* c = Find(id);
    return c ? static_cast<int>(c->rows.size()) : 0;
}

void CMemoryDialog::ListDeleteItem(int id, int row)
{
    MemoryControl& c = Need(id);
    if (InRange(row, c.rows.size()))
        c.rows.erase(c.rows.begin() + row);
}

void CMemoryDialog::ListDeleteAllItems(int id)
{
    Need(id).rows.clear();
}

bool CMemoryDialog::ListIsSelected(int id, int row) const
{
    const MemoryControl* c = Find(id);
    return c && InRange(row, c->rows.size()) && c->rows[static_cast<std::size_t>(row)].selected;
}

void CMemoryDialog::ListSetSelected(int id, int row, bool selected)
{
    MemoryControl& c = Need(id);
    if (!InRange(row, c.rows.size()))
        return;
    // Selecting in a single-selection list clears the other rows first; deselecting touches only
    // its own row. The range test above comes earlier, so a bad row number leaves the selection
    // intact.
    if (selected && (c.tmpl.style & cs::kSingleSel))
        for (auto& r : c.rows)
            r.selected = false;
    c.rows[static_cast<std::size_t>(row)].selected = selected;
}

void CMemoryDialog::ListSetSortIndicator(int id, int column, bool ascending)
{
    // Only the mark is recorded; moving the rows is the work of ListReorder.
    MemoryControl& c = Need(id);
    c.sortColumn = column;
    c.sortAscending = ascending;
}

void CMemoryDialog::ListReorder(int id, const std::vector<int>& newOrder)
{
    MemoryControl& c = Need(id);
    if (newOrder.size() != c.rows.size())
        return;
    // Each entry is the old index of the row that goes to that place: rows a, b, c with {2, 0, 1}
    // become c, a, b. The entries must be valid row numbers. Whole rows are copied, so the
    // selection travels with its row.
    std::deque<MemoryControl::Row> rows;
    for (int old : newOrder)
        rows.push_back(c.rows[static_cast<std::size_t>(old)]);
    c.rows = std::move(rows);
}

int CMemoryDialog::BoxInsertString(int id, int index, const std::string& text)
{
    MemoryControl& c = Need(id);
    // An index outside the list, -1 included, appends, whereas ListInsertItem puts a negative row
    // first.
    const int at = (index < 0 || index > static_cast<int>(c.lines.size())) ? static_cast<int>(c.lines.size()) : index;
    c.lines.insert(c.lines.begin() + at, MemoryControl::Line{text, 0});
    if (c.curSel >= at)
        ++c.curSel;
    return at;
}

void CMemoryDialog::BoxDeleteString(int id, int index)
{
    MemoryControl& c = Need(id);
    if (!InRange(index, c.lines.size()))
        return;
    c.lines.erase(c.lines.begin() + index);
    // Deleting the selected line leaves nothing selected. Deleting an earlier one shifts the
    // index: 3 becomes 2.
    if (c.curSel == index)
        c.curSel = -1;
    else if (c.curSel > index)
        --c.curSel;
}

void CMemoryDialog::BoxResetContent(int id)
{
    MemoryControl& c = Need(id);
    c.lines.clear();
    c.curSel = -1;
}

int CMemoryDialog::BoxGetCount(int id) const
{
    const MemoryControl* c = Find(id);
    return c ? static_cast<int>(c->lines.size()) : 0;
}

std::string CMemoryDialog::BoxGetText(int id, int index) const
{
    const MemoryControl* c = Find(id);
    return c && InRange(index, c->lines.size()) ? c->lines[static_cast<std::size_t>(index)].text : std::string();
}

int CMemoryDialog::BoxGetCurSel(int id) const
{
    const MemoryControl* c = Find(id);
    return c ? c->curSel : -1;
}

void CMemoryDialog::BoxSetCurSel(int id, int index)
{
    MemoryControl& c = Need(id);
    // An index out of range clears the selection.
    c.curSel = InRange(index, c.lines.size()) ? index : -1;
}

int CMemoryDialog::BoxGetCheck(int id, int index) const
{
    const MemoryControl* c = Find(id);
    return c && InRange(index, c->lines.size()) ? c->lines[static_cast<std::size_t>(index)].check : 0;
}

void CMemoryDialog::BoxSetCheck(int id, int index, int state)
{
    MemoryControl& c = Need(id);
    if (InRange(index, c.lines.size()))
        c.lines[static_cast<std::size_t>(index)].check = state;
}

void CMemoryDialog::BoxSetHorizontalExtent(int id, int pixels)
{
    Need(id).horizontalExtent = pixels;
}

// Depends only on the byte count and the peer's base units, not on installed fonts: 10 bytes at a
// base width of 7 give 70 pixels.
int CMemoryDialog::MeasureTextWidth(int /*id*/, const std::string& text) const
{
    // Every byte is half a full-width character: a fixed-pitch model.
    return static_cast<int>(text.size()) * m_peer.Base().x;
}

int CMemoryDialog::AverageCharWidth(int /*id*/) const
{
    return m_peer.Base().x;
}

void CMemoryDialog::TabInsertItem(int id, int index, const std::string& text)
{
    // Tabs are kept in the same lines and curSel as list boxes, which is why the other tab calls
    // can pass straight to the Box ones.
    MemoryControl& c = Need(id);
    const int at = std::clamp(index, 0, static_cast<int>(c.lines.size()));
    c.lines.insert(c.lines.begin() + at, MemoryControl::Line{text, 0});
    // The first tab added becomes the current one.
    if (c.curSel < 0)
        c.curSel = 0;
}

int CMemoryDialog::TabGetCount(int id) const
{
    return BoxGetCount(id);
}

int CMemoryDialog::TabGetCurSel(int id) const
{
    return BoxGetCurSel(id);
}

void CMemoryDialog::TabSetCurSel(int id, int index)
{
    BoxSetCurSel(id, index);
}

void CMemoryDialog::SetScrollRange(int id, int minPos, int maxPos)
{
    MemoryControl& c = Need(id);
    c.scrollMin = minPos;
    c.scrollMax = maxPos;
    // Pulls the position into the new range: 80 becomes 50 when the range turns to 0..50. The
    // inner max keeps the bounds in order, which std::clamp requires, even if maxPos is below
    // minPos.
    c.scrollPos = std::clamp(c.scrollPos, minPos, std::max(minPos, maxPos));
}

void CMemoryDialog::GetScrollRange(int id, int& minPos, int& maxPos) const
{
    const MemoryControl* c = Find(id);
    minPos = c ? c->scrollMin : 0;
    maxPos = c ? c->scrollMax : 0;
}

void CMemoryDialog::SetScrollPos(int id, int pos, bool /*redraw*/)
{
    MemoryControl& c = Need(id);
    // Clamped to the range in force, so a caller sets the range before the position.
    c.scrollPos = std::clamp(pos, c.scrollMin, std::max(c.scrollMin, c.scrollMax));
}

int CMemoryDialog::GetScrollPos(int id) const
{
    const MemoryControl* c = Find(id);
    return c ? c->scrollPos : 0;
}

// ---------------------------------------------------------------- CMemoryUiPeer

CMemoryUiPeer::CMemoryUiPeer(BaseUnits base) : m_pPrevious(SetUiPeer(this)), m_base(base)
{
}

CMemoryUiPeer::~CMemoryUiPeer()
{
    // Installs what SetUiPeer returned to the constructor, so nested peers must end in reverse
    // order.
    SetUiPeer(m_pPrevious);
}

void CMemoryUiPeer::ExpectModal(int dialogId, Script script)
{
    // Scripts are used up in the order they are queued, one for each modal run.
    m_scripts.emplace_back(dialogId, std::move(script));
}

std::optional<CMemoryUiPeer::Script> CMemoryUiPeer::NextScript(int dialogId)
{
    if (m_scripts.empty()) {
        Fail("dialog " + std::to_string(dialogId) + " opened without a script");
        return std::nullopt;
    }
    // On a mismatch the script stays at the front of the queue, ready for when its own dialog
    // opens.
    if (m_scripts.front().first != dialogId) {
        Fail("dialog " + std::to_string(dialogId) + " opened where dialog " + std::to_string(m_scripts.front().first) +
             " was expected");
        return std::nullopt;
    }
    Script script = std::move(m_scripts.front().second);
    // Removed before the script runs, so a modal dialog opened from within it gets the next entry.
    m_scripts.pop_front();
    return script;
}

CMemoryDialog* CMemoryUiPeer::FindWindow(int dialogId) const
{
    // Newest first: of several windows made from one template, the latest is found.
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        if ((*it)->TemplateId() == dialogId)
            return *it;
    return nullptr;
}

std::unique_ptr<IDialogWindow> CMemoryUiPeer::CreateDialogWindow(CDialog& dialog, const DialogTemplate& tmpl,
                                                                 IDialogWindow* parent)
{
    // The cast gives null for a missing parent as well as for a window that is not a
    // CMemoryDialog.
    return std::make_unique<CMemoryDialog>(*this, dialog, tmpl, dynamic_cast<CMemoryDialog*>(parent));
}

std::optional<std::string> CMemoryUiPeer::ShowOpenFileDialog(IDialogWindow* /*owner*/, const OpenFileRequest& request)
{
    // Recorded even when no answer is queued, so a test can check what was asked for.
    m_openFileRequests.push_back(request);
    if (m_openFileAnswers.empty())
        return std::nullopt;
    auto answer = std::move(m_openFileAnswers.front());
    m_openFileAnswers.pop_front();
    return answer;
}

std::optional<std::string> CMemoryUiPeer::BrowseForFolder(IDialogWindow* /*owner*/, const std::string& title)
{
    m_folderTitles.push_back(title);
    if (m_folderAnswers.empty())
        return std::nullopt;
    auto answer = std::move(m_folderAnswers.front());
    m_folderAnswers.pop_front();
    return answer;
}

void CMemoryUiPeer::ShellOpen(IDialogWindow* /*owner*/, const std::string& target)
{
    // Nothing is started; the target is only noted.
    m_shellOpened.push_back(target);
}

std::optional<std::pair<int, int>> CMemoryUiPeer::DecodeImageSize(const std::string& encodedImage)
{
    return ImageHeaderSize(encodedImage);
}

// ---------------------------------------------------------------- image headers

namespace {

// Little-endian: the bytes 34 12 give 0x1234. Positions are not checked here, so callers test the
// length first.
std::uint32_t Le(const std::string& b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// Big-endian counterpart of Le: the bytes 12 34 give 0x1234.
std::uint32_t Be(const std::string& b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

} // namespace

std::optional<std::pair<int, int>> ImageHeaderSize(const std::string& b)
{
    // 26 bytes reach to the end of the height field. A negative height marks a bitmap stored
    // top-down, so the sign is dropped.
    if (b.size() >= 26 && b.compare(0, 2, "BM") == 0) {
        const auto h = static_cast<std::int32_t>(Le(b, 22, 4));
        return std::pair<int, int>(static_cast<int>(Le(b, 18, 4)), h < 0 ? -h : h);
    }
    // The IHDR chunk comes first in a PNG, which puts width and height at fixed places.
    if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0)
        return std::pair<int, int>(static_cast<int>(Be(b, 16, 4)), static_cast<int>(Be(b, 20, 4)));
    if (b.size() >= 10 && (b.compare(0, 6, "GIF87a") == 0 || b.compare(0, 6, "GIF89a") == 0))
        return std::pair<int, int>(static_cast<int>(Le(b, 6, 2)), static_cast<int>(Le(b, 8, 2)));
    if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8) {
        // Walk the segments to the first start-of-frame marker.
        std::size_t at = 2;
        // The size fields end at at + 8, so this bound keeps each read below inside the data.
        while (at + 9 < b.size() && static_cast<unsigned char>(b[at]) == 0xFF) {
            const unsigned marker = static_cast<unsigned char>(b[at + 1]);
            const std::uint32_t length = Be(b, at + 2, 2);
            // C4, C8 and CC lie within the range but are not frame headers. The height is stored
            // before the width, and the pair is returned width first.
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
                return std::pair<int, int>(static_cast<int>(Be(b, at + 7, 2)), static_cast<int>(Be(b, at + 5, 2)));
            // The length counts its own two bytes but not the marker's two: a segment at 2 with
            // length 16 is followed by one at 20.
            at += 2 + length;
        }
    }
    // Reached for other formats, for data too short, and for a JPEG in which no frame header was
    // found.
    return std::nullopt;
}
