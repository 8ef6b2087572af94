#pragma once
// A real window made from a dialog template.

#include "ui/dialog_units.h"
#include "ui/ui_peer.h"
#include "ui/wx/wx_controls.h"

#include <wx/dialog.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class WxDialogWindow : public IDialogWindow {
public:
    WxDialogWindow(CDialog& dialog, const DialogTemplate& tmpl, wxWindow* parent);
    ~WxDialogWindow() override;

    wxDialog* Frame() const { return m_pFrame; }
    // The window made from the template's control at `index`, or nothing.
    wxWindow* ControlAt(int index) const;
    const DialogTemplate& Template() const { return m_tmpl; }
    // The innermost window in its modal run, or nothing.
    static WxDialogWindow* TopModal();

    int RunModal() override;
    void EndModal(int result) override;
    void ShowDialog(bool show) override;
    bool IsDialogVisible() const override;
    bool IsMinimised() const override;
    void MakeModeless() override;
    void SetTopMost(bool topMost) override;
    void SetIcon(int iconId) override;
    Rect GetClientRect() const override;
    bool HasControl(int id) const override;
    void SetText(int id, const std::string& text) override;
    std::string GetText(int id) const override;
    void SetTextLimit(int id, int bytes) override;
    void AppendText(int id, const std::string& text) override;
    void SetCheck(int id, int state) override;
    int GetCheck(int id) const override;
    void Enable(int id, bool enable) override;
    bool IsEnabled(int id) const override;
    void Show(int id, bool show) override;
    bool IsShown(int id) const override;
    void SetFocus(int id) override;
    int GetFocus() const override;
    Rect GetRect(int id) const override;
    void Move(int id, const Rect& where, bool repaint) override;
    void BringToTop(int id) override;
    void Invalidate(int id, bool erase) override;
    void Update(int id) override;
    void SetDrawing(int id, DrawList drawing) override;
    int GetLineCount(int id) const override;
    int GetFirstVisibleLine(int id) const override;
    void LineScroll(int id, int lines) override;
    void ListSetFullRowSelect(int id, bool fullRow) override;
    void ListInsertColumn(int id, int column, const std::string& title, int width) override;
    int ListInsertItem(int id, int row, const std::string& text) override;
    void ListSetItemText(int id, int row, int column, const std::string& text) override;
    std::string ListGetItemText(int id, int row, int column) const override;
    int ListGetItemCount(int id) const override;
    void ListDeleteItem(int id, int row) override;
    void ListDeleteAllItems(int id) override;
    bool ListIsSelected(int id, int row) const override;
    void ListSetSelected(int id, int row, bool selected) override;
    void ListReorder(int id, const std::vector<int>& newOrder) override;
    void ListSetSortIndicator(int id, int column, bool ascending) override;
    int BoxInsertString(int id, int index, const std::string& text) override;
    void BoxDeleteString(int id, int index) override;
    void BoxResetContent(int id) override;
    int BoxGetCount(int id) const override;
    std::string BoxGetText(int id, int index) const override;
    int BoxGetCurSel(int id) const override;
    void BoxSetCurSel(int id, int index) override;
    int BoxGetCheck(int id, int index) const override;
    void BoxSetCheck(int id, int index, int state) override;
    void BoxSetHorizontalExtent(int id, int pixels) override;
    int MeasureTextWidth(int id, const std::string& text) const override;
    int AverageCharWidth(int id) const override;
    void TabInsertItem(int id, int index, const std::string& text) override;
    int TabGetCount(int id) const override;
    int TabGetCurSel(int id) const override;
    void TabSetCurSel(int id, int index) override;
    void SetScrollRange(int id, int minPos, int maxPos) override;
    void GetScrollRange(int id, int& minPos, int& maxPos) const override;
    void SetScrollPos(int id, int pos, bool redraw) override;
    int GetScrollPos(int id) const override;

private:
    struct Control {
        const ControlTemplate* tmpl = nullptr;
        wxWindow* window = nullptr;
        // edit boxes: the last text that passed the entry checks, the limit
        wxString lastGood;
        int limit = 0;
        // edit boxes: the program's text when the toolkit cannot give it back
        // byte for byte (a lone line feed in a multi-line edit), and the value
        // it became; read back as long as the value is unchanged
        std::optional<std::string> programText;
        wxString programValue;
        // static texts: the text as the program set it, before wrapping
        std::string labelText;
        // radio buttons: the hidden button of its group that means none set
        wxRadioButton* groupNone = nullptr;
        // scroll bars: the range (the toolkit's starts at 0) and the position
        // the program set, which a request does not move by itself
        int scrollMin = 0;
        int scrollMax = 0;
        int scrollPos = 0;
    };

    void Build();
    void Centre();
    wxWindow* MakeControl(Control& control);
    void BindEdit(Control& control, wxTextCtrl* text);
    // Cuts an edit's text that has grown past its limit to what fits.
    void FitToLimit(int id);
    // Shows a label's text broken into lines that fit its width.
    void ShowLabelLines(wxStaticText& label, const wxString& text, int width) const;
    Control* Find(int id);
    const Control* Find(int id) const;
    wxWindow* Window(int id) const;
    template <class T>
    T* As(int id) const;
    void Tell(int id, Notify code, NotifyArgs args = {});
    // The Enter key; false when the focused control takes it itself.
    bool PressEnter();

public:
    // A key reaching the dialog before its controls (Esc, Enter); false when
    // the key is left to the focused control.
    bool OnKey(int keyCode);

private:
    bool IsMultiline(const Control& c) const;
    // Runs `change` without telling the dialog of the events it raises: a
    // selection that moves with its row is no act of the user's.
    template <class F>
    auto Quietly(F&& change)
    {
        CDialog* const dialog = m_pDialog;
        m_pDialog = nullptr;
        struct Restore {
            CDialog*& target;
            CDialog* value;
            ~Restore() { target = value; }
        } restore{m_pDialog, dialog};
        return change();
    }

    CDialog* m_pDialog; // nothing once the window is being destroyed
    DialogTemplate m_tmpl;
    wxDialog* m_pFrame = nullptr;
    std::vector<Control> m_controls;
    BaseUnits m_base;
    bool m_bShownBefore = false;
    std::vector<wxWindow*> m_zOrder;       // bottom to top, as far as BringToTop knows
    wxRadioButton* m_pGroupNone = nullptr; // while building: the current radio group's

    DrawList m_surfaceDrawing;
    ImageCache m_surfaceCache;
};

// The face that stands in for a font the template names; the named face when
// it exists on this system.
wxString DialogFontFace(const wxString& named);
// The point size that stands in for the template's.
int DialogFontPoints(const wxString& named, int points);
