#include "ui/dialog.h"

#include "platform/file_error.h"
#include "platform/message_box.h"
#include "ui/controls.h"

#include <algorithm>
#include <cstdio>

namespace {

// The dialogs running modally, innermost last: the default owner of a new
// window, as the active window is on the platform.
std::vector<CDialog*>& ModalStack()
{
    static std::vector<CDialog*> stack;
    return stack;
}

} // namespace

CDialog::CDialog(int templateId, CDialog* parent)
    : m_nTemplateId(templateId), m_pTemplate(FindDialogTemplate(templateId)), m_pParent(parent)
{
}

CDialog::~CDialog()
{
    DestroyWindow();
}

void CDialog::RunHandler(const std::function<void()>& body)
{
    try {
        body();
    } catch (const CFileException& e) {
        ShowMessage(e.Describe());
    }
}

bool CDialog::MakeWindow(CDialog* parent, bool ownedByActive)
{
    if (!m_pTemplate) {
        std::fprintf(stderr, "dialog resource %d is missing\n", m_nTemplateId);
        return false;
    }
    if (parent)
        m_pParent = parent;
    CDialog* owner = m_pParent;
    if (!owner && ownedByActive && !ModalStack().empty())
        owner = ModalStack().back();
    m_pWindow = GetUiPeer().CreateDialogWindow(*this, *m_pTemplate, owner ? owner->Window() : nullptr);
    return m_pWindow != nullptr;
}

int CDialog::DoModal()
{
    if (!MakeWindow(nullptr, true))
        return -1;
    m_bEnded = false;
    m_nResult = IDCANCEL;
    m_bModal = true;
    ModalStack().push_back(this);
    RunHandler([this] { OnInitDialog(); });
    if (!m_bEnded)
        m_nResult = m_pWindow->RunModal();
    ModalStack().erase(std::find(ModalStack().begin(), ModalStack().end(), this));
    m_bModal = false;
    m_pWindow.reset();
    return m_nResult;
}

bool CDialog::Create(CDialog* parent)
{
    if (!MakeWindow(parent, false))
        return false;
    m_pWindow->MakeModeless();
    RunHandler([this] { OnInitDialog(); });
    return true;
}

void CDialog::DestroyWindow()
{
    if (m_bModal)
        EndDialog(IDCANCEL);
    else
        m_pWindow.reset();
}

void CDialog::EndDialog(int result)
{
    m_nResult = result;
    m_bEnded = true;
    if (!m_pWindow)
        return;
    if (m_bModal)
        m_pWindow->EndModal(result);
    else
        m_pWindow->ShowDialog(false);
}

void CDialog::Notify(int controlId, ::Notify code, NotifyArgs args)
{
    RunHandler([&] {
        for (const Entry& entry : m_table) {
            if (entry.controlId == controlId && entry.code == code) {
                entry.handler(args);
                return;
            }
        }
        if (code == ::Notify::command && controlId == IDOK)
            OnOK();
        else if (code == ::Notify::command && controlId == IDCANCEL)
            OnCancel();
    });
}

void CDialog::ShowWindow(bool show)
{
    if (m_pWindow)
        m_pWindow->ShowDialog(show);
}

bool CDialog::IsWindowVisible() const
{
    return m_pWindow && m_pWindow->IsDialogVisible();
}

bool CDialog::IsIconic() const
{
    return m_pWindow && m_pWindow->IsMinimised();
}

void CDialog::SetTopMost(bool topMost)
{
    if (m_pWindow)
        m_pWindow->SetTopMost(topMost);
}

void CDialog::SetIcon(int iconId)
{
    if (m_pWindow)
        m_pWindow->SetIcon(iconId);
}

Rect CDialog::GetClientRect() const
{
    return m_pWindow ? m_pWindow->GetClientRect() : Rect{};
}

void CDialog::Invalidate(bool erase)
{
    if (m_pWindow)
        m_pWindow->Invalidate(0, erase);
}

void CDialog::UpdateWindow()
{
    if (m_pWindow)
        m_pWindow->Update(0);
}

CWnd CDialog::GetDlgItem(int id)
{
    return CWnd(*this, id);
}

std::string CDialog::GetDlgItemText(int id) const
{
    return m_pWindow ? m_pWindow->GetText(id) : std::string();
}

void CDialog::SetDlgItemText(int id, const std::string& text)
{
    if (m_pWindow)
        m_pWindow->SetText(id, text);
}

int CDialog::IsDlgButtonChecked(int id) const
{
    return m_pWindow ? m_pWindow->GetCheck(id) : 0;
}

void CDialog::CheckDlgButton(int id, int state)
{
    if (m_pWindow)
        m_pWindow->SetCheck(id, state);
}

void CDialog::GotoDlgCtrl(int id)
{
    if (m_pWindow)
        m_pWindow->SetFocus(id);
}

CClientDC::CClientDC(CDialog& dialog, int controlId)
    : CDrawingContext(controlId == 0 ? dialog.GetClientRect() : dialog.GetDlgItem(controlId).GetClientRect()),
      m_dialog(dialog), m_nControlId(controlId)
{
}

CClientDC::~CClientDC()
{
    if (IDialogWindow* window = m_dialog.Window())
        window->SetDrawing(m_nControlId, Operations());
}
