#include "app/product_management_update.h"

#include "app/plugin_app.h"
#include "catalogue/product_list.h"
#include "platform/message_box.h"
#include "server/catalogue_upload.h"
#include "text/encoding.h"

void RunProductManagementUpdate(CDialog& /*owner*/)
{
    if (!AskOkCancel(Sjis(
            "サーバーのセットアップページに登録されている商品管理の商品情報を、商品リストの情報で在庫情報を含め全て上"
            "書きします。よければ、インターネットに接続して、登録の商品管理情報を更新します。ダイアルアップ接続など"
            "でインターネット接続する場合はここで接続してください。")))
        return;

    CPluginApp* app = GetPluginApp();
    // The product list has loaded the catalogue before its button can be
    // pressed; sending none would empty the server's.
    if (!app->m_pCatalogue)
        return;
    UploadCatalogue(*app->m_pCatalogue, *app);
}
