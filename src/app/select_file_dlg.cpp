#include "app/select_file_dlg.h"

#include "app/log_dialog.h"
#include "app/plugin_app.h"
#include "catalogue/product_list.h"
#include "pageupdate/page_file_listing.h"
#include "pageupdate/pages_run.h"
#include "platform/message_box.h"
#include "text/encoding.h"

#include <algorithm>
#include <vector>

CSelectFile::CSelectFile(CDialog* parent) : CDialog(IDD_SELECT_FILE, parent)
{
}

void CSelectFile::OnInitDialog()
{
    // The list keeps itself sorted; every line starts unticked.
    int extent = 0;
    const std::vector<std::string> pages = ListPageFiles(m_strFolder);
    for (const std::string& line : pages) {
        m_list.AddString(line);
        extent = std::max(extent, m_list.MeasureTextWidth(line) + m_list.GetAverageCharWidth());
    }
    m_list.SetHorizontalExtent(extent);
    // An empty list alone leaves the owner guessing whether the folder was
    // the right one.
    if (pages.empty())
        ShowMessage(Sjis(kNoPagesMessage));
}

void CSelectFile::OnOK()
{
    std::vector<std::string> ticked;
    for (int i = 0; i < m_list.GetCount(); ++i) {
        if (m_list.GetCheck(i))
            ticked.push_back(m_list.GetText(i));
    }
    if (ticked.empty()) {
        ShowMessage(Sjis("更新対象ファイルが選択されていません。"));
        return;
    }
    if (!AskOkCancel(Sjis("現在、登録の商品情報に更新します。\n"
                          "差し込み範囲内で、プラグイン以外(ホームページ・ビルダー上での直接\n"
                          "編集も含む)から修正を加えていた場合、修正部分も初期化されます。")))
        return;

    CPluginApp* app = GetPluginApp();
    CLogDialog* log = app->GetLogDialog();
    // The product list has loaded the catalogue; without one there is
    // nothing to put into the pages, and each page is still rewritten alike.
    // A file error ends the run inside: the lines so far stay, the dialog
    // stays open, and the closing lines are not written.
    CProductList none;
    CProductList& catalogue = app->m_pCatalogue ? *app->m_pCatalogue : none;
    UpdatePages(ticked, catalogue, *app->GetSettings(), m_strFolder, *log);
    EndDialog(IDOK);
}
