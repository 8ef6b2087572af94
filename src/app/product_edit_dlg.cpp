#include "app/product_edit_dlg.h"

#include "app/plugin_app.h"
#include "catalogue/product_list.h"
#include "framework/controls.h"
#include "framework/message_box.h"
#include "framework/shell.h"
#include "pagegen/tax.h"
#include "text/encoding.h"

#include <string>

namespace {

enum : int {
    kId = 1026,
    kName = 1027,
    kPrice = 1028,
    kTax = 1029,
    kRate = 1030,
    kStock = 1031,
    kMemo = 1032,
    kImage = 1033,
    kOpenImage = 1034,
    kCategory = 1035,
    kStockManaged = 1036,
    kStockRep = 1037,
    kStockRepCount = 1038,
    kStockRepComment = 1039,
    kPopup = 1040,
    kPopupUrl = 1041,
    kPopupWidth = 1042,
    kPopupHeight = 1043,
    kPreview = 1044,
    kExpoint = 1062,
};

// The most bytes of Shift-JIS text each field takes: what the product file keeps.
struct Limit {
    int control;
    int bytes;
};
constexpr Limit kLimits[] = {
    {kId, 64},        {kName, 128},          {kPrice, 6},           {kTax, 6},       {kStock, 4},
    {kStockRepCount, 4}, {kStockRepComment, 64}, {kPopupUrl, 128},   {kPopupWidth, 4}, {kPopupHeight, 4},
    {kRate, 2},       {kExpoint, 4},
};

constexpr int kDigits = CHARCLASS_DIGIT;
constexpr int kProductNumberChars = CHARCLASS_DIGIT | CHARCLASS_LETTER | CHARCLASS_CODE_SYMBOL;
constexpr int kUrlChars = CHARCLASS_DIGIT | CHARCLASS_LETTER | CHARCLASS_CODE_SYMBOL | CHARCLASS_OTHER_SYMBOL;

constexpr const char* kImageFilter = "画像データ|*.bmp;*.jpeg;*.jpg;*.gif;*.png|ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)|*.bmp|"
                                     "JPEG(*.jpeg,*.jpg)|*.jpeg;*.jpg|GIF(*.gif)|*.gif|PNG(*.png)|*.png|"
                                     "全てのﾌｧｲﾙ(*.*)|*.*|";

// One input check: the field, what fails it, and the boxes that must be
// ticked for it to run at all.
enum class Fault { empty, notDigits, notProductNumber, notUrl, duplicate };
struct InputCheck {
    int control;
    Fault fault;
    int needs1; // 0: always
    int needs2; // 0: only needs1
    const char* message;
};

constexpr InputCheck kInputChecks[] = {
    {kId, Fault::empty, 0, 0, "商品番号を入力してください。"},
    {kId, Fault::notProductNumber, 0, 0, "商品番号には英数字および記号(.,-_)を入力してください。"},
    {kId, Fault::duplicate, 0, 0, "すでに同じ商品番号が存在しています。\n他の商品番号を入力してください。"},
    {kName, Fault::empty, 0, 0, "商品名を入力してください。"},
    {kPrice, Fault::empty, 0, 0, "商品単価を入力してください。"},
    {kPrice, Fault::notDigits, 0, 0, "商品単価には半角数字を入力してください"},
    {kTax, Fault::notDigits, 0, 0, "消費税には半角数字を入力してください"},
    {kRate, Fault::notDigits, 0, 0, "ポイント還元率には半角数字を入力してください"},
    {kExpoint, Fault::notDigits, 0, 0, "景品交換ポイント数には半角数字を入力してください"},
    {kStock, Fault::empty, kStockManaged, 0, "在庫数を入力してください"},
    {kStock, Fault::notDigits, kStockManaged, 0, "在庫数には半角数字を入力してください"},
    {kStockRepCount, Fault::empty, kStockManaged, kStockRep, "在庫お知らせ通知設定数を入力してください"},
    {kStockRepCount, Fault::notDigits, kStockManaged, kStockRep, "在庫お知らせ通知設定数には半角数字を入力してください"},
    {kPopupUrl, Fault::empty, kStockManaged, kPopup, "ポップアップURLを入力してください"},
    {kPopupUrl, Fault::notUrl, kStockManaged, kPopup,
     "ポップアップURLには英数字および記号( !\"#$%&'()=~|{`+*}<>?_-^\\@[;:],./ )を入力してください"},
    {kPopupWidth, Fault::empty, kStockManaged, kPopup, "ポップアップ幅を入力してください"},
    {kPopupWidth, Fault::notDigits, kStockManaged, kPopup, "ポップアップ幅には半角数字を入力してください"},
    {kPopupHeight, Fault::empty, kStockManaged, kPopup, "ポップアップ高さを入力してください"},
    {kPopupHeight, Fault::notDigits, kStockManaged, kPopup, "ポップアップ高さには半角数字を入力してください"},
};

CProductList& Catalogue()
{
    return *GetPluginApp()->m_pCatalogue;
}

} // namespace

CProductEditDlg::CProductEditDlg() : CDialog(133)
{
    On(kStockManaged, Notify::click, &CProductEditDlg::OnStockManagedClicked);
    On(kStockRep, Notify::click, &CProductEditDlg::OnStockRepClicked);
    On(kPopup, Notify::click, &CProductEditDlg::OnPopupClicked);
    On(kOpenImage, Notify::click, &CProductEditDlg::OnOpenImage);
    On(kImage, Notify::killFocus, &CProductEditDlg::OnImageKillFocus);
    On(0, Notify::paint, &CProductEditDlg::OnPaint);
}

void CProductEditDlg::OnInitDialog()
{
    if (!GetPluginApp()->m_pCatalogue) {
        // Opened only from the product list, which holds a catalogue.
        EndDialog(IDCANCEL);
        return;
    }
    for (const Limit& limit : kLimits)
        CEdit(*this, limit.control).LimitText(limit.bytes);
    m_picture.reset();

    if (m_nIndex != -1) {
        CProduct product = Catalogue().GetAt(m_nIndex);
        SetDlgItemText(kId, product.GetId());
        SetDlgItemText(kName, product.GetName());
        SetDlgItemText(kPrice, product.GetPrice());
        SetDlgItemText(kTax, product.GetTax());
        SetDlgItemText(kRate, product.GetRate());
        SetDlgItemText(kExpoint, product.GetExpoint());
        SetDlgItemText(kMemo, product.GetMemo());
        SetDlgItemText(kImage, product.GetImage());
        SetDlgItemText(kCategory, product.GetCategory());
        // Stock values show only for a product under stock management.
        if (product.GetStockManaged() != 0) {
            CheckDlgButton(kStockManaged, 1);
            SetDlgItemText(kStock, product.GetStock());
            CheckDlgButton(kStockRep, product.GetStockRep() != 0 ? 1 : 0);
            SetDlgItemText(kStockRepComment, product.GetStockRepComment());
            SetDlgItemText(kStockRepCount, product.GetStockRepCount());
            CheckDlgButton(kPopup, product.GetPopup() != 0 ? 1 : 0);
            SetDlgItemText(kPopupUrl, product.GetPopupUrl());
            SetDlgItemText(kPopupWidth, product.GetPopupWidth());
            SetDlgItemText(kPopupHeight, product.GetPopupHeight());
        }
        if (!product.GetImage().empty())
            LoadPreview(product.GetImage());
    }
    EnableStockRow();
    EnableNoticeRow();
    EnablePopupRow();
}

void CProductEditDlg::EnableStockRow()
{
    const bool managed = IsDlgButtonChecked(kStockManaged) != 0;
    for (int id : {kStock, kStockRep, kPopup})
        GetDlgItem(id).EnableWindow(managed);
}

void CProductEditDlg::EnableNoticeRow()
{
    const bool on = IsDlgButtonChecked(kStockManaged) != 0 && IsDlgButtonChecked(kStockRep) != 0;
    for (int id : {kStockRepCount, kStockRepComment})
        GetDlgItem(id).EnableWindow(on);
}

void CProductEditDlg::EnablePopupRow()
{
    const bool on = IsDlgButtonChecked(kStockManaged) != 0 && IsDlgButtonChecked(kPopup) != 0;
    for (int id : {kPopupUrl, kPopupWidth, kPopupHeight})
        GetDlgItem(id).EnableWindow(on);
}

void CProductEditDlg::OnStockManagedClicked()
{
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
    m_picture.reset();
    m_picture = LoadPictureFile(path);
}

void CProductEditDlg::OnOpenImage()
{
    CFileDialog dialog("", "", Sjis(kImageFilter), this);
    if (dialog.DoModal() != IDOK)
        return;
    SetDlgItemText(kImage, dialog.GetPathName());
    LoadPreview(dialog.GetPathName());
    Invalidate();
    UpdateWindow();
}

void CProductEditDlg::OnImageKillFocus()
{
    // Every time the field is left, changed or not; an emptied field keeps
    // the last preview.
    const std::string path = GetDlgItemText(kImage);
    if (!path.empty())
        LoadPreview(path);
    Invalidate();
    UpdateWindow();
}

void CProductEditDlg::OnPaint()
{
    CClientDC dc(*this, kPreview);
    DrawPictureInFrame(dc, dc.ClientRect(), m_picture);
}

bool CProductEditDlg::IsDuplicateId(const std::string& id) const
{
    const CProductList& catalogue = Catalogue();
    if (m_nIndex != -1 && id == catalogue.Peek(m_nIndex).GetId())
        return false; // the product keeps its own number
    for (int i = 0; i < catalogue.GetCount(); ++i)
        if (catalogue.Peek(i).GetId() == id)
            return true;
    return false;
}

bool CProductEditDlg::FindInputFault()
{
    for (const InputCheck& check : kInputChecks) {
        if ((check.needs1 != 0 && IsDlgButtonChecked(check.needs1) == 0) ||
            (check.needs2 != 0 && IsDlgButtonChecked(check.needs2) == 0))
            continue;
        // As typed: a blank at either end fails the character tests.
        const std::string text = GetDlgItemText(check.control);
        bool failed = false;
        switch (check.fault) {
        case Fault::empty: failed = text.empty(); break;
        case Fault::notDigits: failed = !CheckCharClass(text, kDigits); break;
        case Fault::notProductNumber: failed = !CheckCharClass(text, kProductNumberChars); break;
        case Fault::notUrl: failed = !CheckCharClass(text, kUrlChars); break;
        case Fault::duplicate: failed = IsDuplicateId(text); break;
        }
        if (failed) {
            ShowMessage(Sjis(check.message));
            GotoDlgCtrl(check.control);
            return true;
        }
    }
    return false;
}

void CProductEditDlg::StoreInto(CProduct& record)
{
    record.SetId(GetDlgItemText(kId));
    record.SetName(GetDlgItemText(kName));
    record.SetPrice(GetDlgItemText(kPrice));
    record.SetTax(GetDlgItemText(kTax));
    record.SetRate(GetDlgItemText(kRate));
    record.SetExpoint(GetDlgItemText(kExpoint));
    record.SetMemo(GetDlgItemText(kMemo));
    record.SetImage(GetDlgItemText(kImage));
    record.SetCategory(GetDlgItemText(kCategory));
    if (IsDlgButtonChecked(kStockManaged) == 0) {
        // The stock and pop-up values stay as they were, though shown empty.
        record.SetStockManaged(0);
        return;
    }
    record.SetStockManaged(1);
    record.SetStock(GetDlgItemText(kStock));
    if (IsDlgButtonChecked(kStockRep) != 0) {
        record.SetStockRep(1);
        record.SetStockRepCount(GetDlgItemText(kStockRepCount));
    } else {
        record.SetStockRep(0);
        record.SetStockRepCount("");
    }
    record.SetStockRepComment(GetDlgItemText(kStockRepComment));
    if (IsDlgButtonChecked(kPopup) != 0) {
        record.SetPopup(1);
        record.SetPopupUrl(GetDlgItemText(kPopupUrl));
        record.SetPopupWidth(GetDlgItemText(kPopupWidth));
        record.SetPopupHeight(GetDlgItemText(kPopupHeight));
    } else {
        record.SetPopup(0);
    }
}

void CProductEditDlg::OnOK()
{
    if (FindInputFault())
        return;
    CProductList& catalogue = Catalogue();
    CProduct record = m_nIndex == -1 ? CProduct() : catalogue.GetAt(m_nIndex);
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
    // A product file that cannot be written has been reported; the product
    // stays in the list all the same.
    GetPluginApp()->SaveCatalogue();
    EndDialog(IDOK);
}
