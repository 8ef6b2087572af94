#include "pageupdate/page_update.h"

#include "pagegen/product_html.h"
#include "pagegen/tax.h"
#include "pageupdate/cart_form_charset.h"
#include "pageupdate/encoding_report.h"
#include "pageupdate/picture_source.h"
#include "pageupdate/update_report.h"
#include "platform/file.h"
#include "settings/plugin_settings.h"
#include "text/encoding.h"
#include "text/number.h"
#include "text/page_encoding.h"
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
std::array<std::string, 5> SectionContents(CProduct& product, int stock, TaxRounding taxMode)
{
    static const std::string taxOpen = Sjis(" (内税");
    static const std::string taxClose = Sjis("円)");
    static const std::string rateOpen = Sjis("<BR>ポイント還元率:");
    std::string tax;
    if (AddsTax(taxMode)) {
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

// The section contents in the page's encoding; nothing, with the failure
// logged, when one holds a character that the encoding cannot hold.
std::optional<std::array<std::string, 5>> InPageEncoding(std::array<std::string, 5> contents, const std::string& id,
                                                         PageEncoding encoding, std::string& log)
{
    if (encoding == PageEncoding::ShiftJis)
        return contents;
    for (std::string& content : contents) {
        PageTextConversion converted = ShiftJisToPage(content, encoding);
        if (!converted.Converted()) {
            log += UnwritableCharText(id, content, converted.failedAt, encoding);
            return std::nullopt;
        }
        content = std::move(converted.text);
    }
    return contents;
}

// Replaces what lies between the first `section.open` of `block` and the first
// `section.close` behind it. A block without the opening marker is left alone;
// false when the closing marker is missing.
bool ReplaceSection(std::string& block, const MarkedSection& section, const std::string& content, PageEncoding encoding)
{
    const std::size_t open = FindInPage(encoding, block, section.open);
    if (open == sjis::npos)
        return true;
    const std::size_t begin = open + section.open.size();
    const std::size_t end = FindInPage(encoding, block, section.close, begin);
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
// spellings "<img"/"<IMG" and "src"/"SRC" are recognised. The source is
// worked out in the program's Shift-JIS, as the picture's path is, and
// written back in the page's encoding. False, with the failure logged, when
// the source has no closing quote or cannot be read or written in the
// page's encoding.
bool UpdateFirstImage(std::string& block, const CProduct& product, const std::string& pagePath,
                      const std::string& siteRoot, PageEncoding encoding, std::string& log)
{
    const std::string id = product.GetId();
    std::size_t tag = FindInPage(encoding, block, "<img");
    if (tag == sjis::npos)
        tag = FindInPage(encoding, block, "<IMG");
    if (tag == sjis::npos)
        return true;
    std::size_t attribute = FindInPage(encoding, block, "src", tag);
    if (attribute == sjis::npos)
        attribute = FindInPage(encoding, block, "SRC", tag);
    if (attribute == sjis::npos)
        return true;
    const std::size_t equals = FindInPage(encoding, block, "=", attribute);
    if (equals == sjis::npos)
        return true;
    const std::size_t quote = FindInPage(encoding, block, "\"", equals);
    if (quote == sjis::npos)
        return true;
    const std::size_t begin = quote + 1;
    const std::size_t end = FindInPage(encoding, block, "\"", begin);
    if (end == sjis::npos) {
        log += ProductFailureText(id);
        return false;
    }
    const std::string_view oldSource(block.data() + begin, end - begin);
    const PageTextConversion readable = PageToShiftJis(oldSource, encoding);
    if (!readable.Converted()) {
        log += UnreadableCharText(id, oldSource, readable.failedAt, encoding);
        return false;
    }
    const PictureSourceUpdate update = UpdatePictureSource(readable.text, product.GetImage(), pagePath, siteRoot);
    const PageTextConversion written = ShiftJisToPage(update.source, encoding);
    if (!written.Converted()) {
        log += UnwritableCharText(id, update.source, written.failedAt, encoding);
        return false;
    }
    if (!update.uncopiedTarget.empty())
        log += UncopiedPictureNote(id, update.uncopiedTarget);
    log += update.note;
    block.replace(begin, end - begin, written.text);
    return true;
}

} // namespace

int UpdateProductBlocks(std::string& page, CProduct product, const CPluginSettings& settings, std::string& log,
                        const std::string& path, const std::string& siteRoot)
{
    const std::optional<PageEncoding> encoding = EncodingOfPageToUpdate(page, log);
    if (!encoding)
        return kUpdateFailed;
    PageChange change;
    return UpdateProductBlocksOfPage(page, *encoding, std::move(product), settings, log, path, siteRoot, change);
}

CBlockRegeneration::CBlockRegeneration(CProduct product, PageEncoding encoding, const CPluginSettings& settings,
                                       const std::string& path, const std::string& siteRoot)
    : m_product(std::move(product)), m_encoding(encoding), m_settings(settings), m_path(path), m_siteRoot(siteRoot)
{
}

CBlockRegeneration::~CBlockRegeneration() = default;

std::optional<std::string> CBlockRegeneration::Regenerate(std::string_view before, std::string& log)
{
    const std::string& id = m_product.GetIdRef();
    if (!m_contents) {
        // Only a product that has a block reads the settings.
        const int stock = m_settings.GetStock();
        if (stock == kStockNotSet) {
            log += ProductFailureText(id) + Sjis("（設定データに誤りがあります。）");
            return std::nullopt;
        }
        m_contents = InPageEncoding(SectionContents(m_product, stock, m_settings.GetTaxCalc()), id, m_encoding, log);
        if (!m_contents)
            return std::nullopt;
    }

    // Room for the block with all its new contents and a picture source
    // (the product file holds 256 bytes of it), so that the sections are
    // replaced in place rather than each in a new copy of the block.
    std::size_t room = before.size() + 512;
    for (const std::string& content : *m_contents)
        room += content.size();
    std::string block;
    block.reserve(room);
    block.assign(before);
    for (std::size_t i = 0; i < kSections.size(); ++i) {
        if (!ReplaceSection(block, kSections[i], (*m_contents)[i], m_encoding)) {
            log += ProductFailureText(id);
            return std::nullopt;
        }
    }
    const std::size_t hiddenData = FindInPage(m_encoding, block, kSections[0].open);
    if (hiddenData != sjis::npos)
        DeclareCartCharset(block, hiddenData, m_encoding);
    if (!UpdateFirstImage(block, m_product, m_path, m_siteRoot, m_encoding, log))
        return std::nullopt;
    return block;
}

std::optional<std::string> ProductIdCommentId(const std::string& id, PageEncoding encoding)
{
    PageTextConversion pageId = ShiftJisToPage(id, encoding);
    if (!pageId.Converted())
        return std::nullopt;
    return std::move(pageId.text);
}

int UpdateProductBlocksOfPage(std::string& page, PageEncoding encoding, CProduct product,
                              const CPluginSettings& settings, std::string& log, const std::string& path,
                              const std::string& siteRoot, PageChange& change)
{
    const std::string id = product.GetId();
    // A number that the page's encoding cannot hold cannot be in the page.
    const std::optional<std::string> pageId = ProductIdCommentId(id, encoding);
    if (!pageId)
        return kNothingChanged;
    const std::string startComment = ProductIdComment(kProductIdStart, *pageId);
    const std::string endComment = ProductIdComment(kProductIdEnd, *pageId);

    std::size_t start = FindInPage(encoding, page, startComment);
    if (start == sjis::npos)
        return kNothingChanged;

    // The new page is built apart, in one pass from left to right: the page
    // itself stays exactly as it was until every block has succeeded. Only
    // text before `start` has been replaced, so the searches go on in the
    // page as it stands.
    std::string out;
    std::size_t copied = 0; // page[0, copied) has gone into `out`
    CBlockRegeneration regeneration(std::move(product), encoding, settings, path, siteRoot);
    bool changed = false;
    while (start != sjis::npos) {
        const std::size_t end = FindInPage(encoding, page, endComment, start);
        if (end == sjis::npos) {
            log += Sjis("置換に失敗しました。") + "\r\n";
            return kUpdateFailed;
        }
        const std::string_view before(page.data() + start, end - start);
        const std::optional<std::string> block = regeneration.Regenerate(before, log);
        if (!block)
            return kUpdateFailed;
        if (*block != before) {
            if (!changed)
                out.reserve(page.size() + block->size());
            out.append(page, copied, start - copied);
            if (!changed)
                change.begin = out.size();
            out += *block;
            change.end = out.size();
            copied = end;
            changed = true;
        }
        // Behind the end comment: a regenerated section may hold this
        // product's own start comment (a memo can), which must not be taken
        // for another block, or every update would grow the page.
        start = FindInPage(encoding, page, startComment, end + endComment.size());
    }
    if (!changed)
        return kNothingChanged;
    out.append(page, copied, std::string::npos);
    page = std::move(out);
    log += UpdatedProductMessage(id);
    return kBlocksUpdated;
}
