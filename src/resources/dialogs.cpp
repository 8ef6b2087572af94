// The dialog resources of Vitrine: every window of the program, with its
// controls' numbers, places and sizes in dialog units, texts and styles.

#include "text/encoding.h"
#include "ui/dialog_template.h"

#include <map>

namespace {

using K = ControlKind;
using namespace cs;

const char* const kPGothic = "ＭＳ Ｐゴシック";
const char* const kShellDlg = "MS Shell Dlg";

constexpr unsigned kModalStyle = ds::kCaption | ds::kSysMenu | ds::kModalFrame;
constexpr unsigned kResizableStyle = ds::kCaption | ds::kSysMenu | ds::kResizable;

ControlTemplate C(int id, K kind, int x, int y, int cx, int cy, std::string_view utf8Text = {}, unsigned style = 0,
                  int bitmapId = 0)
{
    return {id, kind, RectAt(x, y, cx, cy), Sjis(utf8Text), style, bitmapId};
}

ControlTemplate Button(int id, int x, int y, int cx, int cy, std::string_view text, unsigned style = 0)
{
    return C(id, K::pushButton, x, y, cx, cy, text, style);
}

ControlTemplate Label(int x, int y, int cx, int cy, std::string_view text, int id = IDC_STATIC, unsigned style = 0)
{
    return C(id, K::label, x, y, cx, cy, text, style);
}

ControlTemplate Edit(int id, int x, int y, int cx, int cy, unsigned style = 0)
{
    return C(id, K::edit, x, y, cx, cy, {}, style | kBorder | kAutoHScroll);
}

DialogTemplate D(int id, std::string_view caption, int cx, int cy, const char* font, int points, unsigned style,
                 std::vector<ControlTemplate> controls)
{
    return {id, Sjis(caption), cx, cy, Sjis(font), points, style, std::move(controls)};
}

// The launcher.
DialogTemplate MainMenu()
{
    return D(102, "ルモラ", 81, 119, kPGothic, 9, kModalStyle | ds::kAppWindow,
             {
                 C(1071, K::picture, 22, 2, 35, 19, {}, kNotify, 143),
                 Button(1000, 0, 23, 81, 14, "商品の登録"),
                 Button(1001, 0, 37, 81, 14, "タナテンプレート"),
                 Button(1002, 0, 51, 81, 14, "ページ差し込み"),
                 Button(1003, 0, 65, 81, 14, "基本設定"),
                 Button(1004, 0, 80, 81, 14, "終了"),
                 C(1072, K::picture, 16, 97, 48, 18, {}, kNotify, 147),
             });
}

DialogTemplate ProductList()
{
    return D(129, "商品の登録", 318, 239, kPGothic, 9, kResizableStyle,
             {
                 Label(7, 7, 31, 8, "商品リスト"),
                 C(1005, K::listView, 7, 19, 250, 139, {}, kSingleSel | kBorder),
                 Button(1000, 261, 19, 50, 14, "商品の追加"),
                 Button(1007, 261, 38, 50, 14, "商品の変更"),
                 Button(1008, 261, 57, 50, 14, "商品の削除"),
                 Button(1009, 261, 76, 50, 14, "ページ更新"),
                 Button(1010, 261, 95, 50, 14, "商品管理更新"),
                 C(1069, K::groupBox, 7, 165, 304, 46),
                 Label(14, 174, 289, 33,
                       "[ページ更新]は、パソコン上の作成済みのページにある商品情報を更新します。"
                       "ホームページの更新そのものは、FTPで更新された該当ページをサーバーへアップロードして"
                       "上書きする必要があります。\n"
                       "[商品管理更新]は、サーバーのセットアップページで登録している商品管理(在庫管理含む)の"
                       "情報を更新します。",
                       1070),
                 Button(1004, 134, 218, 50, 14, "終了"),
             });
}

DialogTemplate TemplateSelect()
{
    std::vector<ControlTemplate> controls = {
        Button(IDOK, 222, 7, 50, 14, "OK", kDefault),
        Button(IDCANCEL, 222, 25, 50, 14, "ｷｬﾝｾﾙ"),
        C(1012, K::tabControl, 7, 7, 212, 198),
        Label(14, 31, 94, 8, "現在選択されているテンプレート"),
        Edit(1013, 110, 28, 89, 14),
        Button(1014, 222, 43, 50, 14, "プレビュー"),
        C(IDC_STATIC, K::groupBox, 14, 45, 190, 151),
    };
    struct Slot {
        int picture, px, py, name, nx, ny;
    };
    const Slot slots[] = {
        {1047, 18, 53, 1053, 18, 104}, {1049, 86, 53, 1056, 87, 104}, {1051, 152, 53, 1057, 152, 104},
        {1048, 18, 122, 1054, 19, 173}, {1050, 86, 122, 1055, 86, 173}, {1052, 152, 122, 1058, 152, 173},
    };
    for (const Slot& s : slots)
        controls.push_back(C(s.picture, K::picture, s.px, s.py, 48, 48, {}, kBlackFrame | kNotify));
    for (const Slot& s : slots)
        controls.push_back(Label(s.nx, s.ny, 48, 15, "スタティック", s.name, kCentre));
    controls.push_back(C(1060, K::scrollBar, 204, 50, 10, 146, {}, kVertical));
    return D(130, "商品タナテンプレート選択", 279, 212, kPGothic, 9, kModalStyle, std::move(controls));
}

DialogTemplate PageInsert()
{
    return D(131, "ページ差し込み", 318, 323, kPGothic, 9, kResizableStyle,
             {
                 Label(7, 7, 304, 39,
                       "商品リストから、ページに差し込む商品を選択して、[▼]をクリックしてください。"
                       "間違えた場合は、選択済みから戻す商品を選択して[▲]ボタンで商品を戻します。"
                       "ページ差し込み時の商品の並び順は、商品を選択して[上へ][下へ]で順番を並び替えできます。"
                       "\n\n商品リスト"),
                 C(1015, K::listView, 7, 49, 279, 112, {}, kBorder),
                 Button(1018, 106, 168, 12, 14, "▼"),
                 Button(1017, 124, 168, 12, 14, "▲"),
                 Label(7, 172, 28, 8, "選択済み", 1074),
                 C(1016, K::listBox, 7, 183, 279, 112, {}, kVScroll | kBorder),
                 Button(1019, 292, 224, 19, 14, "上へ"),
                 Button(1046, 292, 244, 19, 14, "下へ"),
                 Button(IDOK, 98, 302, 50, 14, "OK", kDefault),
                 Button(IDCANCEL, 169, 302, 50, 14, "ｷｬﾝｾﾙ"),
             });
}

DialogTemplate Settings()
{
    return D(132, "パラス・テセラ基本設定", 283, 260, kPGothic, 9, kModalStyle,
             {
                 Label(7, 7, 269, 20, "最初にパラスまたはテセラのアカウントおよび基本設定を行います。"),
                 C(IDC_STATIC, K::groupBox, 7, 26, 269, 128, "サービス選択"),
                 C(1021, K::radioButton, 16, 36, 53, 10, "パラス", kGroup),
                 C(1022, K::radioButton, 16, 49, 53, 10, "テセラ"),
                 C(1023, K::edit, 16, 61, 118, 12, {}, kReadOnly),
                 Edit(1024, 16, 73, 185, 14),
                 Label(16, 90, 32, 8, "パスワード"),
                 Edit(1025, 16, 101, 185, 14, kPassword),
                 Label(16, 124, 29, 8, "ドメイン名"),
                 Edit(1026, 16, 135, 185, 14),
                 C(IDC_STATIC, K::groupBox, 7, 160, 269, 37, "基本設定"),
                 C(1037, K::checkBox, 16, 172, 64, 10, "消費税自動計算"),
                 Label(80, 172, 27, 8, "(1円未満"),
                 C(1066, K::radioButton, 113, 172, 41, 10, "切り捨て", kGroup),
                 C(1067, K::radioButton, 159, 172, 43, 10, "四捨五入"),
                 C(1068, K::radioButton, 208, 172, 42, 10, "切り上げ"),
                 Label(253, 172, 8, 8, ")"),
                 C(1036, K::checkBox, 16, 184, 75, 10, "商品管理を利用する"),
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
    return D(133, "商品登録", 319, 432, kPGothic, 9, kModalStyle,
             {
                 C(IDC_STATIC, K::groupBox, 7, 7, 305, 200, "商品情報"),
                 Label(14, 20, 54, 8, "商品番号"),
                 Edit(1026, 70, 18, 120, 12),
                 Label(14, 36, 54, 8, "商品名"),
                 Edit(1027, 70, 34, 235, 12),
                 Label(14, 52, 54, 8, "税別価格"),
                 Edit(1028, 70, 50, 50, 12),
                 Label(123, 52, 10, 8, "円"),
                 Label(14, 68, 54, 8, "消費税"),
                 Edit(1029, 70, 66, 50, 12),
                 Label(123, 68, 10, 8, "円"),
                 Label(137, 68, 110, 8, "※自動計算の場合は未入力"),
                 Label(14, 84, 54, 8, "詳細"),
                 Edit(1032, 70, 82, 235, 40, kMultiline | kWantReturn | kVScroll),
                 Label(14, 130, 54, 8, "カテゴリー"),
                 Edit(1035, 70, 128, 120, 12),
                 Label(14, 146, 54, 8, "画像ファイル"),
                 Edit(1033, 70, 144, 180, 12),
                 Button(1034, 255, 143, 50, 14, "開く"),
                 C(1044, K::picture, 70, 161, 60, 40, {}, kBlackFrame | kSunken),
                 C(IDC_STATIC, K::groupBox, 7, 212, 305, 130, "在庫設定"),
                 C(1036, K::checkBox, 14, 224, 100, 10, "在庫管理を行う"),
                 Label(24, 240, 44, 8, "在庫数"),
                 Edit(1031, 70, 238, 40, 12),
                 C(1037, K::checkBox, 24, 256, 36, 10, "在庫が"),
                 Edit(1038, 62, 254, 30, 12),
                 Label(96, 256, 200, 8, "以下になったら在庫管理通知アドレスに送信する"),
                 Label(24, 272, 44, 8, "コメント"),
                 Edit(1039, 70, 270, 200, 12),
                 Label(274, 272, 35, 8, "(連絡内容)"),
                 C(1040, K::checkBox, 24, 290, 200, 10, "在庫切れのときにポップアップウィンドウを表示する"),
                 Label(34, 306, 34, 8, "表示URL"),
                 Edit(1041, 70, 304, 235, 12),
                 Label(34, 322, 40, 8, "表示サイズ"),
                 Label(76, 322, 10, 8, "幅"),
                 Edit(1042, 88, 320, 30, 12),
                 Label(120, 322, 20, 8, "pixel"),
                 Label(144, 322, 8, 8, "×"),
                 Label(154, 322, 16, 8, "高さ"),
                 Edit(1043, 172, 320, 30, 12),
                 Label(204, 322, 20, 8, "pixel"),
                 C(IDC_STATIC, K::groupBox, 7, 348, 305, 52, "ポイントオプション"),
                 Label(14, 362, 60, 8, "ポイント還元率"),
                 Edit(1030, 76, 360, 20, 12),
                 Label(99, 362, 200, 8, "％(セットアップ設定の還元率を使う場合は未入力)"),
                 Label(14, 378, 60, 8, "景品交換ポイント数"),
                 Edit(1062, 76, 376, 30, 12),
                 Label(109, 378, 30, 8, "ポイント"),
                 Button(IDOK, 100, 410, 50, 14, "OK", kDefault),
                 Button(IDCANCEL, 169, 410, 50, 14, "ｷｬﾝｾﾙ"),
             });
}

DialogTemplate SelectFile()
{
    return D(134, "更新対象ファイルの選択", 318, 188, kShellDlg, 8, kModalStyle,
             {
                 C(1045, K::checkListBox, 7, 7, 250, 174, {}, kSorted | kVScroll | kHScroll | kBorder),
                 Button(IDOK, 261, 7, 50, 14, "OK", kDefault),
                 Button(IDCANCEL, 261, 24, 50, 14, "キャンセル"),
             });
}

DialogTemplate LogWindow()
{
    return D(135, "商品情報の更新", 316, 190, kShellDlg, 8, kModalStyle,
             {
                 C(1026, K::edit, 7, 7, 302, 155, {}, kMultiline | kReadOnly | kAutoHScroll | kVScroll | kHScroll | kBorder),
                 Button(IDOK, 129, 169, 50, 14, "OK", kDefault),
             });
}

DialogTemplate StartupGuide()
{
    return D(136, "すべてはウェブショップ成功のためにルモラのサービス群", 220, 182, kShellDlg, 8, kModalStyle,
             {
                 C(1065, K::picture, 7, 7, 206, 142, {}, kNotify | kRealSize | kSunken, 141),
                 C(1036, K::checkBox, 7, 165, 79, 10, "次回から表示しない"),
                 Button(IDCANCEL, 111, 161, 50, 14, "キャンセル"),
                 Button(IDOK, 163, 161, 50, 14, "次へ", kDefault),
             });
}

const std::map<int, DialogTemplate>& Templates()
{
    static const std::map<int, DialogTemplate> templates = [] {
        std::map<int, DialogTemplate> all;
        for (DialogTemplate t : {MainMenu(), ProductList(), TemplateSelect(), PageInsert(), Settings(), ProductEdit(),
                                 SelectFile(), LogWindow(), StartupGuide()})
            all.emplace(t.id, std::move(t));
        return all;
    }();
    return templates;
}

} // namespace

const DialogTemplate* FindDialogTemplate(int dialogId)
{
    const auto it = Templates().find(dialogId);
    return it == Templates().end() ? nullptr : &it->second;
}

std::vector<int> DialogTemplateIds()
{
    std::vector<int> ids;
    for (const auto& [id, tmpl] : Templates())
        ids.push_back(id);
    return ids;
}
