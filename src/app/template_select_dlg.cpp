#include "app/template_select_dlg.h"

#include "app/picture_drawing.h"
#include "app/plugin_app.h"
#include "platform/case_blind_path.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/program_folder.h"
#include "settings/plugin_settings.h"
#include "templates/template_grid.h"
#include "text/encoding.h"
#include "ui/shell.h"

#include <algorithm>

namespace {

// The picture frame and the name text of each slot, in slot order: the top
// row from left to right, then the bottom row.
constexpr int kSlotPictures[kTemplateGridSlots] = {IDC_TEMPLATE_SELECT_PICTURE_0, IDC_TEMPLATE_SELECT_PICTURE_1,
                                                   IDC_TEMPLATE_SELECT_PICTURE_2, IDC_TEMPLATE_SELECT_PICTURE_3,
                                                   IDC_TEMPLATE_SELECT_PICTURE_4, IDC_TEMPLATE_SELECT_PICTURE_5};
constexpr int kSlotNames[kTemplateGridSlots] = {IDC_TEMPLATE_SELECT_NAME_0, IDC_TEMPLATE_SELECT_NAME_1,
                                                IDC_TEMPLATE_SELECT_NAME_2, IDC_TEMPLATE_SELECT_NAME_3,
                                                IDC_TEMPLATE_SELECT_NAME_4, IDC_TEMPLATE_SELECT_NAME_5};

constexpr Colour kSelectionPen{0, 0, 0};
constexpr Colour kSelectionBrush{127, 127, 127};
constexpr int kSelectionPenWidth = 2;

// The stored choice's index: the first template carrying the number, else
// the first template; -1 for an empty list.
int InitialSelection(int found, int count)
{
    if (count == 0)
        return -1;
    return found >= 0 ? found : 0;
}

} // namespace

CTemplateSelectDlg::CTemplateSelectDlg() : CDialog(IDD_TEMPLATE_SELECT)
{
    On(IDC_TEMPLATE_SELECT_TABS, Notify::selChange, &CTemplateSelectDlg::OnSelchangeTab);
    On(0, Notify::paint, &CTemplateSelectDlg::OnPaint);
    On(kSlotPictures[0], Notify::click, &CTemplateSelectDlg::OnClickSlot<0>);
    On(kSlotPictures[1], Notify::click, &CTemplateSelectDlg::OnClickSlot<1>);
    On(kSlotPictures[2], Notify::click, &CTemplateSelectDlg::OnClickSlot<2>);
    On(kSlotPictures[3], Notify::click, &CTemplateSelectDlg::OnClickSlot<3>);
    On(kSlotPictures[4], Notify::click, &CTemplateSelectDlg::OnClickSlot<4>);
    On(kSlotPictures[5], Notify::click, &CTemplateSelectDlg::OnClickSlot<5>);
    On(IDC_TEMPLATE_SELECT_SCROLL, Notify::scroll, &CTemplateSelectDlg::OnVScroll);
    On(IDC_TEMPLATE_SELECT_PREVIEW, Notify::click, &CTemplateSelectDlg::OnPreview);
}

void CTemplateSelectDlg::OnInitDialog()
{
    // The names are matched without regard to case: these are the entries
    // the settings write as "Template", "Item" and "Page".
    const int storedProduct = GetProfileInt("TEMPLATE", "ITEM", 1);
    const int storedPage = GetProfileInt("TEMPLATE", "PAGE", 1);

    m_templates.LoadAll();
    m_nProductSel =
        InitialSelection(m_templates.FindProductTemplate(storedProduct), m_templates.GetProductTemplateCount());
    m_nPageSel = InitialSelection(m_templates.FindPageTemplate(storedPage), m_templates.GetPageTemplateCount());

    m_tab.InsertItem(0, Sjis("商品レイアウト"));
    m_tab.InsertItem(1, Sjis("ページレイアウト"));
    m_tab.SetCurSel(0);
    SetUpScrollBar();
}

const std::vector<CTemplateInfo>& CTemplateSelectDlg::ShownList() const
{
    return ShowsProducts() ? m_templates.m_productTemplates : m_templates.m_pageTemplates;
}

int& CTemplateSelectDlg::ShownSelection()
{
    return ShowsProducts() ? m_nProductSel : m_nPageSel;
}

void CTemplateSelectDlg::SetUpScrollBar()
{
    const int count = static_cast<int>(ShownList().size());
    if (TemplateGridScrolls(count)) {
        m_scroll.ShowScrollBar(true);
        m_scroll.SetScrollRange(0, TemplateGridLastRow(count));
        m_scroll.SetScrollPos(0);
    } else {
        m_scroll.SetScrollPos(0);
        m_scroll.ShowScrollBar(false);
    }
}

void CTemplateSelectDlg::OnSelchangeTab()
{
    SetUpScrollBar();
    Invalidate(true);
}

void CTemplateSelectDlg::OnPaint()
{
    const std::vector<CTemplateInfo>& list = ShownList();
    const int count = static_cast<int>(list.size());
    const int selection = ShownSelection();
    const int first = TemplateGridFirstIndex(count, m_scroll.GetScrollPos());

    for (int slot = 0; slot < kTemplateGridSlots; ++slot) {
        CWnd frame = GetDlgItem(kSlotPictures[slot]);
        CWnd name = GetDlgItem(kSlotNames[slot]);
        const int index = first + slot;
        if (index >= count) {
            frame.ShowWindow(false);
            name.ShowWindow(false);
            continue;
        }
        const CTemplateInfo& info = list[static_cast<std::size_t>(index)];
        frame.BringWindowToTop();
        {
            CClientDC dc(*this, kSlotPictures[slot]);
            const Rect client = dc.ClientRect();
            if (index == selection)
                dc.Rectangle(client, kSelectionPen, kSelectionPenWidth, kSelectionBrush);
            DrawTemplateImage(dc, client, info.m_image);
        }
        name.SetWindowText(info.m_strName);
        frame.ShowWindow(true);
        name.ShowWindow(true);
    }
    m_editCurrent.SetWindowText(
        selection >= 0 && selection < count ? list[static_cast<std::size_t>(selection)].m_strName : std::string());
}

void CTemplateSelectDlg::SelectSlot(int slot)
{
    // Only shown slots report clicks, so the index names a template.
    ShownSelection() = slot + kTemplateGridColumns * m_scroll.GetScrollPos();
    Invalidate(true);
}

void CTemplateSelectDlg::OnVScroll(const NotifyArgs& args)
{
    const int pos = m_scroll.GetScrollPos();
    int newPos = pos;
    switch (static_cast<ScrollRequest>(args.value)) {
    case ScrollRequest::lineUp:
        newPos = pos - 1;
        break;
    case ScrollRequest::lineDown:
        newPos = pos + 1;
        break;
    case ScrollRequest::pageUp:
        newPos = pos - 2;
        break;
    case ScrollRequest::pageDown:
        newPos = pos + 2;
        break;
    // The grid follows a dragged thumb, row by row.
    case ScrollRequest::thumbTrack:
    case ScrollRequest::thumbPosition:
        newPos = args.thumb;
        break;
    default:
        break;
    }
    int minPos = 0;
    int maxPos = 0;
    m_scroll.GetScrollRange(minPos, maxPos);
    m_scroll.SetScrollPos(std::clamp(newPos, minPos, std::max(minPos, maxPos)), true);
    Invalidate(true);
}

void CTemplateSelectDlg::OnPreview()
{
    std::string path = GetProgramFolder() + "TEMPLATE\\";
    const int selection = ShownSelection();
    if (selection < 0) {
        ShowMessage(Sjis("テンプレートを選択してください。"));
        return;
    }
    path += ShowsProducts() ? "PRODUCT\\" : "PAGE\\";
    path += ShownList()[static_cast<std::size_t>(selection)].m_strSampleFile;
    ShellExecuteOpen(this, ResolvePathIgnoringCase(path));
}

void CTemplateSelectDlg::OnOK()
{
    CPluginSettings& settings = *GetPluginApp()->GetSettings();
    // The numbers identify the templates; a kind without a selection keeps
    // the number that was loaded.
    if (m_nProductSel >= 0)
        settings.SetTemplateItem(m_templates.GetProductTemplate(m_nProductSel).m_nNumber);
    if (m_nPageSel >= 0)
        settings.SetTemplatePage(m_templates.GetPageTemplate(m_nPageSel).m_nNumber);
    settings.Save();
    EndDialog(IDOK);
}
