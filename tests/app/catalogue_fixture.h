#pragma once
// The catalogue dialogs on the in-memory peer, in a fresh program folder
// with a configured shop account.

#include "app/shell_fixture.h"
#include "app/stored_catalogue.h"
#include "catalogue/product_file.h"
#include "resources/resource_ids.h"
#include "text/encoding.h"

#include <string>
#include <vector>

// The question of the catalogue load before it imports from the cart server (UTF-8).
inline constexpr const char* kImportQuestion =
    "サーバーのセットアップページから商品情報（在庫管理を含む）を取り込み上書き更新します。"
    "インターネットに接続して商品リストを更新する場合は「OK」、更新しない場合は「キャンセル」をクリックします。"
    "ダイアルアップ接続などでインターネット接続する場合はここで接続してください。";

class CatalogueTest : public ShellTest {
protected:
    std::unique_ptr<CProductList> StoredCatalogue() { return ReadCatalogueFile(GetCatalogueFilePath()); }

    std::vector<std::string> StoredIds()
    {
        std::vector<std::string> ids;
        if (auto list = StoredCatalogue())
            for (int i = 0; i < list->GetCount(); ++i)
                ids.push_back(list->GetAt(i).GetId());
        return ids;
    }

    static std::vector<std::string> Utf8(const std::vector<std::string>& sjisTexts)
    {
        std::vector<std::string> out;
        for (const std::string& t : sjisTexts)
            out.push_back(sjis::ToUtf8(t));
        return out;
    }
};
