#include "app/page_update_run.h"

#include "app/select_file_dlg.h"
#include "text/encoding.h"
#include "ui/shell.h"

#include <optional>
#include <string>

void RunPageUpdate(CDialog& owner)
{
    // Cancelling the browser ends the run without a word.
    const std::optional<std::string> folder =
        BrowseForFolder(&owner, Sjis("更新する商品のホームページファイルを保存している\nフォルダを選択してください"));
    if (!folder)
        return;
    CSelectFile select(&owner);
    select.m_strFolder = *folder;
    select.DoModal();
}
