#include "app/product_management_update.h"

#include "app/log_dialog.h"
#include "app/plugin_app.h"
#include "catalogue/product_list.h"
#include "platform/message_box.h"
#include "server/http_post.h"
#include "server/server_message.h"
#include "server/upload_reply.h"
#include "settings/plugin_settings.h"
#include "text/encoding.h"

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
        return {Sjis("サーバーの応答の結果コードを読み取れませんでした。商品管理の情報が更新されたかどうかは分かりません。")};
    case UploadOutcome::Kind::htmlPage:
        return {Sjis("サーバーから商品管理の応答ではなくWebページが返されました。商品管理の情報が更新されたかどうかは分かりません。")};
    }
    return {};
}

} // namespace

void RunProductManagementUpdate(CDialog& /*owner*/)
{
    if (!AskOkCancel(Sjis("サーバーのセットアップページに登録されている商品管理の商品情報を、商品リストの情報で在庫情報を含め全て上"
                          "書きします。よければ、インターネットに接続して、登録の商品管理情報を更新します。ダイアルアップ接続など"
                          "でインターネット接続する場合はここで接続してください。")))
        return;

    CPluginApp* app = GetPluginApp();
    // The product list has loaded the catalogue before its button can be
    // pressed; sending none would empty the server's.
    if (!app->m_pCatalogue)
        return;
    CProductList& catalogue = *app->m_pCatalogue;

    CServerMessage message;
    const std::string request = message.BuildUploadRequest(catalogue, *app);
    // Without an account the builder has told the user so; a request without
    // one would only fetch a refusal.
    if (request.empty())
        return;

    const std::string url = app->GetSettings()->GetServerURL();

    CLogDialog* log = app->GetLogDialog();
    log->AddLine(Sjis("商品情報のアップロードを開始します。"));
    std::string error;
    const std::string reply = HttpPost(url, request, error);
    if (reply.empty()) {
        log->AddLine(error.empty() ? Sjis("サーバーから応答がありませんでした。") : error);
        return;
    }

    const std::vector<std::string> failure = FailureLines(ReadUploadReply(reply));
    if (failure.empty())
        log->AddLine(Sjis("商品情報のアップロードが完了しました。") + "\r\n");
    for (const std::string& line : failure)
        log->AddLine(line);
    log->AddLine(Sjis("「OK」をクリックして画面を閉じてください。") + "\r\n");
    if (failure.empty())
        MarkEveryProductUpToDate(catalogue);
}
