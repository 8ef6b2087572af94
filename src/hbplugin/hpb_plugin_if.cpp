/*
 * Leaves a composed page on the clipboard and in a file, then tells the user where to find it.
 */
#include "hbplugin/hpb_plugin_if.h"

#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "platform/program_folder.h"
#include "text/encoding.h"
#include "ui/shell.h"

std::string GetHandOffFilePath()
{
    // Joined without a separator, so the folder's text must already end in one.
    return GetProgramFolder() + kHandOffFileName;
}

std::string HandOffDoneMessage()
{
    // Without the host editor nothing shows the page: say where it went.
    return Sjis("差し込むページをクリップボードにコピーし、次のファイルに保存しました。\n") + GetHandOffFilePath() +
           Sjis("\nHTMLエディタのソース画面に貼り付けてください。");
}

int CHpbPluginIF::setHtmlSource(std::string html)
{
    // Comes before the write because the failure message below says the page is already on the
    // clipboard.
    CopyTextToClipboard(html);
    const std::string path = GetHandOffFilePath();
    if (!WriteFileAtomically(path, html)) {
        ShowMessage(path +
                    Sjis("に差し込むページを書き込めませんでした。ページはクリップボードにコピーされています。"));
        return -1;
    }
    ShowMessage(HandOffDoneMessage());
    return 0;
}
