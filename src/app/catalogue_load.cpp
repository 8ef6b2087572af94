#include "app/plugin_app.h"

#include "catalogue/product_file.h"
#include "catalogue/product_list.h"
#include "platform/message_box.h"
#include "text/encoding.h"

#include <memory>

// The import from the cart server that mode 1 offers comes with the product
// list dialog; the page insertion needs only the silent load.
void CPluginApp::LoadCatalogue(int mode)
{
    delete m_pCatalogue;
    m_pCatalogue = nullptr;
    std::unique_ptr<CProductList> loaded = ReadCatalogueFile(GetCatalogueFilePath());
    if (!loaded) {
        if (mode == 1)
            ShowMessage(Sjis("商品情報ファイルが見つかりません。新規に作成します。"));
        loaded = std::make_unique<CProductList>();
    }
    m_pCatalogue = loaded.release();
    // Every load writes the file back: a missing one is created empty.
    SaveCatalogue();
}
