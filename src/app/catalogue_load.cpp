#include "app/catalogue_load.h"

#include "app/log_dialog.h"
#include "app/plugin_app.h"
#include "catalogue/catalogue_merge.h"
#include "catalogue/product_file.h"
#include "platform/message_box.h"
#include "server/http_post.h"
#include "server/server_message.h"
#include "settings/plugin_settings.h"
#include "text/encoding.h"

#include <memory>

void CPluginApp::LoadCatalogue(int mode)
{
    delete m_pCatalogue;
    m_pCatalogue = nullptr;

    std::unique_ptr<CProductList> catalogue = ReadCatalogueFile(GetCatalogueFilePath());
    if (!catalogue) {
        if (mode == 1)
            ShowMessage(Sjis("商品情報ファイルが見つかりません。新規に作成します。"));
        catalogue = std::make_unique<CProductList>();
    }
    m_pCatalogue = catalogue.release();

    if (mode == 1 && GetSettings()->GetStock() == 1 &&
        AskOkCancel(Sjis("サーバーのセットアップページから商品情報（在庫管理を含む）を取り込み上書き更新します。"
                         "インターネットに接続して商品リストを更新する場合は「OK」、"
                         "更新しない場合は「キャンセル」をクリックします。"
                         "ダイアルアップ接続などでインターネット接続する場合はここで接続してください。")))
        ImportCatalogueFromServer(*this);

    // Every load ends with the file rewritten: a missing one is created.
    SaveCatalogue();
}

void ImportCatalogueFromServer(CPluginApp& app)
{
    const std::string url = app.GetSettings()->GetServerURL();
    CServerMessage message;
    const std::string request = message.BuildDownloadRequest(app);

    CLogDialog* log = app.GetLogDialog();
    log->AddLine(Sjis("商品情報の取り込みを開始します。"));
    std::string error;
    const std::string reply = HttpPost(url, request, error);
    if (reply.empty()) {
        // Nothing came back: a failed exchange, or a server without products.
        app.m_bCatalogueImported = 1;
        log->AddLine(error.empty() ? Sjis("サーバーに商品情報はありません。") : error);
    } else if (!message.ParseDownloadReply(reply)) {
        log->AddLine(message.GetResultCode() + ":" + message.GetErrMsg());
    } else {
        app.m_bCatalogueImported = 1;
        const CProductList& fromServer = *message.GetItems();
        MergeServerProducts(*app.m_pCatalogue, fromServer);
        for (int i = 0; i < fromServer.GetCount(); ++i)
            log->AddLine(fromServer.Peek(i).GetId() + Sjis("を更新しました。"));
    }
    log->AddLine(Sjis("商品情報の取り込みが完了しました。\r\n"));
    log->AddLine(Sjis("「OK」をクリックして画面を閉じてください。\r\n"));
}
