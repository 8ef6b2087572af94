#pragma once
// Handles on the controls of a dialog, by number.
//
// A handle is a small value (the dialog and the control's number); it may be
// made before the window exists, as a member, and acts on whatever window the
// dialog has at the time of each call. Calls on a dialog without a window do
// nothing and read back empty values.

#include "ui/dialog.h"

#include <functional>
#include <string>
#include <vector>

class CWnd {
public:
    CWnd(CDialog& dialog, int id) : m_pDialog(&dialog), m_nId(id) {}

    int GetDlgCtrlID() const { return m_nId; }
    CDialog& GetDialog() const { return *m_pDialog; }

    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    void EnableWindow(bool enable = true);
    bool IsWindowEnabled() const;
    void ShowWindow(bool show);
    bool IsWindowVisible() const;
    void SetFocus();
    // Place and size in pixels of the dialog's client area.
    Rect GetRect() const;
    // The control's own client rectangle: left and top 0.
    Rect GetClientRect() const;
    void MoveWindow(const Rect& where, bool repaint = true);
    void BringWindowToTop();
    void Invalidate(bool erase = true);
    void UpdateWindow();

protected:
    IDialogWindow* W() const { return m_pDialog->Window(); }

    CDialog* m_pDialog;
    int m_nId;
};

using CStatic = CWnd;

class CButton : public CWnd {
public:
    using CWnd::CWnd;
    int GetCheck() const;
    void SetCheck(int state);
};

class CEdit : public CWnd {
public:
    using CWnd::CWnd;
    // The most text the user can enter, in bytes of Shift-JIS text (a
    // double-byte character takes two); 0 removes the limit. Text set by the
    // program is not cut.
    void LimitText(int bytes);
    // Adds text at the end; the same as setting the old text followed by it.
    void AppendText(const std::string& text);
    int GetLineCount() const;
    int GetFirstVisibleLine() const;
    void LineScroll(int lines);
};

class CListCtrl : public CWnd {
public:
    using CWnd::CWnd;
    enum { LVCFMT_LEFT = 0 };
    void SetFullRowSelect(bool fullRow = true);
    int InsertColumn(int column, const std::string& title, int format = LVCFMT_LEFT, int width = -1);
    // Inserts a row holding `text` in column 0; returns its index.
    int InsertItem(int row, const std::string& text);
    void SetItemText(int row, int column, const std::string& text);
    std::string GetItemText(int row, int column) const;
    int GetItemCount() const;
    void DeleteItem(int row);
    void DeleteAllItems();
    bool IsSelected(int row) const;
    void SetSelected(int row, bool selected);
    // The first selected row at or after `from`, or -1.
    int GetNextSelectedItem(int from = 0) const;
    std::vector<int> GetSelectedItems() const;
    // Sorts the rows with `compare(a, b)` (negative, 0, positive), given the
    // rows' indices before the sort; texts read inside it are those at the
    // start of the sort. Rows that compare equal keep their order.
    void SortItems(const std::function<int(int rowA, int rowB)>& compare);
    // The header's arrow on the sort column; -1 for none.
    void SetSortIndicator(int column, bool ascending);
};

class CListBox : public CWnd {
public:
    using CWnd::CWnd;
    // Appends, or for a sorted list inserts at its sorted place; returns the index.
    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text);
    void DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    std::string GetText(int index) const;
    int GetCurSel() const;
    void SetCurSel(int index);
    void SetHorizontalExtent(int pixels);
    int MeasureTextWidth(const std::string& text) const;
    int GetAverageCharWidth() const;
};

class CCheckListBox : public CListBox {
public:
    using CListBox::CListBox;
    int GetCheck(int index) const;
    void SetCheck(int index, int state);
};

class CTabCtrl : public CWnd {
public:
    using CWnd::CWnd;
    void InsertItem(int index, const std::string& text);
    int GetItemCount() const;
    int GetCurSel() const;
    void SetCurSel(int index);
};

class CScrollBar : public CWnd {
public:
    using CWnd::CWnd;
    void SetScrollRange(int minPos, int maxPos);
    void GetScrollRange(int& minPos, int& maxPos) const;
    void SetScrollPos(int pos, bool redraw = true);
    int GetScrollPos() const;
    void ShowScrollBar(bool show = true) { ShowWindow(show); }
};
