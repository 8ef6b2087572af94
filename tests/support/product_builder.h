#pragma once
// Products and catalogues for tests, written as what they hold:
//
//   const CProduct tea = TestProduct("T-1").Name(Sjis("煎茶")).Price("600");
//   CProductList catalogue = CatalogueOf({tea, TestProduct("M-2").Stock("12")});
//
// Every field not named stays as a new CProduct has it. The fields are set
// through CProduct's own setters, so a product is what a dialog or the file
// would give.

#include "catalogue/product.h"
#include "catalogue/product_list.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class TestProduct {
public:
    explicit TestProduct(std::string id = {}) { m_product.SetId(std::move(id)); }

    TestProduct& Name(std::string_view value) { return Set(&CProduct::SetName, value); }
    TestProduct& Price(const std::string& value) { return Set(&CProduct::SetPrice, value); }
    TestProduct& Tax(const std::string& value) { return Set(&CProduct::SetTax, value); }
    TestProduct& Rate(const std::string& value) { return Set(&CProduct::SetRate, value); }
    TestProduct& Category(std::string_view value) { return Set(&CProduct::SetCategory, value); }
    TestProduct& Memo(std::string_view value) { return Set(&CProduct::SetMemo, value); }
    TestProduct& Image(std::string_view value) { return Set(&CProduct::SetImage, value); }
    TestProduct& Expoint(const std::string& value) { return Set(&CProduct::SetExpoint, value); }
    TestProduct& Stock(const std::string& value) { return Set(&CProduct::SetStock, value); }
    TestProduct& StockManaged(int value) { return Set(&CProduct::SetStockManaged, value); }
    TestProduct& StockRep(int value) { return Set(&CProduct::SetStockRep, value); }
    TestProduct& StockRepCount(const std::string& value) { return Set(&CProduct::SetStockRepCount, value); }
    TestProduct& StockRepComment(std::string_view value) { return Set(&CProduct::SetStockRepComment, value); }
    TestProduct& Popup(int value) { return Set(&CProduct::SetPopup, value); }
    TestProduct& PopupUrl(std::string_view value) { return Set(&CProduct::SetPopupUrl, value); }
    TestProduct& PopupWidth(const std::string& value) { return Set(&CProduct::SetPopupWidth, value); }
    TestProduct& PopupHeight(const std::string& value) { return Set(&CProduct::SetPopupHeight, value); }
    TestProduct& PageUpdatePending(int value) { return Set(&CProduct::SetPageUpdatePending, value); }
    TestProduct& ServerUpToDate(int value) { return Set(&CProduct::SetServerUpToDate, value); }
    TestProduct& SelectedForPage(int value) { return Set(&CProduct::SetSelectedForPage, value); }
    TestProduct& AddedThisRun(int value) { return Set(&CProduct::SetAddedThisRun, value); }

    operator CProduct() const { return m_product; }
    CProduct Build() const { return m_product; }

private:
    template <typename Value, typename Given>
    TestProduct& Set(int (CProduct::*setter)(Value), const Given& value)
    {
        (m_product.*setter)(value);
        return *this;
    }

    CProduct m_product;
};

// A catalogue of these products, in this order.
inline CProductList CatalogueOf(std::initializer_list<CProduct> products)
{
    CProductList catalogue;
    for (const CProduct& product : products)
        catalogue.AddTail(product);
    return catalogue;
}

// A catalogue of products that have a number and nothing else.
inline CProductList CatalogueOfIds(const std::vector<std::string>& ids)
{
    CProductList catalogue;
    for (const std::string& id : ids)
        catalogue.AddTail(TestProduct(id));
    return catalogue;
}
