// The dialog resources of Vitrine: every window of the program, with its
// controls' numbers, places and sizes in dialog units, texts and styles.

#include "resources/resource_ids.h"
#include "text/encoding.h"
#include "ui/dialog_template.h"

#include <map>

namespace {

using K = ControlKind;
using namespace cs;

// The source texts are UTF-8; D turns the font name into Shift-JIS along with the caption.
const char* const kPGothic = "ＭＳ Ｐゴシック";
const char* const kShellDlg = "MS Shell Dlg";

// The two window kinds differ only in their frame: a fixed one or one the user can resize.
constexpr unsigned kModalStyle = ds::kCaption | ds::kSysMenu | ds::kModalFrame;
constexpr unsigned kResizableStyle = ds::kCaption | ds::kSysMenu | ds::kResizable;

// Button, Label and Edit all end here, so this is the one place where a control's text goes from
// UTF-8 to Shift-JIS. Pass UTF-8 only; text already in Shift-JIS would be converted twice. A
// control without text but with a style or bitmap passes {} to reach the later parameters.
ControlTemplate C(int id, K kind, int x, int y, int cx, int cy, std::string_view utf8Text = {}, unsigned style = 0,
                  int bitmapId = 0)
{
    return {id, kind, RectAt(x, y, cx, cy), Sjis(utf8Text), style, bitmapId};
}

// The style is for extras such as kDefault, which the dialogs below give to at most one button
// each.
ControlTemplate Button(int id, int x, int y, int cx, int cy, std::string_view text, unsigned style = 0)
{
    return C(id, K::pushButton, x, y, cx, cy, text, style);
}

// The number comes after the text because most labels share IDC_STATIC. Such a label cannot be
// told from its neighbours by number, so one that code must find needs its own, as
// IDC_PRODUCT_LIST_NOTE has.
ControlTemplate Label(int x, int y, int cx, int cy, std::string_view text, int id = IDC_STATIC, unsigned style = 0)
{
    return C(id, K::label, x, y, cx, cy, text, style);
}

// The border and sideways scrolling are added to whatever style is passed, so a field that must
// not have them is made with C instead. An edit control starts without text.
ControlTemplate Edit(int id, int x, int y, int cx, int cy, unsigned style = 0)
{
    return C(id, K::edit, x, y, cx, cy, {}, style | kBorder | kAutoHScroll);
}

// The controls are taken by value and moved into the template, so a caller with a named vector
// should move it in, as TemplateSelect does. Their order in the vector is kept.
DialogTemplate D(int id, std::string_view caption, int cx, int cy, const char* font, int points, unsigned style,
                 std::vector<ControlTemplate> controls)
{
    return {id, Sjis(caption), cx, cy, Sjis(font), points, style, std::move(controls)};
}

// The launcher.
DialogTemplate MainMenu()
{
    // The buttons fill the full width of 81 units and stack without gaps: 23 + 14 = 37, then 51
    // and 65. The last one starts at 80 rather than 79, which sets it one unit apart. Both
    // pictures carry kNotify, unlike a purely decorative one.
    return D(IDD_MAIN_MENU, "ルモラ", 81, 119, kPGothic, 9, kModalStyle | ds::kAppWindow,
             {
                 C(IDC_MAIN_MENU_MASCOT, K::picture, 22, 2, 35, 19, {}, kNotify, IDB_MASCOT),
                 Button(IDC_MAIN_MENU_PRODUCTS, 0, 23, 81, 14, "商品の登録"),
                 Button(IDC_MAIN_MENU_TEMPLATES, 0, 37, 81, 14, "タナテンプレート"),
                 Button(IDC_MAIN_MENU_PAGE_INSERT, 0, 51, 81, 14, "ページ差し込み"),
                 Button(IDC_MAIN_MENU_SETTINGS, 0, 65, 81, 14, "基本設定"),
                 Button(IDC_MAIN_MENU_EXIT, 0, 80, 81, 14, "終了"),
                 C(IDC_MAIN_MENU_HELP, K::picture, 16, 97, 48, 18, {}, kNotify, IDB_ONLINE_HELP),
             });
}

DialogTemplate ProductList()
{
    // The list ends at 7 + 250 = 257, and the button column runs from 261 to 311, leaving the same
    // margin of 7 at the right edge of 318. These are the places at the initial size; the
    // resizable style lets the window grow beyond them.
    return D(IDD_PRODUCT_LIST, "商品の登録", 318, 239, kPGothic, 9, kResizableStyle,
             {
                 Label(7, 7, 31, 8, "商品リスト"),
                 C(IDC_PRODUCT_LIST_PRODUCTS, K::listView, 7, 19, 250, 139, {}, kSingleSel | kBorder),
                 Button(IDC_PRODUCT_LIST_ADD, 261, 19, 50, 14, "商品の追加"),
                 Button(IDC_PRODUCT_LIST_CHANGE, 261, 38, 50, 14, "商品の変更"),
                 Button(IDC_PRODUCT_LIST_DELETE, 261, 57, 50, 14, "商品の削除"),
                 Button(IDC_PRODUCT_LIST_PAGE_UPDATE, 261, 76, 50, 14, "ページ更新"),
                 Button(IDC_PRODUCT_LIST_MANAGEMENT_UPDATE, 261, 95, 50, 14, "商品管理更新"),
                 C(IDC_PRODUCT_LIST_NOTE_FRAME, K::groupBox, 7, 165, 304, 46),
                 Label(14, 174, 289, 33,
                       "[ページ更新]は、パソコン上の作成済みのページにある商品情報を更新します。"
                       "ホームページの更新そのものは、FTPで更新された該当ページをサーバーへアップロードして"
                       "上書きする必要があります。\n"
                       "[商品管理更新]は、サーバーのセットアップページで登録している商品管理(在庫管理含む)の"
                       "情報を更新します。",
                       IDC_PRODUCT_LIST_NOTE),
                 Button(IDC_PRODUCT_LIST_EXIT, 134, 218, 50, 14, "終了"),
             });
}

// Builds its controls in steps, because the six template slots repeat one pattern: first the fixed
// controls, then the six pictures, then the six names, and last the scroll bar.
DialogTemplate TemplateSelect()
{
    std::vector<ControlTemplate> controls = {
        Button(IDOK, 222, 7, 50, 14, "OK", kDefault),
        Button(IDCANCEL, 222, 25, 50, 14, "ｷｬﾝｾﾙ"),
        C(IDC_TEMPLATE_SELECT_TABS, K::tabControl, 7, 7, 212, 198),
        Label(14, 31, 94, 8, "現在選択されているテンプレート"),
        Edit(IDC_TEMPLATE_SELECT_CURRENT, 110, 28, 89, 14),
        Button(IDC_TEMPLATE_SELECT_PREVIEW, 222, 43, 50, 14, "プレビュー"),
        C(IDC_STATIC, K::groupBox, 14, 45, 190, 151),
    };
    // One template on show: the number and corner of its picture, then the number and corner of
    // the name below it. Sizes are the same for all slots and are given in the loops.
    struct Slot {
        int picture, px, py, name, nx, ny;
    };
    // Three columns by two rows. The corners are listed rather than computed because the grid is
    // not exact: the names of slots 1 and 3 start at 87 and 19, one unit right of their pictures
    // at 86 and 18.
    const Slot slots[] = {
        {IDC_TEMPLATE_SELECT_PICTURE_0, 18, 53, IDC_TEMPLATE_SELECT_NAME_0, 18, 104},
        {IDC_TEMPLATE_SELECT_PICTURE_1, 86, 53, IDC_TEMPLATE_SELECT_NAME_1, 87, 104},
        {IDC_TEMPLATE_SELECT_PICTURE_2, 152, 53, IDC_TEMPLATE_SELECT_NAME_2, 152, 104},
        {IDC_TEMPLATE_SELECT_PICTURE_3, 18, 122, IDC_TEMPLATE_SELECT_NAME_3, 19, 173},
        {IDC_TEMPLATE_SELECT_PICTURE_4, 86, 122, IDC_TEMPLATE_SELECT_NAME_4, 86, 173},
        {IDC_TEMPLATE_SELECT_PICTURE_5, 152, 122, IDC_TEMPLATE_SELECT_NAME_5, 152, 173},
    };
    // A picture is 48 units high, so in the first row it ends at 53 + 48 = 101, three units above
    // its name at 104; the second row keeps the same gap, 170 to 173.
    for (const Slot& s : slots)
        controls.push_back(C(s.picture, K::picture, s.px, s.py, 48, 48, {}, kBlackFrame | kNotify));
    // The text is the same filler for each slot; the separate numbers let code address each name
    // by itself.
    for (const Slot& s : slots)
        controls.push_back(Label(s.nx, s.ny, 48, 15, "スタティック", s.name, kCentre));
    // Sits against the right side of the group box, which ends at 14 + 190 = 204, and ends with it
    // at the bottom: 50 + 146 = 45 + 151 = 196.
    controls.push_back(C(IDC_TEMPLATE_SELECT_SCROLL, K::scrollBar, 204, 50, 10, 146, {}, kVertical));
    return D(IDD_TEMPLATE_SELECT, "商品タナテンプレート選択", 279, 212, kPGothic, 9, kModalStyle, std::move(controls));
}

DialogTemplate PageInsert()
{
    // The two lists have the same size, 279 by 112, one above the other: the upper ends at 49 +
    // 112 = 161, the arrow buttons take 168 to 182, and the lower starts at 183. The buttons for
    // the order stand beside the lower list, whose right edge is 286. The upper is a list view and
    // the lower a plain list box, so code cannot treat them alike.
    return D(IDD_PAGE_INSERT, "ページ差し込み", 318, 323, kPGothic, 9, kResizableStyle,
             {
                 Label(7, 7, 304, 39,
                       "商品リストから、ページに差し込む商品を選択して、[▼]をクリックしてください。"
                       "間違えた場合は、選択済みから戻す商品を選択して[▲]ボタンで商品を戻します。"
                       "ページ差し込み時の商品の並び順は、商品を選択して[上へ][下へ]で順番を並び替えできます。"
                       "\n\n商品リスト"),
                 C(IDC_PAGE_INSERT_PRODUCTS, K::listView, 7, 49, 279, 112, {}, kBorder),
                 Button(IDC_PAGE_INSERT_ADD, 106, 168, 12, 14, "▼"),
                 Button(IDC_PAGE_INSERT_GIVE_BACK, 124, 168, 12, 14, "▲"),
                 Label(7, 172, 28, 8, "選択済み", IDC_PAGE_INSERT_SELECTED_LABEL),
                 C(IDC_PAGE_INSERT_SELECTED, K::listBox, 7, 183, 279, 112, {}, kVScroll | kBorder),
                 Button(IDC_PAGE_INSERT_UP, 292, 224, 19, 14, "上へ"),
                 Button(IDC_PAGE_INSERT_DOWN, 292, 244, 19, 14, "下へ"),
                 Button(IDOK, 98, 302, 50, 14, "OK", kDefault),
                 Button(IDCANCEL, 169, 302, 50, 14, "ｷｬﾝｾﾙ"),
             });
}

// There are two sets of radio buttons, the service and the rounding. Only the first of each set
// carries kGroup, which marks where a set begins; when buttons are added or reordered, keep the
// flag on the first one, or the two sets run together.
DialogTemplate Settings()
{
    // The account's label is a read-only edit control made with C, since Edit would give it a
    // border. It has its own number, unlike the password and domain labels, and ends at 61 + 12 =
    // 73, exactly where the account field starts.
    return D(IDD_SETTINGS, "パラス・テセラ基本設定", 283, 260, kPGothic, 9, kModalStyle,
             {
                 Label(7, 7, 269, 20, "最初にパラスまたはテセラのアカウントおよび基本設定を行います。"),
                 C(IDC_STATIC, K::groupBox, 7, 26, 269, 128, "サービス選択"),
                 C(IDC_SETTINGS_PALLAS, K::radioButton, 16, 36, 53, 10, "パラス", kGroup),
                 C(IDC_SETTINGS_TESSERA, K::radioButton, 16, 49, 53, 10, "テセラ"),
                 C(IDC_SETTINGS_ACCOUNT_LABEL, K::edit, 16, 61, 118, 12, {}, kReadOnly),
                 Edit(IDC_SETTINGS_ACCOUNT, 16, 73, 185, 14),
                 Label(16, 90, 32, 8, "パスワード"),
                 Edit(IDC_SETTINGS_PASSWORD, 16, 101, 185, 14, kPassword),
                 Label(16, 124, 29, 8, "ドメイン名"),
                 Edit(IDC_SETTINGS_DOMAIN, 16, 135, 185, 14),
                 C(IDC_STATIC, K::groupBox, 7, 160, 269, 37, "基本設定"),
                 C(IDC_SETTINGS_AUTO_TAX, K::checkBox, 16, 172, 64, 10, "消費税自動計算"),
                 // 33 units, not 27: the toolkit's font needs the room up to the next button.
                 Label(80, 172, 33, 8, "(1円未満"),
                 C(IDC_SETTINGS_ROUND_DOWN, K::radioButton, 113, 172, 41, 10, "切り捨て", kGroup),
                 C(IDC_SETTINGS_ROUND_HALF_UP, K::radioButton, 159, 172, 43, 10, "四捨五入"),
                 C(IDC_SETTINGS_ROUND_UP, K::radioButton, 208, 172, 42, 10, "切り上げ"),
                 Label(253, 172, 8, 8, ")"),
                 C(IDC_SETTINGS_STOCK, K::checkBox, 16, 184, 75, 10, "商品管理を利用する"),
                 C(IDC_STATIC, K::groupBox, 7, 197, 269, 33),
                 Label(16, 206, 251, 20,
                       "消費税自動計算は、別途サーバーのセットアップページから[カートエディタ]→[消費税]にも"
                       "同じ計算方法を設定してください。"),
                 Button(IDOK, 80, 239, 50, 14, "OK", kDefault),
                 Button(IDCANCEL, 152, 239, 50, 14, "ｷｬﾝｾﾙ"),
             });
}

// The product entry form. Its numbers, labels and limits are fixed; the
// places are this program's own, in three groups from top to bottom.
DialogTemplate ProductEdit()
{
    // Single-line rows are 16 units apart, and a label stands 2 units below the top of its field:
    // 20 beside 18, 36 beside 34. The indent shows what depends on what: 14 for the stock check
    // box, 24 for the settings under it, 34 for those of the popup window. The memo field has
    // kWantReturn so that Enter starts a new line there instead of pressing the default OK button.
    return D(IDD_PRODUCT_EDIT, "商品登録", 319, 432, kPGothic, 9, kModalStyle,
             {
                 C(IDC_STATIC, K::groupBox, 7, 7, 305, 200, "商品情報"),
                 Label(14, 20, 54, 8, "商品番号"),
                 Edit(IDC_PRODUCT_EDIT_ID, 70, 18, 120, 12),
                 Label(14, 36, 54, 8, "商品名"),
                 Edit(IDC_PRODUCT_EDIT_NAME, 70, 34, 235, 12),
                 Label(14, 52, 54, 8, "税別価格"),
                 Edit(IDC_PRODUCT_EDIT_PRICE, 70, 50, 50, 12),
                 Label(123, 52, 10, 8, "円"),
                 Label(14, 68, 54, 8, "消費税"),
                 Edit(IDC_PRODUCT_EDIT_TAX, 70, 66, 50, 12),
                 Label(123, 68, 10, 8, "円"),
                 Label(137, 68, 110, 8, "※自動計算の場合は未入力"),
                 Label(14, 84, 54, 8, "詳細"),
                 Edit(IDC_PRODUCT_EDIT_MEMO, 70, 82, 235, 40, kMultiline | kWantReturn | kVScroll),
                 Label(14, 130, 54, 8, "カテゴリー"),
                 Edit(IDC_PRODUCT_EDIT_CATEGORY, 70, 128, 120, 12),
                 Label(14, 146, 54, 8, "画像ファイル"),
                 Edit(IDC_PRODUCT_EDIT_IMAGE, 70, 144, 180, 12),
                 Button(IDC_PRODUCT_EDIT_OPEN_IMAGE, 255, 143, 50, 14, "開く"),
                 C(IDC_PRODUCT_EDIT_PREVIEW, K::picture, 70, 161, 60, 40, {}, kBlackFrame | kSunken),
                 C(IDC_STATIC, K::groupBox, 7, 212, 305, 130, "在庫設定"),
                 C(IDC_PRODUCT_EDIT_STOCK_MANAGED, K::checkBox, 14, 224, 100, 10, "在庫管理を行う"),
                 Label(24, 240, 44, 8, "在庫数"),
                 Edit(IDC_PRODUCT_EDIT_STOCK, 70, 238, 40, 12),
                 C(IDC_PRODUCT_EDIT_STOCK_REP, K::checkBox, 24, 256, 44, 10, "在庫が"),
                 Edit(IDC_PRODUCT_EDIT_STOCK_REP_COUNT, 70, 254, 30, 12),
                 Label(104, 256, 200, 8, "以下になったら在庫管理通知アドレスに送信する"),
                 Label(24, 272, 44, 8, "コメント"),
                 Edit(IDC_PRODUCT_EDIT_STOCK_REP_COMMENT, 70, 270, 200, 12),
                 Label(274, 272, 35, 8, "(連絡内容)"),
                 C(IDC_PRODUCT_EDIT_POPUP, K::checkBox, 24, 290, 200, 10,
                   "在庫切れのときにポップアップウィンドウを表示する"),
                 Label(34, 306, 34, 8, "表示URL"),
                 Edit(IDC_PRODUCT_EDIT_POPUP_URL, 70, 304, 235, 12),
                 Label(34, 322, 40, 8, "表示サイズ"),
                 Label(76, 322, 10, 8, "幅"),
                 Edit(IDC_PRODUCT_EDIT_POPUP_WIDTH, 88, 320, 30, 12),
                 Label(120, 322, 20, 8, "pixel"),
                 Label(144, 322, 8, 8, "×"),
                 Label(154, 322, 16, 8, "高さ"),
                 Edit(IDC_PRODUCT_EDIT_POPUP_HEIGHT, 172, 320, 30, 12),
                 Label(204, 322, 20, 8, "pixel"),
                 C(IDC_STATIC, K::groupBox, 7, 348, 305, 52, "ポイントオプション"),
                 Label(14, 362, 60, 8, "ポイント還元率"),
                 Edit(IDC_PRODUCT_EDIT_RATE, 76, 360, 20, 12),
                 Label(99, 362, 200, 8, "％(セットアップ設定の還元率を使う場合は未入力)"),
                 Label(14, 378, 60, 8, "景品交換ポイント数"),
                 Edit(IDC_PRODUCT_EDIT_EXPOINT, 76, 376, 30, 12),
                 Label(109, 378, 30, 8, "ポイント"),
                 Button(IDOK, 100, 410, 50, 14, "OK", kDefault),
                 Button(IDCANCEL, 169, 410, 50, 14, "ｷｬﾝｾﾙ"),
             });
}

DialogTemplate SelectFile()
{
    // The list carries kSorted, so code that fills it should not take the order of adding for the
    // order of the rows. The check list box ends at 257 and the buttons start at 261, as in the
    // product list.
    return D(IDD_SELECT_FILE, "更新対象ファイルの選択", 318, 188, kShellDlg, 8, kModalStyle,
             {
                 C(IDC_SELECT_FILE_FILES, K::checkListBox, 7, 7, 250, 174, {}, kSorted | kVScroll | kHScroll | kBorder),
                 Button(IDOK, 261, 7, 50, 14, "OK", kDefault),
                 Button(IDCANCEL, 261, 24, 50, 14, "キャンセル"),
             });
}

DialogTemplate LogWindow()
{
    // The only button is IDOK; there is no IDCANCEL control to enable or disable while the log
    // fills. The text control is made with C and so names the border and sideways scrolling
    // itself.
    return D(IDD_LOG, "商品情報の更新", 316, 190, kShellDlg, 8, kModalStyle,
             {
                 C(IDC_LOG_TEXT, K::edit, 7, 7, 302, 155, {},
                   kMultiline | kReadOnly | kAutoHScroll | kVScroll | kHScroll | kBorder),
                 Button(IDOK, 129, 169, 50, 14, "OK", kDefault),
             });
}

DialogTemplate StartupGuide()
{
    // The picture and the right-hand button share their right edge: 7 + 206 = 163 + 50 = 213. The
    // check box has its own number, so its state can be read whichever of the two buttons closes
    // the window.
    return D(
        IDD_STARTUP, "すべてはウェブショップ成功のためにルモラのサービス群", 220, 182, kShellDlg, 8, kModalStyle,
        {
            C(IDC_STARTUP_PICTURE, K::picture, 7, 7, 206, 142, {}, kNotify | kRealSize | kSunken, IDB_STARTUP_GUIDE),
            C(IDC_STARTUP_HIDE, K::checkBox, 7, 165, 79, 10, "次回から表示しない"),
            Button(IDCANCEL, 111, 161, 50, 14, "キャンセル"),
            Button(IDOK, 163, 161, 50, 14, "次へ", kDefault),
        });
}

// Built on the first call rather than at program start, so the text conversion does not depend on
// the order in which static objects are made. The language guarantees that threads calling at once
// build it only one time, and as the map is const afterwards, they may read it together.
const std::map<int, DialogTemplate>& Templates()
{
    static const std::map<int, DialogTemplate> templates = [] {
        std::map<int, DialogTemplate> all;
        // A new dialog has to be added to this list, or FindDialogTemplate will not know it. The
        // numbers must differ: emplace keeps the first template for a number and drops a later one
        // without a word. The loop variable is a copy because the elements of a braced list are
        // const and could not be moved from.
        for (DialogTemplate t : {MainMenu(), ProductList(), TemplateSelect(), PageInsert(), Settings(), ProductEdit(),
                                 SelectFile(), LogWindow(), StartupGuide()})
            all.emplace(t.id, std::move(t));
        return all;
    }();
    return templates;
}

} // namespace

// The pointer leads into the static map, so it stays valid until the program's static objects are
// destroyed, and the caller must not delete it. An unknown number gives null, which the caller has
// to check.
const DialogTemplate* FindDialogTemplate(int dialogId)
{
    const auto it = Templates().find(dialogId);
    return it == Templates().end() ? nullptr : &it->second;
}

// The numbers come in ascending order, since that is how the map holds its keys, not in the order
// the dialogs are listed above. The vector is the caller's own copy.
std::vector<int> DialogTemplateIds()
{
    std::vector<int> ids;
    for (const auto& [id, tmpl] : Templates())
        ids.push_back(id);
    return ids;
}
