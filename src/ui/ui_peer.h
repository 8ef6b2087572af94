#pragma once
// What a peer does for the dialog layer.
//
// The dialog layer (dialog.h, controls.h) is written once against these two
// interfaces. A peer makes real windows (the wxWidgets peer) or keeps every
// control's state in memory for tests (memory_peer.h). Controls are addressed
// by their number in the dialog template; all text is Shift-JIS; places and
// sizes are pixels of the dialog's client area. A peer reports what the user
// does by calling CDialog::Notify.

#include "ui/dialog_template.h"
#include "ui/drawing.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDialog;

// What a control tells its dialog.
enum class Notify {
    command,     // button 1 (OK) or 2 (Cancel), also by Enter, Esc and the close box
    click,       // a button or a picture that reports clicks
    doubleClick, // a list view row or a list box line
    columnClick, // list view column header; NotifyArgs::value is the column
    selChange,   // tab control, list box, list view item changed
    killFocus,   // an edit box lost the focus
    scroll,      // scroll bar; NotifyArgs::value is a ScrollRequest
    size,        // the dialog's client area changed size (control 0)
    paint,       // the dialog is painted (control 0)
};

enum class ScrollRequest { lineUp, lineDown, pageUp, pageDown, thumbTrack, thumbPosition, top, bottom, endScroll };

struct NotifyArgs {
    int value = 0;
    // scroll, thumbTrack and thumbPosition: where the user has dragged the
    // thumb to (the position the program set stays until it sets another).
    int thumb = 0;
};

// One window built from a dialog template.
class IDialogWindow {
public:
    virtual ~IDialogWindow() = default;

    // The dialog window itself
    virtual int RunModal() = 0; // returns the code given to EndModal
    virtual void EndModal(int result) = 0;
    virtual void ShowDialog(bool show) = 0;
    virtual bool IsDialogVisible() const = 0;
    virtual bool IsMinimised() const = 0;
    // A modeless window (CDialog::Create) stays usable while other windows
    // run modally or ask a question: it can be read, moved and closed, and
    // the keys pressed in it stay in it.
    virtual void MakeModeless() = 0;
    // Brings the window above the program's other windows; windows opened
    // later (a question, a modal dialog) come above it.
    virtual void SetTopMost(bool topMost) = 0;
    virtual void SetIcon(int iconId) = 0;
    virtual Rect GetClientRect() const = 0;

    // Any control
    virtual bool HasControl(int id) const = 0;
    virtual void SetText(int id, const std::string& text) = 0;
    virtual std::string GetText(int id) const = 0;
    virtual void SetTextLimit(int id, int bytes) = 0; // 0: no limit
    // Adds `text` at the end of an edit box's text, without handing the whole
    // text back and forth (a log window grows by one line at a time).
    virtual void AppendText(int id, const std::string& text) = 0;
    virtual void SetCheck(int id, int state) = 0;
    virtual int GetCheck(int id) const = 0;
    virtual void Enable(int id, bool enable) = 0;
    virtual bool IsEnabled(int id) const = 0;
    virtual void Show(int id, bool show) = 0;
    virtual bool IsShown(int id) const = 0;
    virtual void SetFocus(int id) = 0;
    virtual int GetFocus() const = 0; // 0 when no control has it
    virtual Rect GetRect(int id) const = 0;
    virtual void Move(int id, const Rect& where, bool repaint) = 0;
    virtual void BringToTop(int id) = 0;
    virtual void Invalidate(int id, bool erase) = 0;       // id 0: the whole dialog
    virtual void Update(int id) = 0;                       // repaint now what is invalid
    virtual void SetDrawing(int id, DrawList drawing) = 0; // id 0: the dialog's client area

    // Multi-line edit box
    virtual int GetLineCount(int id) const = 0;
    virtual int GetFirstVisibleLine(int id) const = 0;
    virtual void LineScroll(int id, int lines) = 0;

    // List view (report style)
    virtual void ListSetFullRowSelect(int id, bool fullRow) = 0;
    virtual void ListInsertColumn(int id, int column, const std::string& title, int width) = 0;
    virtual int ListInsertItem(int id, int row, const std::string& text) = 0;
    virtual void ListSetItemText(int id, int row, int column, const std::string& text) = 0;
    virtual std::string ListGetItemText(int id, int row, int column) const = 0;
    virtual int ListGetItemCount(int id) const = 0;
    virtual void ListDeleteItem(int id, int row) = 0;
    virtual void ListDeleteAllItems(int id) = 0;
    virtual bool ListIsSelected(int id, int row) const = 0;
    virtual void ListSetSelected(int id, int row, bool selected) = 0;
    // Puts the rows in this order: newOrder[i] is the old index of row i.
    // Selection moves with its row.
    virtual void ListReorder(int id, const std::vector<int>& newOrder) = 0;
    // Shows in the header which column the rows are sorted by, and which
    // way; column -1 shows none.
    virtual void ListSetSortIndicator(int id, int column, bool ascending) = 0;

    // List box and check-list box
    virtual int BoxInsertString(int id, int index, const std::string& text) = 0; // -1: at the end
    virtual void BoxDeleteString(int id, int index) = 0;
    virtual void BoxResetContent(int id) = 0;
    virtual int BoxGetCount(int id) const = 0;
    virtual std::string BoxGetText(int id, int index) const = 0;
    virtual int BoxGetCurSel(int id) const = 0; // -1 for none
    virtual void BoxSetCurSel(int id, int index) = 0;
    virtual int BoxGetCheck(int id, int index) const = 0;
    virtual void BoxSetCheck(int id, int index, int state) = 0;
    virtual void BoxSetHorizontalExtent(int id, int pixels) = 0;
    virtual int MeasureTextWidth(int id, const std::string& text) const = 0; // in the control's font
    virtual int AverageCharWidth(int id) const = 0;

    // Tab control
    virtual void TabInsertItem(int id, int index, const std::string& text) = 0;
    virtual int TabGetCount(int id) const = 0;
    virtual int TabGetCurSel(int id) const = 0;
    virtual void TabSetCurSel(int id, int index) = 0;

    // Scroll bar control
    virtual void SetScrollRange(int id, int minPos, int maxPos) = 0;
    virtual void GetScrollRange(int id, int& minPos, int& maxPos) const = 0;
    virtual void SetScrollPos(int id, int pos, bool redraw) = 0;
    virtual int GetScrollPos(int id) const = 0;
};

// The Open file dialog's answer: the chosen file's full path.
struct OpenFileRequest {
    std::string filter;      // "description|patterns|...|" pairs, the first preselected
    std::string defaultExt;  // empty for none
    std::string initialName; // empty for none
};

class IUiPeer {
public:
    virtual ~IUiPeer() = default;

    // A window for `dialog` from `tmpl`, owned by `parent` (nothing for none).
    virtual std::unique_ptr<IDialogWindow> CreateDialogWindow(CDialog& dialog, const DialogTemplate& tmpl,
                                                              IDialogWindow* parent) = 0;
    virtual std::optional<std::string> ShowOpenFileDialog(IDialogWindow* owner, const OpenFileRequest& request) = 0;
    virtual std::optional<std::string> BrowseForFolder(IDialogWindow* owner, const std::string& title) = 0;
    // Opens a URL or a file with the system's default handler; the outcome is
    // not reported.
    virtual void ShellOpen(IDialogWindow* owner, const std::string& target) = 0;
    // The pixel size of an encoded image, or nothing when it cannot be decoded.
    virtual std::optional<std::pair<int, int>> DecodeImageSize(const std::string& encodedImage) = 0;
    // Puts the text on the system clipboard, for pasting into any program.
    virtual void SetClipboardText(const std::string& sjisText) = 0;
};

// Installs the peer that makes windows; returns the one it replaces.
IUiPeer* SetUiPeer(IUiPeer* peer);
// The installed peer; dialogs cannot run without one.
IUiPeer& GetUiPeer();
