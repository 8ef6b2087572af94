#pragma once
// The dialog base class that every window of the program derives from.
//
// A dialog is made from its template (dialog_template.h) by the installed peer
// (ui_peer.h). It runs modally (DoModal, ending with EndDialog) or modeless
// (Create). Control notifications reach member handlers through the dialog's
// notification table, filled in the derived constructor with On(...):
//
//     On(1000, Notify::click, &CMainMenuDlg::OnProductList);
//
// A file error (CFileException) that escapes a handler ends that handler: the
// user sees the error in a message box and the program goes on.

#include "ui/dialog_template.h"
#include "ui/drawing.h"
#include "ui/ui_peer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CWnd;

class CDialog {
public:
    explicit CDialog(int templateId, CDialog* parent = nullptr);
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Runs the dialog modally; returns the value given to EndDialog (IDOK or
    // IDCANCEL for the framework's own handling).
    int DoModal();
    // Makes the window of a modeless dialog, hidden, owned by `parent` only;
    // false when there is no such template.
    bool Create(CDialog* parent = nullptr);
    void DestroyWindow();
    // Ends a modal run with `result`; a modeless dialog is hidden.
    void EndDialog(int result);

    int GetTemplateId() const { return m_nTemplateId; }
    const DialogTemplate* GetTemplate() const { return m_pTemplate; }
    // The live window, or nothing before DoModal/Create and after the end.
    IDialogWindow* Window() const { return m_pWindow.get(); }
    bool IsModalRunning() const { return m_bModal; }

    // The dialog window itself
    void ShowWindow(bool show);
    bool IsWindowVisible() const;
    bool IsIconic() const;
    void SetTopMost(bool topMost);
    void SetIcon(int iconId);
    Rect GetClientRect() const;
    void Invalidate(bool erase = true);
    void UpdateWindow();

    // Controls by number
    CWnd GetDlgItem(int id);
    std::string GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const std::string& text);
    int IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, int state);
    // Puts the focus on a control (the faulty field of an input check).
    void GotoDlgCtrl(int id);

    // Called by the peer for everything the user does.
    void Notify(int controlId, ::Notify code, NotifyArgs args = {});

protected:
    // Overridables. OnInitDialog runs once the window exists and before it is
    // shown; EndDialog called there ends the run before anything shows.
    virtual void OnInitDialog() {}
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }

    // The notification table.
    template <class D>
    void On(int controlId, ::Notify code, void (D::*handler)())
    {
        m_table.push_back(
            {controlId, code, [this, handler](const NotifyArgs&) { (static_cast<D*>(this)->*handler)(); }});
    }
    template <class D>
    void On(int controlId, ::Notify code, void (D::*handler)(const NotifyArgs&))
    {
        m_table.push_back(
            {controlId, code, [this, handler](const NotifyArgs& a) { (static_cast<D*>(this)->*handler)(a); }});
    }

    CDialog* GetParent() const { return m_pParent; }

private:
    struct Entry {
        int controlId;
        ::Notify code;
        std::function<void(const NotifyArgs&)> handler;
    };

    // A modal dialog without a parent is owned by the innermost running one;
    // a modeless one only by the parent it is given.
    bool MakeWindow(CDialog* parent, bool ownedByActive);
    // Runs `body`, reporting a file error that escapes it.
    static void RunHandler(const std::function<void()>& body);

    int m_nTemplateId;
    const DialogTemplate* m_pTemplate;
    CDialog* m_pParent;
    std::unique_ptr<IDialogWindow> m_pWindow;
    std::vector<Entry> m_table;
    bool m_bModal = false;
    bool m_bEnded = false;
    int m_nResult = IDCANCEL;
};

// A drawing context of one control of a dialog (or of its client area, control
// 0) for the current paint; what is drawn replaces the control's earlier
// drawing when the context goes out of scope.
class CClientDC : public CDrawingContext {
public:
    CClientDC(CDialog& dialog, int controlId);
    ~CClientDC();
    CClientDC(const CClientDC&) = delete;
    CClientDC& operator=(const CClientDC&) = delete;

private:
    CDialog& m_dialog;
    int m_nControlId;
};
