#include "pagegen/product_html.h"

#include "pagegen/tax.h"
#include "pageupdate/page_update.h"
#include "pageupdate/picture_source.h"
#include "platform/file.h"
#include "platform/run_context.h"
#include "settings/plugin_settings.h"
#include "text/encoding.h"
#include "text/number.h"
#include "text/sjis.h"

#include <array>
#include <optional>
#include <string_view>

namespace {

constexpr int kStockNotSet = -1;

struct MarkedSection {
    std::string_view open;
    std::string_view close;
};

// In the order in which they are regenerated.
constexpr std::array<MarkedSection, 5> kSections{{
    {"<!--HIDDENDATA-->", "<!--/HIDDENDATA-->"},
    {"<!--VIEWNAM-->", "<!--/VIEWNAM-->"},
    {"<!--VIEWPRC-->", "<!--/VIEWPRC-->"},
    {"<!--VIEWTAX-->", "<!--/VIEWTAX-->"},
    {"<!--VIEWMEMO-->", "<!--/VIEWMEMO-->"},
}};

// The new contents of the five sections, in the order of kSections. Unlike a
// newly made block, the name keeps its line feeds and the point rate is shown
// whatever the tax mode.
std::array<std::string, 5> SectionContents(CProduct& product, int stock, int taxMode)
{
    static const std::string taxOpen = Sjis(" (内税");
    static const std::string taxClose = Sjis("円)");
    static const std::string rateOpen = Sjis("<BR>ポイント還元率:");
    std::string tax;
    if (taxMode != 0) {
        const std::string explicitTax = product.GetTax();
        tax = taxOpen;
        tax += explicitTax.empty() ? sjis::FormatInt(CalcTax(product.GetPrice(), taxMode)) : explicitTax;
        tax += taxClose;
    }
    const std::string rate = product.GetRate();
    if (!rate.empty())
        tax += rateOpen + rate + "%";

    return {
        BuildHiddenData(product, stock, taxMode),
        product.GetName(),
        sjis::FormatInt(CalcTaxIncludedPrice(product.GetPrice(), product.GetTax(), taxMode)),
        tax,
        sjis::ReplaceAll(product.GetMemo(), "\n", "<BR>"),
    };
}

// Replaces what lies between the first `section.open` of `block` and the first
// `section.close` behind it. A block without the opening marker is left alone;
// false when the closing marker is missing.
bool ReplaceSection(std::string& block, const MarkedSection& section, const std::string& content)
{
    const std::size_t open = sjis::Find(block, section.open);
    if (open == sjis::npos)
        return true;
    const std::size_t begin = open + section.open.size();
    const std::size_t end = sjis::Find(block, section.close, begin);
    if (end == sjis::npos)
        return false;
    block.replace(begin, end - begin, content);
    return true;
}

// "  商品番号：N" and the note that the picture was not copied to `target`.
std::string UncopiedPictureNote(const std::string& id, const std::string& target)
{
    return Sjis("  商品番号：") + id + Sjis("の画像は、選択したフォルダの外（") + target +
           Sjis("）を指しているため、コピーしませんでした。") + "\r\n";
}

// Gives the first image tag of `block` the product's picture. Only the two
// spellings "<img"/"<IMG" and "src"/"SRC" are recognised. False when the
// source has no closing quote.
bool UpdateFirstImage(std::string& block, const CProduct& product, const std::string& pagePath,
                      const std::string& siteRoot, std::string& log)
{
    std::size_t tag = sjis::Find(block, "<img");
    if (tag == sjis::npos)
        tag = sjis::Find(block, "<IMG");
    if (tag == sjis::npos)
        return true;
    std::size_t attribute = sjis::Find(block, "src", tag);
    if (attribute == sjis::npos)
        attribute = sjis::Find(block, "SRC", tag);
    if (attribute == sjis::npos)
        return true;
    const std::size_t equals = sjis::Find(block, "=", attribute);
    if (equals == sjis::npos)
        return true;
    const std::size_t quote = sjis::Find(block, "\"", equals);
    if (quote == sjis::npos)
        return true;
    const std::size_t begin = quote + 1;
    const std::size_t end = sjis::Find(block, "\"", begin);
    if (end == sjis::npos)
        return false;
    const PictureSourceUpdate update =
        UpdatePictureSource(block.substr(begin, end - begin), product.GetImage(), pagePath, siteRoot);
    if (!update.uncopiedTarget.empty())
        log += UncopiedPictureNote(product.GetId(), update.uncopiedTarget);
    block.replace(begin, end - begin, update.source);
    return true;
}

std::string SectionFailure(const std::string& id)
{
    return Sjis("  商品番号：") + id + Sjis("の置換に失敗しました。");
}

} // namespace

int CProductHtml::UpdateProductBlocks(std::string& page, CProduct product, std::string& log, const std::string& path,
                                      const std::string& siteRoot)
{
    PageChange change;
    return UpdateProductBlocksOfPage(page, std::move(product), log, path, siteRoot, change);
}

int UpdateProductBlocksOfPage(std::string& page, CProduct product, std::string& log, const std::string& path,
                              const std::string& siteRoot, PageChange& change)
{
    const std::string id = product.GetId();
    const std::string startComment = "<!-- PRODUCTID:" + id + " -->";
    const std::string endComment = "<!-- /PRODUCTID:" + id + " -->";

    std::size_t start = sjis::Find(page, startComment);
    if (start == sjis::npos)
        return kNothingChanged;

    // The new page is built apart, in one pass from left to right: the page
    // itself stays exactly as it was until every block has succeeded. Only
    // text before `start` has been replaced, so the searches go on in the
    // page as it stands.
    std::string out;
    std::size_t copied = 0; // page[0, copied) has gone into `out`
    std::optional<std::array<std::string, 5>> contents;
    bool changed = false;
    while (start != sjis::npos) {
        const std::size_t end = sjis::Find(page, endComment, start);
        if (end == sjis::npos) {
            log += Sjis("置換に失敗しました。") + "\r\n";
            return kUpdateFailed;
        }
        if (!contents) {
            const CPluginSettings& settings = CurrentSettings();
            const int stock = settings.GetStock();
            if (stock == kStockNotSet) {
                log += SectionFailure(id) + Sjis("（設定データに誤りがあります。）");
                return kUpdateFailed;
            }
            contents = SectionContents(product, stock, settings.GetTaxCalc());
        }

        const std::string_view before(page.data() + start, end - start);
        std::string block(before);
        for (std::size_t i = 0; i < kSections.size(); ++i) {
            if (!ReplaceSection(block, kSections[i], (*contents)[i])) {
                log += SectionFailure(id);
                return kUpdateFailed;
            }
        }
        if (!UpdateFirstImage(block, product, path, siteRoot, log)) {
            log += SectionFailure(id);
            return kUpdateFailed;
        }
        if (block != before) {
            if (!changed)
                out.reserve(page.size() + block.size());
            out.append(page, copied, start - copied);
            if (!changed)
                change.begin = out.size();
            out += block;
            change.end = out.size();
            copied = end;
            changed = true;
        }
        // Behind the end comment: a regenerated section may hold this
        // product's own start comment (a memo can), which must not be taken
        // for another block, or every update would grow the page.
        start = sjis::Find(page, startComment, end + endComment.size());
    }
    if (!changed)
        return kNothingChanged;
    out.append(page, copied, std::string::npos);
    page = std::move(out);
    static const std::string updatedOpen = Sjis("商品番号:");
    static const std::string updatedClose = Sjis("を更新しました。");
    log += updatedOpen + id + updatedClose;
    return kBlocksUpdated;
}
