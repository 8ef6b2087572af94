#include "server/catalogue_upload.h"

#include "server/http_post.h"
#include "server/server_message.h"
#include "server/upload_reply.h"
#include "settings/plugin_settings.h"
#include "text/encoding.h"

#include <string>
#include <vector>

namespace {

void MarkEveryProductUpToDate(CProductList& catalogue)
{
    for (int i = 0; i < catalogue.GetCount(); ++i) {
        CProduct product = catalogue.GetAt(i);
        product.SetServerUpToDate(1);
        catalogue.SetAt(i, product);
    }
}

// The log lines of a reply that stored nothing for sure; empty when the
// server accepted the upload.
std::vector<std::string> FailureLines(const UploadOutcome& outcome)
{
    switch (outcome.kind) {
    case UploadOutcome::Kind::accepted:
        return {};
    case UploadOutcome::Kind::refused:
        return outcome.lines;
    case UploadOutcome::Kind::unreadableCode:
        return {Sjis(
            "サーバーの応答の結果コードを読み取れませんでした。商品管理の情報が更新されたかどうかは分かりません。")};
    case UploadOutcome::Kind::htmlPage:
        return {Sjis("サーバーから商品管理の応答ではなくWebページが返されました。商品管理の情報が更新されたかどうかは分"
                     "かりません。")};
    }
    return {};
}

} // namespace

UploadResult UploadCatalogue(CProductList& catalogue, CRunContext& context)
{
    CServerMessage message;
    const std::string request = message.BuildUploadRequest(catalogue, context);
    // Without an account the builder has told the user so; a request without
    // one would only fetch a refusal.
    if (request.empty())
        return UploadResult::notSent;

    const std::string url = context.GetSettings()->GetServerURL();

    ILogSink& log = *context.GetLog();
    log.AddLine(Sjis("商品情報のアップロードを開始します。"));
    std::string error;
    const std::string reply = HttpPost(url, request, error);
    if (reply.empty()) {
        // Why, then that it failed: the run does not end without a word.
        log.AddLine(error.empty() ? Sjis("サーバーから応答がありませんでした。") : error);
        log.AddLine(Sjis("商品情報のアップロードに失敗しました。") + "\r\n");
        log.AddLine(Sjis("「OK」をクリックして画面を閉じてください。") + "\r\n");
        return UploadResult::noReply;
    }

    const std::vector<std::string> failure = FailureLines(ReadUploadReply(reply));
    if (failure.empty())
        log.AddLine(Sjis("商品情報のアップロードが完了しました。") + "\r\n");
    for (const std::string& line : failure)
        log.AddLine(line);
    log.AddLine(Sjis("「OK」をクリックして画面を閉じてください。") + "\r\n");
    if (!failure.empty())
        return UploadResult::notAccepted;
    MarkEveryProductUpToDate(catalogue);
    return UploadResult::accepted;
}
