#pragma once
// The catalogue dialogs on the in-memory peer, in a fresh program folder
// with a configured shop account.

#include "app/shell_fixture.h"
#include "catalogue/product_file.h"
#include "resources/resource_ids.h"
#include "text/encoding.h"

#include <initializer_list>
#include <string>
#include <vector>

inline CProduct MakeProduct(const std::string& id, const std::string& utf8Name, const std::string& price,
                            const std::string& utf8Category = "")
{
    CProduct p;
    p.SetId(id);
    p.SetName(Sjis(utf8Name));
    p.SetPrice(price);
    p.SetCategory(Sjis(utf8Category));
    return p;
}

class CatalogueTest : public ShellTest {
protected:
    // The account and product management setting in the profile.
    void Configure(int stock)
    {
        CPluginSettings settings;
        settings.Load();
        settings.SetAccount("0");
        settings.SetUserID("shop01");
        settings.SetStartup(0);
        settings.SetStock(stock);
        settings.Save();
    }

    // The product file, as an earlier run left it.
    void StoreCatalogue(std::initializer_list<CProduct> products)
    {
        CProductList list;
        for (const CProduct& p : products)
            list.AddTail(p);
        ASSERT_TRUE(WriteCatalogueFile(GetCatalogueFilePath(), list));
    }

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
