#include "app/catalogue_load.h"

#include "app/plugin_app.h"
#include "catalogue/product_file.h"
#include "platform/file_lock.h"
#include "platform/message_box.h"
#include "server/catalogue_download.h"
#include "settings/plugin_settings.h"
#include "text/encoding.h"

#include <memory>

void CPluginApp::LoadCatalogue(CatalogueLoad mode)
{
    delete m_pCatalogue;
    m_pCatalogue = nullptr;

    const std::string path = GetCatalogueFilePath();
    std::unique_ptr<CProductList> catalogue;
    {
        // Read under the lock, so that the stamp is of what was read. A
        // writer that keeps the lock past the wait is not reported: every
        // write replaces the whole file at once, so the read is whole all the
        // same, and a file that changed while it was read gets a stamp that
        // matches none, so that the next save reads it again.
        CFileLock lock;
        lock.Acquire(path);
        const CatalogueFileStamp before = StampCatalogueFile(path);
        catalogue = ReadCatalogueFile(path);
        m_catalogueStamp = StampCatalogueFile(path);
        if (m_catalogueStamp != before)
            m_catalogueStamp.readable = false;
    }
    if (!catalogue) {
        if (mode == CatalogueLoad::offeringImport)
            ShowMessage(Sjis("商品情報ファイルが見つかりません。新規に作成します。"));
        catalogue = std::make_unique<CProductList>();
    }
    m_pCatalogue = catalogue.release();

    CatalogueChange imported;
    if (mode == CatalogueLoad::offeringImport && GetSettings()->GetStock() == 1 &&
        AskOkCancel(Sjis("サーバーのセットアップページから商品情報（在庫管理を含む）を取り込み上書き更新します。"
                         "インターネットに接続して商品リストを更新する場合は「OK」、"
                         "更新しない場合は「キャンセル」をクリックします。"
                         "ダイアルアップ接続などでインターネット接続する場合はここで接続してください。")))
        imported = ImportCatalogueFromServer(*this);

    // Every load ends with the file rewritten: a missing one is created.
    SaveCatalogue(imported);
}

CatalogueChange ImportCatalogueFromServer(CPluginApp& app)
{
    CatalogueChange change;
    const DownloadResult result = DownloadCatalogue(*app.m_pCatalogue, app, &change.fromServer);
    if (result == DownloadResult::merged)
        change.kind = CatalogueChange::Kind::merged;
    // A refused reply leaves the import to be offered again.
    if (CountsAsImported(result))
        app.m_bCatalogueImported = 1;
    return change;
}
