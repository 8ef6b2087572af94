#include "app/product_list_dlg.h"

#include "app/page_update_run.h"
#include "app/plugin_app.h"
#include "app/product_edit_dlg.h"
#include "app/product_management_update.h"
#include "app/product_rows.h"
#include "catalogue/catalogue_queries.h"
#include "catalogue/product_list.h"
#include "platform/message_box.h"
#include "resources/resource_ids.h"
#include "settings/plugin_settings.h"
#include "text/encoding.h"

namespace {

// The buttons that follow the right edge, and the space around them (pixels).
constexpr int kSideButtons[] = {IDC_PRODUCT_LIST_ADD, IDC_PRODUCT_LIST_CHANGE, IDC_PRODUCT_LIST_DELETE,
                                IDC_PRODUCT_LIST_PAGE_UPDATE, IDC_PRODUCT_LIST_MANAGEMENT_UPDATE};
constexpr int kRightMargin = 12;
constexpr int kBottomMargin = 11;
constexpr int kListToButtons = 7;
constexpr int kListToExit = 84;
constexpr int kNoteToExit = 7;
constexpr int kNoteTextInsetX = 7;
constexpr int kNoteTextInsetY = 9;

constexpr const char* kPageUpdateQuestion = "[ページ更新]を、まだ実行していません。このまま終了しますか？";
constexpr const char* kServerUpdateQuestion = "[商品管理更新]を、まだ実行していません。このまま終了しますか？";
constexpr const char* kBothUpdatesQuestion =
    "[ページ更新]および[商品管理更新]を、まだ実行していません。このまま終了しますか？";

// The question "終了" asks, or nothing. Without product management only the
// page update is worth a reminder.
const char* ExitQuestion(int stock, const PendingWork& work)
{
    if (work.pageUpdate)
        return stock != 0 && work.serverUpdate ? kBothUpdatesQuestion : kPageUpdateQuestion;
    if (stock != 0 && work.serverUpdate)
        return kServerUpdateQuestion;
    return nullptr;
}

CProductList* Catalogue()
{
    return GetPluginApp()->m_pCatalogue;
}

} // namespace

CProductListDlg::CProductListDlg() : CDialog(IDD_PRODUCT_LIST)
{
    On(IDC_PRODUCT_LIST_ADD, Notify::click, &CProductListDlg::OnAdd);
    On(IDC_PRODUCT_LIST_CHANGE, Notify::click, &CProductListDlg::OnChange);
    On(IDC_PRODUCT_LIST_PRODUCTS, Notify::doubleClick, &CProductListDlg::OnChange);
    On(IDC_PRODUCT_LIST_DELETE, Notify::click, &CProductListDlg::OnDelete);
    On(IDC_PRODUCT_LIST_PAGE_UPDATE, Notify::click, &CProductListDlg::OnPageUpdate);
    On(IDC_PRODUCT_LIST_MANAGEMENT_UPDATE, Notify::click, &CProductListDlg::OnProductManagementUpdate);
    On(IDC_PRODUCT_LIST_PRODUCTS, Notify::columnClick, &CProductListDlg::OnColumnClick);
    On(0, Notify::size, &CProductListDlg::Layout);
    On(IDC_PRODUCT_LIST_EXIT, Notify::click, &CProductListDlg::OnExit);
}

void CProductListDlg::OnInitDialog()
{
    m_sortInfo = ListSortState{};
    CPluginApp* app = GetPluginApp();
    const int stock = app->GetSettings()->GetStock();
    if (stock == 0)
        GetDlgItem(IDC_PRODUCT_LIST_MANAGEMENT_UPDATE).EnableWindow(false);

    InsertProductColumns(m_list);

    if (!app->m_pCatalogue || (app->m_bCatalogueImported == 0 && stock == 1)) {
        // Adding stays off until a catalogue is there: a product file that
        // opens but cannot be read ends the load with a file error, and a
        // product entered then must not be saved over the unread file.
        GetDlgItem(IDC_PRODUCT_LIST_ADD).EnableWindow(false);
        app->LoadCatalogue(CatalogueLoad::offeringImport);
        GetDlgItem(IDC_PRODUCT_LIST_ADD).EnableWindow(app->m_pCatalogue != nullptr);
    }
    Fill();
    Layout(); // nothing yet: the window is not shown
}

void CProductListDlg::Fill()
{
    m_list.DeleteAllItems();
    const CProductList* catalogue = Catalogue();
    if (!catalogue || catalogue->GetCount() == 0)
        return;
    int row = 0;
    for (int i = 0; i < catalogue->GetCount(); ++i)
        row = InsertProductRow(m_list, row, catalogue->Peek(i));
}

void CProductListDlg::Sort()
{
    SortProductRows(m_list, m_sortInfo);
}

void CProductListDlg::Refresh()
{
    Fill();
    Sort();
}

void CProductListDlg::OnColumnClick(const NotifyArgs& args)
{
    m_sortInfo.ClickColumn(args.value);
    Sort();
}

int CProductListDlg::FindProductOfRow(int row) const
{
    const CProductList* catalogue = Catalogue();
    if (!catalogue)
        return -1;
    return FindListedProduct(*catalogue, m_list.GetItemText(row, kProductColumnId),
                             m_list.GetItemText(row, kProductColumnName),
                             m_list.GetItemText(row, kProductColumnCategory));
}

int CProductListDlg::SelectedRow()
{
    const int row = m_list.GetNextSelectedItem();
    if (row < 0)
        ShowMessage(Sjis("商品が選択されていません。"));
    return row;
}

void CProductListDlg::OnAdd()
{
    CProductEditDlg dlg;
    dlg.m_nIndex = -1;
    dlg.DoModal();
    Refresh();
}

void CProductListDlg::OnChange()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // Rows mirror the catalogue, so the product is found; were it not, the
    // form must not open as for a new product where the owner meant a change.
    const int position = FindProductOfRow(row);
    if (position >= 0) {
        CProductEditDlg dlg;
        dlg.m_nIndex = position;
        dlg.DoModal();
    }
    Refresh();
}

void CProductListDlg::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    if (!AskOkCancel(
            Sjis("商品リストから削除します。ページに差し込まれた商品説明は商品リストの削除だけでは、削除されません。"
                 "ホームページビルダーのページ編集画面上で削除します。"
                 "商品管理を使用している場合は、商品リストから商品削除後、商品管理更新を行います。")))
        return;
    const int position = FindProductOfRow(row);
    if (position < 0)
        return;
    CPluginApp* app = GetPluginApp();
    CatalogueChange deletion;
    deletion.kind = CatalogueChange::Kind::deleted;
    deletion.before = app->m_pCatalogue->GetAt(position);
    app->m_pCatalogue->RemoveAt(position);
    app->SaveCatalogue(deletion);
    Refresh();
}

void CProductListDlg::OnPageUpdate()
{
    RunPageUpdate(*this);
}

void CProductListDlg::OnProductManagementUpdate()
{
    RunProductManagementUpdate(*this);
}

void CProductListDlg::OnExit()
{
    const CProductList* catalogue = Catalogue();
    if (catalogue && catalogue->GetCount() > 0) {
        const char* question = ExitQuestion(GetPluginApp()->GetSettings()->GetStock(), FindPendingWork(*catalogue));
        if (question && !AskOkCancel(Sjis(question)))
            return;
    }
    EndDialog(0);
}

void CProductListDlg::Layout()
{
    if (!IsWindowVisible())
        return;
    const Rect client = GetClientRect();

    for (int id : kSideButtons) {
        CWnd button = GetDlgItem(id);
        const Rect r = button.GetRect();
        button.MoveWindow({client.right - kRightMargin - r.Width(), r.top, client.right - kRightMargin, r.bottom});
    }

    CWnd exit = GetDlgItem(IDC_PRODUCT_LIST_EXIT);
    const Rect e = exit.GetRect();
    const Rect exitRect{(client.Width() - e.Width()) / 2, client.bottom - kBottomMargin - e.Height(),
                        (client.Width() - e.Width()) / 2 + e.Width(), client.bottom - kBottomMargin};
    exit.MoveWindow(exitRect);

    const Rect add = GetDlgItem(IDC_PRODUCT_LIST_ADD).GetRect();
    const Rect l = m_list.GetRect();
    m_list.MoveWindow({l.left, l.top, add.left - kListToButtons, exitRect.top - kListToExit});

    CWnd group = GetDlgItem(IDC_PRODUCT_LIST_NOTE_FRAME);
    const Rect g = group.GetRect();
    const Rect groupRect{g.left, exitRect.top - kNoteToExit - g.Height(), g.right, exitRect.top - kNoteToExit};
    group.MoveWindow(groupRect);

    GetDlgItem(IDC_PRODUCT_LIST_NOTE)
        .MoveWindow({groupRect.left + kNoteTextInsetX, groupRect.top + kNoteTextInsetY,
                     groupRect.right - kNoteTextInsetX, groupRect.bottom - kNoteTextInsetY});
    Invalidate();
}
