/*
 * Fetches the server's products with one request and sorts the answer into three outcomes, logging
 * each step for the user. The catalogue changes only after a reply has been parsed; the other two
 * paths skip the merge. Whatever the outcome, control reaches the same closing log lines.
 */
#include "server/catalogue_download.h"

#include "catalogue/catalogue_merge.h"
#include "server/http_post.h"
#include "server/server_message.h"
#include "settings/plugin_settings.h"
#include "text/encoding.h"

#include <string>

DownloadResult DownloadCatalogue(CProductList& catalogue, CRunContext& context, CProductList* fromServerOut)
{
    const std::string url = context.GetSettings()->GetServerURL();
    CServerMessage message;
    const std::string request = message.BuildDownloadRequest(context);

    ILogSink& log = *context.GetLog();
    log.AddLine(Sjis("商品情報の取り込みを開始します。"));
    std::string error;
    const std::string reply = HttpPost(url, request, error);
    DownloadResult result;
    // A failed exchange is said to have failed, after why: never to have
    // completed.
    bool failed = false;
    // An empty reply has two meanings, told apart by the error text: with one the exchange failed,
    // without one the server has no products and the import is logged as completed. Both return
    // noReply.
    if (reply.empty()) {
        log.AddLine(error.empty() ? Sjis("サーバーに商品情報はありません。") : error);
        failed = !error.empty();
        result = DownloadResult::noReply;
    } else if (!message.ParseDownloadReply(reply)) {
        log.AddLine(message.GetResultCode() + ":" + message.GetErrMsg());
        failed = true;
        result = DownloadResult::refused;
    } else {
        const CProductList& fromServer = *message.GetItems();
        // Refusals do not stop the import: they are logged, then the parsed products are merged.
        for (const std::string& refusal : message.GetRefusals())
            log.AddLine(refusal);
        MergeServerProducts(catalogue, fromServer);
        for (int i = 0; i < fromServer.GetCount(); ++i)
            log.AddLine(fromServer.Peek(i).GetId() + Sjis("を更新しました。"));
        if (fromServerOut)
            *fromServerOut = fromServer;
        result = DownloadResult::merged;
    }
    log.AddLine(failed ? Sjis("商品情報の取り込みに失敗しました。\r\n")
                       : Sjis("商品情報の取り込みが完了しました。\r\n"));
    log.AddLine(Sjis("「OK」をクリックして画面を閉じてください。\r\n"));
    return result;
}
