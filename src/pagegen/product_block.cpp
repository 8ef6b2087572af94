#include "pagegen/block_filler.h"
#include "pagegen/product_html.h"

#include "pagegen/split_layout.h"
#include "platform/profile.h"
#include "settings/plugin_settings.h"
#include "text/sjis.h"

int ReadStockSwitch()
{
    return GetProfileInt("Tessera", "Stock", kStockNeverSaved);
}

std::string FillProductLayoutByPasses(const std::string& layout, const PlaceholderValues& values)
{
    // The order matters: a value inserted by one pass is searched by the
    // later passes, never by its own.
    std::string text = layout;
    for (std::size_t k = 0; k < kPlaceholderCount; ++k)
        text = sjis::ReplaceAll(text, kProductPlaceholders[k], values[k]);
    return text;
}

std::string FillProductLayout(const std::string& layout, const CProduct& product, int stock,
                              const CPluginSettings& settings)
{
    if (stock == kStockNeverSaved)
        return {};
    return FillProductLayoutByPasses(layout,
                                     MakePlaceholderValues(product, stock, settings.GetTaxCalc(), SubmitUrl(settings)));
}

std::string CProductHtml::MakeProductBlock(std::string layout, const CProduct& product, const CPluginSettings& settings)
{
    const int stock = ReadStockSwitch();
    if (stock == kStockNeverSaved)
        return {};
    return FillProductLayout(layout, product, stock, settings);
}
