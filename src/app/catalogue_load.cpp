#include "app/catalogue_load.h"

#include "app/plugin_app.h"
#include "catalogue/product_file.h"
#include "platform/message_box.h"
#include "server/catalogue_download.h"
#include "settings/plugin_settings.h"
#include "text/encoding.h"

#include <memory>

void CPluginApp::LoadCatalogue(CatalogueLoad mode)
{
    delete m_pCatalogue;
    m_pCatalogue = nullptr;

    std::unique_ptr<CProductList> catalogue = ReadCatalogueFile(GetCatalogueFilePath());
    if (!catalogue) {
        if (mode == CatalogueLoad::offeringImport)
            ShowMessage(Sjis("商品情報ファイルが見つかりません。新規に作成します。"));
        catalogue = std::make_unique<CProductList>();
    }
    m_pCatalogue = catalogue.release();

    if (mode == CatalogueLoad::offeringImport && GetSettings()->GetStock() == 1 &&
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
    // A refused reply leaves the import to be offered again.
    if (CountsAsImported(DownloadCatalogue(*app.m_pCatalogue, app)))
        app.m_bCatalogueImported = 1;
}
