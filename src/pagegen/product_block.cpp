#include "pagegen/block_filler.h"
#include "pagegen/product_html.h"

#include "pagegen/tax.h"
#include "platform/profile.h"
#include "platform/run_context.h"
#include "settings/plugin_settings.h"
#include "text/encoding.h"
#include "text/number.h"
#include "text/sjis.h"

namespace {

std::string Section(std::string_view open, std::string_view content, std::string_view close)
{
    std::string out;
    out.reserve(open.size() + content.size() + close.size());
    out.append(open).append(content).append(close);
    return out;
}

std::string WithLineBreaks(std::string_view text)
{
    return sjis::ReplaceAll(text, "\n", "<BR>");
}

std::string SubmitUrl(const CPluginSettings& settings)
{
    if (settings.GetAccount() == "0")
        return sjis::ReplaceAll(settings.GetTesseraCartURL(), "%STOREID%", settings.GetUserID());
    return sjis::ReplaceAll(settings.GetPallasCartURL(), "%DOMAIN%", settings.GetDomainName());
}

// " (内税30円)" and, when the product has a point rate, "<BR>ポイント還元率:5%";
// nothing at all while tax is not calculated.
std::string TaxText(CProduct& product, int taxMode)
{
    if (taxMode == 0)
        return {};
    const std::string tax = product.GetTax();
    std::string out = Sjis(" (内税");
    out += tax.empty() ? sjis::FormatInt(CalcTax(product.GetPrice(), taxMode)) : tax;
    out += Sjis("円)");
    const std::string rate = product.GetRate();
    if (!rate.empty()) {
        out += Sjis("<BR>ポイント還元率:");
        out += rate;
        out += "%";
    }
    return out;
}

} // namespace

int ReadStockSwitch()
{
    return GetProfileInt("Tessera", "Stock", kStockNeverSaved);
}

std::string FillProductLayout(const std::string& layout, const CProduct& product, int stock,
                              const CPluginSettings& settings)
{
    if (stock == kStockNeverSaved)
        return {};
    const int taxMode = settings.GetTaxCalc();
    CProduct p = product;

    // The order matters: a value inserted by one step is searched by the later
    // steps, never by its own.
    std::string text = sjis::ReplaceAll(
        layout, "%HIDDENDATA%",
        Section("<!--HIDDENDATA-->", BuildHiddenData(p, stock, taxMode), "<!--/HIDDENDATA-->"));
    text = sjis::ReplaceAll(text, "%ITM%", p.GetId());
    text = sjis::ReplaceAll(text, "%SUBMITURL%", SubmitUrl(settings));
    text = sjis::ReplaceAll(text, "%IMG%", p.GetImage());
    text = sjis::ReplaceAll(text, "%VIEWMEMO%",
                            WithLineBreaks(Section("<!--VIEWMEMO-->", p.GetMemo(), "<!--/VIEWMEMO-->")));
    text = sjis::ReplaceAll(text, "%VIEWNAM%",
                            WithLineBreaks(Section("<!--VIEWNAM-->", p.GetName(), "<!--/VIEWNAM-->")));
    text = sjis::ReplaceAll(
        text, "%VIEWPRC%",
        Section("<!--VIEWPRC-->", sjis::FormatInt(CalcTaxIncludedPrice(p.GetPrice(), p.GetTax(), taxMode)),
                "<!--/VIEWPRC-->"));
    text = sjis::ReplaceAll(text, "%VIEWTAX%", Section("<!--VIEWTAX-->", TaxText(p, taxMode), "<!--/VIEWTAX-->"));
    return text;
}

std::string CProductHtml::MakeProductBlock(std::string layout, const CProduct& product)
{
    const int stock = ReadStockSwitch();
    if (stock == kStockNeverSaved)
        return {};
    return FillProductLayout(layout, product, stock, CurrentSettings());
}
