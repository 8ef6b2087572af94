/*
 * Builds the settings, products and marked page text that the page update tests feed in, and
 * spells out the log texts they expect, passing the Japanese parts through Sjis so that
 * comparisons are made on encoded bytes.
 */
#include "page_update_fixture.h"

#include "text/encoding.h"
#include "support/product_builder.h"

void PageUpdateTest::SetUp()
{
    // The pointer is null until here, so a derived SetUp must call this one before using settings.
    settings = context.GetSettings();
    settings->SetStock(0);
    settings->SetTaxCalc(TaxRounding::none);
}

CProduct MakeProduct(const std::string& id, const std::string& price)
{
    CProduct product = TestProduct(id).Name("Name " + id).Price(price).PageUpdatePending(1);
    return product;
}

std::string Block(const std::string& id, const std::string& inner)
{
    return "<!-- PRODUCTID:" + id + " -->" + inner + "<!-- /PRODUCTID:" + id + " -->";
}

std::string Marked(const std::string& name, const std::string& content)
{
    return "<!--" + name + "-->" + content + "<!--/" + name + "-->";
}

std::string UpdatedText(const std::string& id)
{
    return Sjis("商品番号:") + id + Sjis("を更新しました。");
}

std::string SectionFailureText(const std::string& id)
{
    return Sjis("  商品番号：") + id + Sjis("の置換に失敗しました。");
}

std::string StockFailureText(const std::string& id)
{
    return SectionFailureText(id) + Sjis("（設定データに誤りがあります。）");
}

std::string MissingEndText()
{
    return Sjis("置換に失敗しました。") + "\r\n";
}
