/*
 * Lets the owner pick products and turns them into one HTML page for the editor. The mark kept on
 * each product in the shared catalogue decides what the upper list shows, while the lower list
 * holds only lines of text from which the product number is read back. Adding and giving back
 * change the mark first and then rebuild the upper list; moving lines touches the lower list
 * alone. OnOK reads the chosen template numbers from the profile, collects the products in line
 * order and passes the composed page on.
 */
#include "app/page_insert_dlg.h"

#include "app/plugin_app.h"
#include "app/product_rows.h"
#include "catalogue/catalogue_queries.h"
#include "catalogue/product_number_index.h"
#include "catalogue/product_list.h"
#include "hbplugin/hpb_plugin_if.h"
#include "pagegen/product_html.h"
#include "pagegen/selected_line.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "templates/template_set.h"
#include "text/encoding.h"

#include <vector>

namespace {

// The catalogue: loaded silently, without the server import, when no dialog
// has loaded it yet.
CProductList& Catalogue()
{
    CPluginApp* app = GetPluginApp();
    if (!app->m_pCatalogue)
        app->LoadCatalogue(CatalogueLoad::silent);
    // LoadCatalogue has to leave m_pCatalogue set, if only to an empty list, since it is
    // dereferenced here.
    return *app->m_pCatalogue;
}

} // namespace

CPageInsertDlg::CPageInsertDlg() : CDialog(IDD_PAGE_INSERT)
{
    On(0, Notify::size, &CPageInsertDlg::OnSize);
    On(IDC_PAGE_INSERT_PRODUCTS, Notify::columnClick, &CPageInsertDlg::OnColumnClick);
    On(IDC_PAGE_INSERT_ADD, Notify::click, &CPageInsertDlg::OnAdd);
    On(IDC_PAGE_INSERT_GIVE_BACK, Notify::click, &CPageInsertDlg::OnGiveBack);
    On(IDC_PAGE_INSERT_UP, Notify::click, &CPageInsertDlg::OnMoveUp);
    On(IDC_PAGE_INSERT_DOWN, Notify::click, &CPageInsertDlg::OnMoveDown);
}

void CPageInsertDlg::OnInitDialog()
{
    m_sort.state = ListSortState{};
    InsertProductColumns(m_listProducts);

    CProductList& catalogue = Catalogue();
    // The catalogue outlives the dialog, and so do its marks: one left from an earlier opening
    // would keep its product out of both lists, as the selected list starts empty.
    for (int i = 0; i < catalogue.GetCount(); ++i)
        MarkForPage(catalogue, i, 0);
    Refresh();
}

void CPageInsertDlg::MarkForPage(CProductList& catalogue, int position, int selected)
{
    CProduct product = catalogue.GetAt(position);
    product.SetSelectedForPage(selected);
    catalogue.SetAt(position, product);
}

void CPageInsertDlg::Refresh()
{
    Fill();
    Sort();
}

void CPageInsertDlg::Fill()
{
    // Emptying the list drops the selection and the row numbers, so a caller must be done with
    // both before it refreshes.
    m_listProducts.DeleteAllItems();
    const CProductList& catalogue = Catalogue();
    int row = 0;
    for (int i = 0; i < catalogue.GetCount(); ++i)
        if (catalogue.Peek(i).GetSelectedForPage() == 0)
            row = InsertProductRow(m_listProducts, row, catalogue.Peek(i));
}

void CPageInsertDlg::Sort()
{
    SortProductRows(m_listProducts, m_sort.state);
}

void CPageInsertDlg::OnColumnClick(const NotifyArgs& args)
{
    m_sort.state.ClickColumn(args.value);
    Sort();
}

void CPageInsertDlg::OnAdd()
{
    const std::vector<int> rows = m_listProducts.GetSelectedItems();
    if (rows.empty())
        ShowMessage(Sjis("対象を選択してください"));
    CProductList& catalogue = Catalogue();
    const CProductNumberIndex index(catalogue); // marking a product keeps every number in place
    for (int row : rows) {
        // A row gives no catalogue position, so the product is found again by the three texts it
        // shows.
        const std::string id = m_listProducts.GetItemText(row, kProductColumnId);
        const std::string name = m_listProducts.GetItemText(row, kProductColumnName);
        const std::string category = m_listProducts.GetItemText(row, kProductColumnCategory);
        // A row whose product is not found any more is passed over.
        const int position = FindListedProduct(catalogue, index, id, name, category);
        if (position < 0)
            continue;
        MarkForPage(catalogue, position, 1);
        m_listSelected.AddString(FormatSelectedLine(id, name));
    }
    // Refreshed once after the loop: a rebuild inside it would leave the remaining row numbers
    // pointing at other products.
    Refresh();
}

void CPageInsertDlg::OnGiveBack()
{
    const int line = m_listSelected.GetCurSel();
    if (line < 0)
        return;
    const std::string id = SelectedLineProductId(m_listSelected.GetText(line));
    CProductList& catalogue = Catalogue();
    for (int i = 0; i < catalogue.GetCount(); ++i)
        if (catalogue.Peek(i).GetId() == id)
            MarkForPage(catalogue, i, 0);
    Refresh();
    // Refresh touches only the product list, so the line number taken above still fits.
    m_listSelected.DeleteString(line);
}

void CPageInsertDlg::MoveSelectedLine(int step)
{
    const int line = m_listSelected.GetCurSel();
    const int other = line + step;
    // The test of line is needed on its own: with nothing selected line is -1, and a step of +1
    // would give 0, a valid position.
    if (line < 0 || other < 0 || other >= m_listSelected.GetCount())
        return;
    const std::string text = m_listSelected.GetText(line);
    m_listSelected.DeleteString(line);
    // Inserting after the deletion suits both directions: with A, B, C, moving B down leaves A, C
    // and inserts at 2, giving A, C, B; moving it up inserts at 0, giving B, A, C.
    m_listSelected.InsertString(other, text);
    m_listSelected.SetCurSel(other);
}

void CPageInsertDlg::OnMoveUp()
{
    MoveSelectedLine(-1);
}

void CPageInsertDlg::OnMoveDown()
{
    MoveSelectedLine(+1);
}

void CPageInsertDlg::OnOK()
{
    // -1 is what a kind without a chosen template is stored as.
    const int pageNumber = GetProfileInt("TEMPLATE", "PAGE", 1);
    // A missing profile entry reads as 1, so only a stored -1 stops here; the dialog stays open.
    if (pageNumber == -1) {
        ShowMessage(Sjis("ページレイアウトのテンプレートが選択されていません。"));
        return;
    }
    const int productNumber = GetProfileInt("TEMPLATE", "ITEM", 1);
    if (productNumber == -1) {
        ShowMessage(Sjis("商品レイアウトのテンプレートが選択されていません。"));
        return;
    }

    CTemplateSet templates;
    templates.LoadAll();
    const std::string productLayout = templates.ReadProductLayout(productNumber);
    const std::string pageLayout = templates.ReadPageLayout(pageNumber);

    if (m_listSelected.GetCount() == 0) {
        ShowMessage(Sjis("選択されている商品がありません"));
        return;
    }
    const CProductList& catalogue = Catalogue();
    const CProductNumberIndex index(catalogue);
    CProductList chosen;
    for (int line = 0; line < m_listSelected.GetCount(); ++line) {
        const int position = index.First(SelectedLineProductId(m_listSelected.GetText(line)));
        if (position >= 0)
            chosen.AddTail(catalogue.GetAt(position));
    }

    const std::string page =
        CProductHtml().ComposePage(pageLayout, productLayout, chosen, *GetPluginApp()->GetSettings());
    // What the editor does with the page is its own matter.
    CHpbPluginIF::setHtmlSource(page);
    EndDialog(IDOK);
}

void CPageInsertDlg::OnSize()
{
    if (!IsWindowVisible())
        return;
    Layout();
    Invalidate(true);
}

void CPageInsertDlg::Layout()
{
    const Rect client = GetClientRect();
    const int W = client.Width();
    const int H = client.Height();
    // Moves a control to a new top-left corner, keeping its size.
    const auto place = [this](int id, int left, int top) {
        CWnd control = GetDlgItem(id);
        const Rect r = control.GetRect();
        control.MoveWindow(RectAt(left, top, r.Width(), r.Height()));
    };
    // Gives the whole rectangle, not just the size: the heading and the lists also keep their left
    // edge from it.
    const auto size = [this](int id) { return GetDlgItem(id).GetRect(); };

    const Rect ok = size(IDOK);
    const Rect cancel = size(IDCANCEL);
    // With W 400, H 300 and both buttons 75 by 23, OK starts at 109 and Cancel at 216, 32 apart
    // and 7 above the bottom edge.
    place(IDOK, W / 2 - 16 - ok.Width(), H - 7 - ok.Height());
    place(IDCANCEL, W / 2 + 16, H - 7 - cancel.Height());

    // X: the middle of the gap the two arrows stand in.
    const int X = 12 + (W - ok.Width() - 28) / 2;
    const Rect giveBack = size(IDC_PAGE_INSERT_GIVE_BACK);
    const Rect add = size(IDC_PAGE_INSERT_ADD);
    const Rect heading = size(IDC_PAGE_INSERT_SELECTED_LABEL);
    place(IDC_PAGE_INSERT_GIVE_BACK, X + 5, (H - giveBack.Height()) / 2);
    place(IDC_PAGE_INSERT_ADD, X - 5 - add.Width(), (H - add.Height()) / 2);
    place(IDC_PAGE_INSERT_SELECTED_LABEL, heading.left, (H - heading.Height()) / 2);

    const Rect products = size(IDC_PAGE_INSERT_PRODUCTS);
    // At H 300 this list ends at 131 and the selected one starts at 169, leaving a band of 38 for
    // the arrows and the heading.
    GetDlgItem(IDC_PAGE_INSERT_PRODUCTS).MoveWindow({products.left, products.top, W - 62, H / 2 - 19});
    const Rect selected = size(IDC_PAGE_INSERT_SELECTED);
    const Rect selectedNow{selected.left, H / 2 + 19, W - 62, H - 51};
    GetDlgItem(IDC_PAGE_INSERT_SELECTED).MoveWindow(selectedNow);

    const int M = (selectedNow.top + selectedNow.bottom) / 2;
    const Rect up = size(IDC_PAGE_INSERT_UP);
    const Rect down = size(IDC_PAGE_INSERT_DOWN);
    place(IDC_PAGE_INSERT_UP, W - 7 - up.Width(), M - 4 - up.Height());
    place(IDC_PAGE_INSERT_DOWN, W - 7 - down.Width(), M + 4);
}
