#pragma once
// The in-memory peer: dialogs without windows, for tests.
//
// Every control keeps its state in memory. A modal run does not wait for a
// user: it runs the next script given to ExpectModal, which acts on the dialog
// as a user would (typing, clicking, pressing OK) and reads back what the user
// would see. Message boxes are answered by the message-box peer that the test
// installs (tests/support/message_recorder.h).

#include "ui/dialog_units.h"
#include "ui/ui_peer.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class CMemoryUiPeer;

// One control's state.
struct MemoryControl {
    ControlTemplate tmpl;
    Rect rect; // pixels
    std::string text;
    int limit = 0;
    int check = 0;
    bool enabled = true;
    bool shown = true;
    int firstVisibleLine = 0;
    // list view
    bool fullRowSelect = false;
    std::vector<std::string> columns;
    std::vector<int> columnWidths;
    int sortColumn = -1; // the header's sort indicator
    bool sortAscending = true;
    struct Row {
        std::vector<std::string> cells;
        bool selected = false;
    };
    std::deque<Row> rows; // filled at the top, one row at a time
    // list box, check-list box, tab control
    struct Line {
        std::string text;
        int check = 0;
    };
    std::vector<Line> lines;
    int curSel = -1;
    int horizontalExtent = 0;
    // scroll bar
    int scrollMin = 0;
    int scrollMax = 0;
    int scrollPos = 0;
    DrawList drawing;
    int invalidations = 0;
};

class CMemoryDialog : public IDialogWindow {
public:
    CMemoryDialog(CMemoryUiPeer& peer, CDialog& dialog, const DialogTemplate& tmpl, CMemoryDialog* parent);
    ~CMemoryDialog() override;

    // --- acting as the user (each does nothing on a closed dialog but record a failure)
    // A click: a check box toggles, a radio button is set (and the others of
    // its group cleared), buttons 1 and 2 give their command.
    void Click(int id);
    // Replaces the text as typed, cut to the control's byte limit.
    void Type(int id, const std::string& sjisText);
    void TypeUtf8(int id, const std::string& utf8Text);
    // Moves the focus, telling an edit box that loses it.
    void FocusTo(int id);
    // The focused button (or a new line in a focused multi-line edit that
    // wants Enter), else the default button, else the OK command.
    void PressEnter();
    void PressEscape(); // Cancel
    void CloseBox();    // Cancel
    void DoubleClick(int id);
    void ColumnClick(int id, int column);
    void SelectRow(int id, int row, bool selected = true); // list view
    void SelectLine(int id, int index);                    // list box
    void TickLine(int id, int index, int state = 1);       // check-list box
    void SelectTab(int id, int index);
    // `thumb`: where a thumb request drags the thumb to.
    void Scroll(int id, ScrollRequest request, int thumb = 0);
    void Resize(int clientWidth, int clientHeight);
    void Minimise(bool minimised);
    // Paints now (the dialog's paint handler).
    void Paint();

    // --- reading back
    int TemplateId() const { return m_tmpl.id; }
    bool Ended() const { return m_bEnded; }
    int Result() const { return m_nResult; }
    bool TopMost() const { return m_bTopMost; }
    bool Modeless() const { return m_bModeless; }
    int IconId() const { return m_nIconId; }
    const MemoryControl& Control(int id) const;
    std::string TextUtf8(int id) const;
    const DrawList& Drawing(int id) const;
    int Invalidations(int id) const;
    std::vector<std::string> RowTexts(int id, int column) const;

    // --- IDialogWindow
    int RunModal() override;
    void EndModal(int result) override;
    void ShowDialog(bool show) override;
    bool IsDialogVisible() const override { return m_bVisible; }
    bool IsMinimised() const override { return m_bMinimised; }
    void MakeModeless() override { m_bModeless = true; }
    void SetTopMost(bool topMost) override { m_bTopMost = topMost; }
    void SetIcon(int iconId) override { m_nIconId = iconId; }
    Rect GetClientRect() const override { return m_clientRect; }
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
    int GetFocus() const override { return m_nFocus; }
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
    MemoryControl* Find(int id);
    const MemoryControl* Find(int id) const;
    MemoryControl& Need(int id);
    bool Acting(const char* what);

    CMemoryUiPeer& m_peer;
    CDialog& m_dialog;
    DialogTemplate m_tmpl;
    CMemoryDialog* m_pParent;
    std::vector<MemoryControl> m_controls;
    MemoryControl m_surface; // control 0: the client area
    Rect m_clientRect;
    bool m_bVisible = false;
    bool m_bMinimised = false;
    bool m_bTopMost = false;
    bool m_bModeless = false;
    bool m_bEnded = false;
    bool m_bModal = false;
    int m_nResult = 0;
    int m_nIconId = 0;
    int m_nFocus = 0;
};

class CMemoryUiPeer : public IUiPeer {
public:
    using Script = std::function<void(CMemoryDialog&)>;

    // Installs itself as the peer and puts the previous one back at the end.
    explicit CMemoryUiPeer(BaseUnits base = {7, 15});
    ~CMemoryUiPeer() override;

    // The next modal run must be of dialog `dialogId`; `script` acts in it.
    void ExpectModal(int dialogId, Script script);
    // Template numbers of the modal runs so far, in order.
    const std::vector<int>& ModalRuns() const { return m_modalRuns; }
    // Unexpected dialogs, scripts that left their dialog open, acts on closed
    // dialogs, controls that do not exist. Empty when all went as scripted.
    const std::vector<std::string>& Failures() const { return m_failures; }
    bool ScriptsLeft() const { return !m_scripts.empty(); }

    // The live window of a dialog (modeless ones included), newest first.
    CMemoryDialog* FindWindow(int dialogId) const;

    // Answers of the common dialogs, used once each in order; nothing = Cancel.
    void AnswerOpenFile(std::optional<std::string> path) { m_openFileAnswers.push_back(std::move(path)); }
    void AnswerFolder(std::optional<std::string> path) { m_folderAnswers.push_back(std::move(path)); }
    const std::vector<OpenFileRequest>& OpenFileRequests() const { return m_openFileRequests; }
    const std::vector<std::string>& FolderTitles() const { return m_folderTitles; }
    // Every target handed to the shell, in order.
    const std::vector<std::string>& ShellOpened() const { return m_shellOpened; }
    // Every text put on the clipboard, in order (Shift-JIS).
    const std::vector<std::string>& ClipboardTexts() const { return m_clipboardTexts; }

    BaseUnits Base() const { return m_base; }
    void Fail(std::string what) { m_failures.push_back(std::move(what)); }

    // IUiPeer
    std::unique_ptr<IDialogWindow> CreateDialogWindow(CDialog& dialog, const DialogTemplate& tmpl,
                                                      IDialogWindow* parent) override;
    std::optional<std::string> ShowOpenFileDialog(IDialogWindow* owner, const OpenFileRequest& request) override;
    std::optional<std::string> BrowseForFolder(IDialogWindow* owner, const std::string& title) override;
    void ShellOpen(IDialogWindow* owner, const std::string& target) override;
    std::optional<std::pair<int, int>> DecodeImageSize(const std::string& encodedImage) override;
    void SetClipboardText(const std::string& sjisText) override { m_clipboardTexts.push_back(sjisText); }

private:
    friend class CMemoryDialog;
    std::optional<Script> NextScript(int dialogId);

    IUiPeer* m_pPrevious;
    BaseUnits m_base;
    std::deque<std::pair<int, Script>> m_scripts;
    std::vector<int> m_modalRuns;
    std::vector<std::string> m_failures;
    std::vector<CMemoryDialog*> m_windows;
    std::deque<std::optional<std::string>> m_openFileAnswers;
    std::deque<std::optional<std::string>> m_folderAnswers;
    std::vector<OpenFileRequest> m_openFileRequests;
    std::vector<std::string> m_folderTitles;
    std::vector<std::string> m_shellOpened;
    std::vector<std::string> m_clipboardTexts;
};

// The pixel size an image file's header declares (BMP, PNG, GIF, JPEG), or
// nothing for anything else.
std::optional<std::pair<int, int>> ImageHeaderSize(const std::string& bytes);
