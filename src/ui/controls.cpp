#include "ui/controls.h"

#include "ui/list_sort.h"

#include <algorithm>
#include <numeric>

void CWnd::SetWindowText(const std::string& text)
{
    if (W())
        W()->SetText(m_nId, text);
}

std::string CWnd::GetWindowText() const
{
    return W() ? W()->GetText(m_nId) : std::string();
}

void CWnd::EnableWindow(bool enable)
{
    if (W())
        W()->Enable(m_nId, enable);
}

bool CWnd::IsWindowEnabled() const
{
    return W() && W()->IsEnabled(m_nId);
}

void CWnd::ShowWindow(bool show)
{
    if (W())
        W()->Show(m_nId, show);
}

bool CWnd::IsWindowVisible() const
{
    return W() && W()->IsShown(m_nId);
}

void CWnd::SetFocus()
{
    if (W())
        W()->SetFocus(m_nId);
}

Rect CWnd::GetRect() const
{
    return W() ? W()->GetRect(m_nId) : Rect{};
}

Rect CWnd::GetClientRect() const
{
    const Rect r = GetRect();
    return {0, 0, r.Width(), r.Height()};
}

void CWnd::MoveWindow(const Rect& where, bool repaint)
{
    if (W())
        W()->Move(m_nId, where, repaint);
}

void CWnd::BringWindowToTop()
{
    if (W())
        W()->BringToTop(m_nId);
}

void CWnd::Invalidate(bool erase)
{
    if (W())
        W()->Invalidate(m_nId, erase);
}

void CWnd::UpdateWindow()
{
    if (W())
        W()->Update(m_nId);
}

int CButton::GetCheck() const
{
    return W() ? W()->GetCheck(m_nId) : 0;
}

void CButton::SetCheck(int state)
{
    if (W())
        W()->SetCheck(m_nId, state);
}

void CEdit::LimitText(int bytes)
{
    if (W())
        W()->SetTextLimit(m_nId, bytes);
}

void CEdit::AppendText(const std::string& text)
{
    if (W())
        W()->AppendText(m_nId, text);
}

int CEdit::GetLineCount() const
{
    return W() ? W()->GetLineCount(m_nId) : 0;
}

int CEdit::GetFirstVisibleLine() const
{
    return W() ? W()->GetFirstVisibleLine(m_nId) : 0;
}

void CEdit::LineScroll(int lines)
{
    if (W())
        W()->LineScroll(m_nId, lines);
}

void CListCtrl::SetFullRowSelect(bool fullRow)
{
    if (W())
        W()->ListSetFullRowSelect(m_nId, fullRow);
}

int CListCtrl::InsertColumn(int column, const std::string& title, int /*format*/, int width)
{
    if (!W())
        return -1;
    W()->ListInsertColumn(m_nId, column, title, width);
    return column;
}

int CListCtrl::InsertItem(int row, const std::string& text)
{
    return W() ? W()->ListInsertItem(m_nId, row, text) : -1;
}

void CListCtrl::SetItemText(int row, int column, const std::string& text)
{
    if (W())
        W()->ListSetItemText(m_nId, row, column, text);
}

std::string CListCtrl::GetItemText(int row, int column) const
{
    return W() ? W()->ListGetItemText(m_nId, row, column) : std::string();
}

int CListCtrl::GetItemCount() const
{
    return W() ? W()->ListGetItemCount(m_nId) : 0;
}

void CListCtrl::DeleteItem(int row)
{
    if (W())
        W()->ListDeleteItem(m_nId, row);
}

void CListCtrl::DeleteAllItems()
{
    if (W())
        W()->ListDeleteAllItems(m_nId);
}

bool CListCtrl::IsSelected(int row) const
{
    return W() && W()->ListIsSelected(m_nId, row);
}

void CListCtrl::SetSelected(int row, bool selected)
{
    if (W())
        W()->ListSetSelected(m_nId, row, selected);
}

int CListCtrl::GetNextSelectedItem(int from) const
{
    const int count = GetItemCount();
    for (int row = std::max(from, 0); row < count; ++row)
        if (IsSelected(row))
            return row;
    return -1;
}

std::vector<int> CListCtrl::GetSelectedItems() const
{
    std::vector<int> rows;
    for (int row = GetNextSelectedItem(0); row >= 0; row = GetNextSelectedItem(row + 1))
        rows.push_back(row);
    return rows;
}

void CListCtrl::SortItems(const std::function<int(int rowA, int rowB)>& compare)
{
    if (!W())
        return;
    std::vector<int> order(static_cast<std::size_t>(GetItemCount()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(a, b) < 0; });
    W()->ListReorder(m_nId, order);
}

void CListCtrl::SetSortIndicator(int column, bool ascending)
{
    if (W())
        W()->ListSetSortIndicator(m_nId, column, ascending);
}

int CListBox::AddString(const std::string& text)
{
    if (!W())
        return -1;
    const DialogTemplate* tmpl = m_pDialog->GetTemplate();
    const ControlTemplate* control = tmpl ? tmpl->FindControl(m_nId) : nullptr;
    if (control && (control->style & cs::kSorted)) {
        std::vector<std::string> lines;
        for (int i = 0; i < GetCount(); ++i)
            lines.push_back(GetText(i));
        return W()->BoxInsertString(m_nId, SortedListBoxIndex(lines, text), text);
    }
    return W()->BoxInsertString(m_nId, -1, text);
}

int CListBox::InsertString(int index, const std::string& text)
{
    return W() ? W()->BoxInsertString(m_nId, index, text) : -1;
}

void CListBox::DeleteString(int index)
{
    if (W())
        W()->BoxDeleteString(m_nId, index);
}

void CListBox::ResetContent()
{
    if (W())
        W()->BoxResetContent(m_nId);
}

int CListBox::GetCount() const
{
    return W() ? W()->BoxGetCount(m_nId) : 0;
}

std::string CListBox::GetText(int index) const
{
    return W() ? W()->BoxGetText(m_nId, index) : std::string();
}

int CListBox::GetCurSel() const
{
    return W() ? W()->BoxGetCurSel(m_nId) : -1;
}

void CListBox::SetCurSel(int index)
{
    if (W())
        W()->BoxSetCurSel(m_nId, index);
}

void CListBox::SetHorizontalExtent(int pixels)
{
    if (W())
        W()->BoxSetHorizontalExtent(m_nId, pixels);
}

int CListBox::MeasureTextWidth(const std::string& text) const
{
    return W() ? W()->MeasureTextWidth(m_nId, text) : 0;
}

int CListBox::GetAverageCharWidth() const
{
    return W() ? W()->AverageCharWidth(m_nId) : 0;
}

int CCheckListBox::GetCheck(int index) const
{
    return W() ? W()->BoxGetCheck(m_nId, index) : 0;
}

void CCheckListBox::SetCheck(int index, int state)
{
    if (W())
        W()->BoxSetCheck(m_nId, index, state);
}

void CTabCtrl::InsertItem(int index, const std::string& text)
{
    if (W())
        W()->TabInsertItem(m_nId, index, text);
}

int CTabCtrl::GetItemCount() const
{
    return W() ? W()->TabGetCount(m_nId) : 0;
}

int CTabCtrl::GetCurSel() const
{
    return W() ? W()->TabGetCurSel(m_nId) : -1;
}

void CTabCtrl::SetCurSel(int index)
{
    if (W())
        W()->TabSetCurSel(m_nId, index);
}

void CScrollBar::SetScrollRange(int minPos, int maxPos)
{
    if (W())
        W()->SetScrollRange(m_nId, minPos, maxPos);
}

void CScrollBar::GetScrollRange(int& minPos, int& maxPos) const
{
    minPos = maxPos = 0;
    if (W())
        W()->GetScrollRange(m_nId, minPos, maxPos);
}

void CScrollBar::SetScrollPos(int pos, bool redraw)
{
    if (W())
        W()->SetScrollPos(m_nId, pos, redraw);
}

int CScrollBar::GetScrollPos() const
{
    return W() ? W()->GetScrollPos(m_nId) : 0;
}
