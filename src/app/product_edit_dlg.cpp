/*
 * Edits one product of the shared catalogue, or enters a new one when m_nIndex is -1. Opening
 * fills the fields from a copy of the product, and three tick boxes then decide which stock,
 * notice and pop-up fields are enabled. On OK the typed texts are checked as a whole; only if no
 * fault is found are they stored into a copy, which goes into the catalogue in memory and is then
 * passed to SaveCatalogue as a before and after pair. The preview runs beside this: it is loaded
 * from the image path and drawn at each paint.
 */
#include "app/product_edit_dlg.h"

#include "app/plugin_app.h"
#include "catalogue/product_entry_check.h"
#include "catalogue/product_file.h"
#include "catalogue/product_list.h"
#include "platform/message_box.h"
#include "resources/resource_ids.h"
#include "text/encoding.h"
#include "ui/controls.h"
#include "ui/shell.h"

#include <string>

namespace {

// The most bytes of Shift-JIS text each field takes: what the product file
// keeps. Every field with a slot is limited, so that nothing the owner types
// is cut off silently when the product is saved.
struct Limit {
    int control;
    int bytes;
};
constexpr int Width(ProductFileRecord::Slot slot)
{
    return static_cast<int>(slot.width);
}
// OnInitDialog sets the limits by walking this table, so a text field added to the dialog and the
// product file needs a row here too.
constexpr Limit kLimits[] = {
    {IDC_PRODUCT_EDIT_ID, Width(ProductFileRecord::id)},
    {IDC_PRODUCT_EDIT_NAME, Width(ProductFileRecord::name)},
    {IDC_PRODUCT_EDIT_PRICE, Width(ProductFileRecord::price)},
    {IDC_PRODUCT_EDIT_TAX, Width(ProductFileRecord::tax)},
    {IDC_PRODUCT_EDIT_CATEGORY, Width(ProductFileRecord::category)},
    {IDC_PRODUCT_EDIT_STOCK, Width(ProductFileRecord::stock)},
    {IDC_PRODUCT_EDIT_STOCK_REP_COUNT, Width(ProductFileRecord::stockRepCount)},
    {IDC_PRODUCT_EDIT_STOCK_REP_COMMENT, Width(ProductFileRecord::stockRepComment)},
    {IDC_PRODUCT_EDIT_POPUP_URL, Width(ProductFileRecord::popupUrl)},
    {IDC_PRODUCT_EDIT_POPUP_WIDTH, Width(ProductFileRecord::popupWidth)},
    {IDC_PRODUCT_EDIT_POPUP_HEIGHT, Width(ProductFileRecord::popupHeight)},
    {IDC_PRODUCT_EDIT_RATE, Width(ProductFileRecord::rate)},
    {IDC_PRODUCT_EDIT_EXPOINT, Width(ProductFileRecord::expoint)},
    {IDC_PRODUCT_EDIT_MEMO, Width(ProductFileRecord::memo)},
    {IDC_PRODUCT_EDIT_IMAGE, Width(ProductFileRecord::image)},
};

// Pairs of a label and its patterns, divided by bars, with semicolons between patterns;
// OnOpenImage converts the whole to Shift-JIS.
constexpr const char* kImageFilter = "画像データ|*.bmp;*.jpeg;*.jpg;*.gif;*.png|ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)|*.bmp|"
                                     "JPEG(*.jpeg,*.jpg)|*.jpeg;*.jpg|GIF(*.gif)|*.gif|PNG(*.png)|*.png|"
                                     "全てのﾌｧｲﾙ(*.*)|*.*|";

// The control of each field the input checks can fault.
int ControlOf(ProductEntryField field)
{
    switch (field) {
    case ProductEntryField::id:
        return IDC_PRODUCT_EDIT_ID;
    case ProductEntryField::name:
        return IDC_PRODUCT_EDIT_NAME;
    case ProductEntryField::price:
        return IDC_PRODUCT_EDIT_PRICE;
    case ProductEntryField::tax:
        return IDC_PRODUCT_EDIT_TAX;
    case ProductEntryField::rate:
        return IDC_PRODUCT_EDIT_RATE;
    case ProductEntryField::expoint:
        return IDC_PRODUCT_EDIT_EXPOINT;
    case ProductEntryField::stock:
        return IDC_PRODUCT_EDIT_STOCK;
    case ProductEntryField::stockRepCount:
        return IDC_PRODUCT_EDIT_STOCK_REP_COUNT;
    case ProductEntryField::popupUrl:
        return IDC_PRODUCT_EDIT_POPUP_URL;
    case ProductEntryField::popupWidth:
        return IDC_PRODUCT_EDIT_POPUP_WIDTH;
    case ProductEntryField::popupHeight:
        return IDC_PRODUCT_EDIT_POPUP_HEIGHT;
    }
    return IDC_PRODUCT_EDIT_ID;
}

// Needs a catalogue that is already loaded: unlike the page insertion it loads none itself, which
// is why OnInitDialog tests the pointer before the first call.
CProductList& Catalogue()
{
    return *GetPluginApp()->m_pCatalogue;
}

} // namespace

CProductEditDlg::CProductEditDlg() : CDialog(IDD_PRODUCT_EDIT)
{
    On(IDC_PRODUCT_EDIT_STOCK_MANAGED, Notify::click, &CProductEditDlg::OnStockManagedClicked);
    On(IDC_PRODUCT_EDIT_STOCK_REP, Notify::click, &CProductEditDlg::OnStockRepClicked);
    On(IDC_PRODUCT_EDIT_POPUP, Notify::click, &CProductEditDlg::OnPopupClicked);
    On(IDC_PRODUCT_EDIT_OPEN_IMAGE, Notify::click, &CProductEditDlg::OnOpenImage);
    On(IDC_PRODUCT_EDIT_IMAGE, Notify::killFocus, &CProductEditDlg::OnImageKillFocus);
    On(0, Notify::paint, &CProductEditDlg::OnPaint);
}

void CProductEditDlg::OnInitDialog()
{
    if (!GetPluginApp()->m_pCatalogue) {
        // Opened only from the product list, which holds a catalogue.
        EndDialog(IDCANCEL);
        // EndDialog does not leave this function; without the return, editing a product would go
        // on to dereference the null catalogue.
        return;
    }
    // The limits count bytes, not characters: a field of 10 bytes takes ten ASCII letters but only
    // five kanji.
    for (const Limit& limit : kLimits)
        CEdit(*this, limit.control).LimitText(limit.bytes);
    m_picture.reset();

    // For a new product the fields keep their initial contents; otherwise m_nIndex must be a valid
    // position in the catalogue.
    if (m_nIndex != -1) {
        CProduct product = Catalogue().GetAt(m_nIndex);
        SetDlgItemText(IDC_PRODUCT_EDIT_ID, product.GetId());
        SetDlgItemText(IDC_PRODUCT_EDIT_NAME, product.GetName());
        SetDlgItemText(IDC_PRODUCT_EDIT_PRICE, product.GetPrice());
        SetDlgItemText(IDC_PRODUCT_EDIT_TAX, product.GetTax());
        SetDlgItemText(IDC_PRODUCT_EDIT_RATE, product.GetRate());
        SetDlgItemText(IDC_PRODUCT_EDIT_EXPOINT, product.GetExpoint());
        SetDlgItemText(IDC_PRODUCT_EDIT_MEMO, product.GetMemo());
        SetDlgItemText(IDC_PRODUCT_EDIT_IMAGE, product.GetImage());
        SetDlgItemText(IDC_PRODUCT_EDIT_CATEGORY, product.GetCategory());
        // Stock values show only for a product under stock management.
        if (product.GetStockManaged() != 0) {
            CheckDlgButton(IDC_PRODUCT_EDIT_STOCK_MANAGED, 1);
            SetDlgItemText(IDC_PRODUCT_EDIT_STOCK, product.GetStock());
            CheckDlgButton(IDC_PRODUCT_EDIT_STOCK_REP, product.GetStockRep() != 0 ? 1 : 0);
            SetDlgItemText(IDC_PRODUCT_EDIT_STOCK_REP_COMMENT, product.GetStockRepComment());
            SetDlgItemText(IDC_PRODUCT_EDIT_STOCK_REP_COUNT, product.GetStockRepCount());
            CheckDlgButton(IDC_PRODUCT_EDIT_POPUP, product.GetPopup() != 0 ? 1 : 0);
            SetDlgItemText(IDC_PRODUCT_EDIT_POPUP_URL, product.GetPopupUrl());
            SetDlgItemText(IDC_PRODUCT_EDIT_POPUP_WIDTH, product.GetPopupWidth());
            SetDlgItemText(IDC_PRODUCT_EDIT_POPUP_HEIGHT, product.GetPopupHeight());
        }
        if (!product.GetImage().empty())
            LoadPreview(product.GetImage());
    }
    // These read the tick boxes, so they come after the boxes are set; for a new product, too,
    // they put the rows in step with the boxes.
    EnableStockRow();
    EnableNoticeRow();
    EnablePopupRow();
}

void CProductEditDlg::EnableStockRow()
{
    const bool managed = IsDlgButtonChecked(IDC_PRODUCT_EDIT_STOCK_MANAGED) != 0;
    for (int id : {IDC_PRODUCT_EDIT_STOCK, IDC_PRODUCT_EDIT_STOCK_REP, IDC_PRODUCT_EDIT_POPUP})
        GetDlgItem(id).EnableWindow(managed);
}

void CProductEditDlg::EnableNoticeRow()
{
    // Both boxes count: unticking stock management disables the notice box but leaves its tick, so
    // that tick alone would keep these fields enabled.
    const bool on =
        IsDlgButtonChecked(IDC_PRODUCT_EDIT_STOCK_MANAGED) != 0 && IsDlgButtonChecked(IDC_PRODUCT_EDIT_STOCK_REP) != 0;
    for (int id : {IDC_PRODUCT_EDIT_STOCK_REP_COUNT, IDC_PRODUCT_EDIT_STOCK_REP_COMMENT})
        GetDlgItem(id).EnableWindow(on);
}

void CProductEditDlg::EnablePopupRow()
{
    const bool on =
        IsDlgButtonChecked(IDC_PRODUCT_EDIT_STOCK_MANAGED) != 0 && IsDlgButtonChecked(IDC_PRODUCT_EDIT_POPUP) != 0;
    for (int id : {IDC_PRODUCT_EDIT_POPUP_URL, IDC_PRODUCT_EDIT_POPUP_WIDTH, IDC_PRODUCT_EDIT_POPUP_HEIGHT})
        GetDlgItem(id).EnableWindow(on);
}

void CProductEditDlg::OnStockManagedClicked()
{
    // All three rows hang on this box; ticking it again brings back the notice and pop-up fields
    // whose own boxes kept their tick.
    EnableStockRow();
    EnableNoticeRow();
    EnablePopupRow();
}

void CProductEditDlg::OnStockRepClicked()
{
    EnableNoticeRow();
}

void CProductEditDlg::OnPopupClicked()
{
    EnablePopupRow();
}

void CProductEditDlg::LoadPreview(const std::string& path)
{
    // The old picture goes first, so a load that fails leaves the preview empty and the dialog
    // never holds two pictures at once.
    m_picture.reset();
    m_picture = LoadPictureFile(path);
}

void CProductEditDlg::OnOpenImage()
{
    CFileDialog dialog("", "", Sjis(kImageFilter), this);
    if (dialog.DoModal() != IDOK)
        return;
    SetDlgItemText(IDC_PRODUCT_EDIT_IMAGE, dialog.GetPathName());
    LoadPreview(dialog.GetPathName());
    Invalidate();
    UpdateWindow();
}

void CProductEditDlg::OnImageKillFocus()
{
    // Every time the field is left, changed or not; an emptied field keeps
    // the last preview.
    const std::string path = GetDlgItemText(IDC_PRODUCT_EDIT_IMAGE);
    if (!path.empty())
        LoadPreview(path);
    Invalidate();
    UpdateWindow();
}

void CProductEditDlg::OnPaint()
{
    CClientDC dc(*this, IDC_PRODUCT_EDIT_PREVIEW);
    DrawPictureInFrame(dc, dc.ClientRect(), m_picture);
}

// Reports only one fault at a time: true means the owner has seen the message and the dialog must
// stay open; nothing has been stored.
bool CProductEditDlg::FindInputFault()
{
    // As typed: a blank at either end fails the character tests.
    ProductEntry entry;
    entry.id = GetDlgItemText(IDC_PRODUCT_EDIT_ID);
    entry.name = GetDlgItemText(IDC_PRODUCT_EDIT_NAME);
    entry.price = GetDlgItemText(IDC_PRODUCT_EDIT_PRICE);
    entry.tax = GetDlgItemText(IDC_PRODUCT_EDIT_TAX);
    entry.rate = GetDlgItemText(IDC_PRODUCT_EDIT_RATE);
    entry.expoint = GetDlgItemText(IDC_PRODUCT_EDIT_EXPOINT);
    // The boxes are passed as they stand, even when disabled; which of the stock and pop-up texts
    // matter is left to CheckProductEntry. Memo, image and category are not passed at all, so only
    // their byte limits hold them.
    entry.stockManaged = IsDlgButtonChecked(IDC_PRODUCT_EDIT_STOCK_MANAGED) != 0;
    entry.stock = GetDlgItemText(IDC_PRODUCT_EDIT_STOCK);
    entry.stockRep = IsDlgButtonChecked(IDC_PRODUCT_EDIT_STOCK_REP) != 0;
    entry.stockRepCount = GetDlgItemText(IDC_PRODUCT_EDIT_STOCK_REP_COUNT);
    entry.popup = IsDlgButtonChecked(IDC_PRODUCT_EDIT_POPUP) != 0;
    entry.popupUrl = GetDlgItemText(IDC_PRODUCT_EDIT_POPUP_URL);
    entry.popupWidth = GetDlgItemText(IDC_PRODUCT_EDIT_POPUP_WIDTH);
    entry.popupHeight = GetDlgItemText(IDC_PRODUCT_EDIT_POPUP_HEIGHT);

    // The lambda lets the checks ask the catalogue about a number; m_nIndex goes along to tell
    // which product is being edited, -1 being a new one.
    const auto fault = CheckProductEntry(
        entry, [this](const std::string& id) { return IsNumberOfAnotherProduct(Catalogue(), m_nIndex, id); });
    if (!fault)
        return false;
    ShowMessage(fault->message);
    GotoDlgCtrl(ControlOf(fault->field));
    return true;
}

// Sets just what the dialog shows; anything else in the record stays, so for an edited product
// OnOK passes a copy of the existing one.
void CProductEditDlg::StoreInto(CProduct& record)
{
    record.SetId(GetDlgItemText(IDC_PRODUCT_EDIT_ID));
    record.SetName(GetDlgItemText(IDC_PRODUCT_EDIT_NAME));
    record.SetPrice(GetDlgItemText(IDC_PRODUCT_EDIT_PRICE));
    record.SetTax(GetDlgItemText(IDC_PRODUCT_EDIT_TAX));
    record.SetRate(GetDlgItemText(IDC_PRODUCT_EDIT_RATE));
    record.SetExpoint(GetDlgItemText(IDC_PRODUCT_EDIT_EXPOINT));
    record.SetMemo(GetDlgItemText(IDC_PRODUCT_EDIT_MEMO));
    record.SetImage(GetDlgItemText(IDC_PRODUCT_EDIT_IMAGE));
    record.SetCategory(GetDlgItemText(IDC_PRODUCT_EDIT_CATEGORY));
    if (IsDlgButtonChecked(IDC_PRODUCT_EDIT_STOCK_MANAGED) == 0) {
        // The stock and pop-up values stay as they were, though shown empty.
        record.SetStockManaged(0);
        return;
    }
    record.SetStockManaged(1);
    record.SetStock(GetDlgItemText(IDC_PRODUCT_EDIT_STOCK));
    if (IsDlgButtonChecked(IDC_PRODUCT_EDIT_STOCK_REP) != 0) {
        record.SetStockRep(1);
        record.SetStockRepCount(GetDlgItemText(IDC_PRODUCT_EDIT_STOCK_REP_COUNT));
    } else {
        record.SetStockRep(0);
        record.SetStockRepCount("");
    }
    // Stored whether or not the notice box is ticked, while the count above is emptied when it is
    // not.
    record.SetStockRepComment(GetDlgItemText(IDC_PRODUCT_EDIT_STOCK_REP_COMMENT));
    if (IsDlgButtonChecked(IDC_PRODUCT_EDIT_POPUP) != 0) {
        record.SetPopup(1);
        record.SetPopupUrl(GetDlgItemText(IDC_PRODUCT_EDIT_POPUP_URL));
        record.SetPopupWidth(GetDlgItemText(IDC_PRODUCT_EDIT_POPUP_WIDTH));
        record.SetPopupHeight(GetDlgItemText(IDC_PRODUCT_EDIT_POPUP_HEIGHT));
    } else {
        // Only the flag changes: the address and size stay in the record and are shown again at
        // the next edit under stock management.
        record.SetPopup(0);
    }
}

void CProductEditDlg::OnOK()
{
    if (FindInputFault())
        return;
    CProductList& catalogue = Catalogue();
    CatalogueChange change;
    CProduct record = m_nIndex == -1 ? CProduct() : catalogue.GetAt(m_nIndex);
    // Taken before StoreInto changes the record, so it holds the product as the catalogue has it,
    // or an empty one for an addition.
    change.before = record;
    StoreInto(record);
    // The next product management update sends it; a changed product's
    // blocks in pages wait for the next page update.
    record.SetServerUpToDate(0);
    if (m_nIndex == -1) {
        record.SetPageUpdatePending(0);
        record.SetAddedThisRun(1);
        catalogue.AddTail(record);
    } else {
        record.SetPageUpdatePending(1);
        record.SetAddedThisRun(0);
        catalogue.SetAt(m_nIndex, record);
    }
    change.kind = m_nIndex == -1 ? CatalogueChange::Kind::added : CatalogueChange::Kind::changed;
    // Copied last, with the flags set: if another program has rewritten the file, SaveCatalogue
    // reads it anew and applies this change to what it finds.
    change.after = record;
    // A product file that cannot be written has been reported; the product
    // stays in the list all the same.
    GetPluginApp()->SaveCatalogue(change);
    // SaveCatalogue may have replaced the list's contents with the file's, so m_nIndex may no
    // longer fit this product here.
    EndDialog(IDOK);
}
