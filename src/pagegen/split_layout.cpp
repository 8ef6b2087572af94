#include "pagegen/split_layout.h"

#include "catalogue/product.h"
#include "pagegen/product_html.h"
#include "pagegen/tax.h"
#include "settings/plugin_settings.h"
#include "text/encoding.h"
#include "text/number.h"
#include "text/sjis.h"

#include <algorithm>

namespace {

// The longest placeholder, "%HIDDENDATA%": a "%" further from a placeholder
// than this cannot take part in one made across a value's edge.
constexpr std::size_t kLongestPlaceholder = 12;

void AppendSection(std::string& out, std::string_view open, std::string_view content, std::string_view close)
{
    out.reserve(open.size() + content.size() + close.size());
    out.append(open).append(content).append(close);
}

// A section whose line feeds become "<BR>"; the markers hold none.
std::string SectionWithLineBreaks(std::string_view open, std::string_view content, std::string_view close)
{
    std::string out;
    AppendSection(out, open, sjis::ReplaceAll(content, "\n", "<BR>"), close);
    return out;
}

std::string Section(std::string_view open, std::string_view content, std::string_view close)
{
    std::string out;
    AppendSection(out, open, content, close);
    return out;
}

// " (内税30円)" and, when the product has a point rate, "<BR>ポイント還元率:5%";
// nothing at all while tax is not calculated.
std::string TaxText(CProduct& product, TaxRounding taxMode)
{
    if (!AddsTax(taxMode))
        return {};
    const BlockTexts& texts = BlockTexts::Get();
    const std::string tax = product.GetTax();
    std::string out = texts.taxOpen;
    out += tax.empty() ? sjis::FormatInt(CalcTax(product.GetPrice(), taxMode)) : tax;
    out += texts.taxClose;
    const std::string rate = product.GetRate();
    if (!rate.empty()) {
        out += texts.rateOpen;
        out += rate;
        out += "%";
    }
    return out;
}

} // namespace

const std::array<std::string_view, kPlaceholderCount> kProductPlaceholders = {
    "%HIDDENDATA%", "%ITM%", "%SUBMITURL%", "%IMG%", "%VIEWMEMO%", "%VIEWNAM%", "%VIEWPRC%", "%VIEWTAX%",
};

const BlockTexts& BlockTexts::Get()
{
    static const BlockTexts texts{Sjis(" (内税"), Sjis("円)"), Sjis("<BR>ポイント還元率:")};
    return texts;
}

std::string SubmitUrl(const CPluginSettings& settings)
{
    if (settings.GetCartService() == CartService::tessera)
        return sjis::ReplaceAll(settings.GetTesseraCartURL(), "%STOREID%", settings.GetUserID());
    return sjis::ReplaceAll(settings.GetPallasCartURL(), "%DOMAIN%", settings.GetDomainName());
}

PlaceholderValues MakePlaceholderValues(CProduct product, int stock, TaxRounding taxMode, const std::string& submitUrl)
{
    return {
        Section("<!--HIDDENDATA-->", BuildHiddenData(product, stock, taxMode), "<!--/HIDDENDATA-->"),
        product.GetId(),
        submitUrl,
        product.GetImage(),
        SectionWithLineBreaks("<!--VIEWMEMO-->", product.GetMemo(), "<!--/VIEWMEMO-->"),
        SectionWithLineBreaks("<!--VIEWNAM-->", product.GetName(), "<!--/VIEWNAM-->"),
        Section("<!--VIEWPRC-->", sjis::FormatInt(CalcTaxIncludedPrice(product.GetPrice(), product.GetTax(), taxMode)),
                "<!--/VIEWPRC-->"),
        Section("<!--VIEWTAX-->", TaxText(product, taxMode), "<!--/VIEWTAX-->"),
    };
}

CSplitProductLayout::CSplitProductLayout(std::string_view layout) : m_strLayout(layout)
{
    const std::string_view text = m_strLayout;
    // Every occurrence of every placeholder, as each pass would find it in
    // the layout alone.
    struct Found {
        std::size_t at;
        std::size_t length;
        int placeholder;
    };
    std::vector<Found> found;
    for (std::size_t k = 0; k < kPlaceholderCount; ++k) {
        const std::string_view name = kProductPlaceholders[k];
        for (std::size_t at = sjis::Find(text, name); at != sjis::npos; at = sjis::Find(text, name, at + name.size()))
            found.push_back({at, name.size(), static_cast<int>(k)});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.at < b.at; });

    // Every "%" of the literal text must lie further than the longest
    // placeholder from any placeholder (which also rules out two that overlap
    // or touch), so that no value can complete one across its edge.
    std::size_t literalStart = 0;
    for (const Found& f : found) {
        if (f.at < literalStart)
            return; // overlapping placeholders: only passes know which wins
        const std::string_view literal = text.substr(literalStart, f.at - literalStart);
        const std::size_t near = literal.size() > kLongestPlaceholder ? literal.size() - kLongestPlaceholder : 0;
        const std::size_t nearStart = literalStart == 0 ? 0 : kLongestPlaceholder;
        if (literal.find('%') != std::string_view::npos &&
            (literal.substr(near).find('%') != std::string_view::npos ||
             literal.substr(0, std::min(nearStart, literal.size())).find('%') != std::string_view::npos))
            return;
        m_pieces.push_back({literal, f.placeholder});
        literalStart = f.at + f.length;
    }
    const std::string_view last = text.substr(literalStart);
    if (!found.empty() && last.substr(0, kLongestPlaceholder).find('%') != std::string_view::npos)
        return;
    m_pieces.push_back({last, -1});
    m_bSplit = true;
}

bool CSplitProductLayout::AppendBlock(std::string& out, const PlaceholderValues& values) const
{
    if (!m_bSplit)
        return false;
    std::size_t size = 0;
    for (const Piece& piece : m_pieces) {
        size += piece.literal.size();
        if (piece.placeholder >= 0)
            size += values[static_cast<std::size_t>(piece.placeholder)].size();
    }
    // A "%" in the last value is harmless: no pass follows that could find
    // a placeholder it completes.
    for (std::size_t k = 0; k < kPlaceholderCount; ++k) {
        const std::string& value = values[k];
        if ((k + 1 < kPlaceholderCount && value.find('%') != std::string::npos) || !sjis::EndsOnWholeChar(value))
            return false;
    }
    out.reserve(out.size() + size);
    for (const Piece& piece : m_pieces) {
        out.append(piece.literal);
        if (piece.placeholder >= 0)
            out.append(values[static_cast<std::size_t>(piece.placeholder)]);
    }
    return true;
}
